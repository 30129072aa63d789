// The Play activity driven as a child meets it, against the school server serving the demo school with the
// pack of "Hello, Sam!" (level 0 unit 1) and the worksheets' pictures and sounds made here: the list behind
// the loading overlay, its rows, scrolling and taps, the "mcq1b" and "mcq1" worksheets from their first
// page to the score panel, the scores the server then holds, Home and Back; the picture-option kinds
// "mcq3", "mcq3b" and "mcq5" with their pictures, sounds and saves; the notes of the failures; and the
// pictures of a worksheet page, a picture page and the score panel, compared with their references.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/pop_score_package/pop_score_display_class.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "tests/e2e/play_road.h"

namespace {

using app::mcq_worksheet_class;
using e2e::button_of;
using e2e::note_code;
using e2e::option;
using e2e::pick;
using e2e::play_road;
using e2e::shared_channel;
using e2e::shown_option;
using e2e::tap_button;
using e2e::text_of;

TEST_F(play_road, TheListShowsTheUnitsWorksheetsScrollsByDragAndOpensARowOnATapOnlyOnce) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->row_clips_var.size(), 19u) << "the mcq1b and mcq1 worksheets and a row of every other key";
  EXPECT_EQ(text_of(*list->row_clips_var[0], "item_name_field"), "Listen and Choose");
  EXPECT_EQ(text_of(*list->row_clips_var[0], "item_category_field"), "Vocabulary");
  auto score_of = [&](std::size_t row) {
    return text_of(*list->row_clips_var[row]->get_child_as<rt::Clip>("bg_var"), "item_score_field_var");
  };
  EXPECT_EQ(score_of(0), "");
  EXPECT_EQ(score_of(1), "2/3");
  EXPECT_EQ(list->row_clips_var[0]->get_child_as<rt::Clip>("score_bg_var")->current_frame(), 1);
  EXPECT_EQ(list->row_clips_var[1]->get_child_as<rt::Clip>("score_bg_var")->current_frame(), 2);

  // A long list scrolls by drag, no further than 4 gaps past its last row, and a drag opens nothing.
  const double x = driver.stage().stage_width() * 0.6, height = driver.stage().stage_height();
  ASSERT_GT(list->scroll_amount_var, 0);
  driver.drag(x, height - 100, x, 100, 0.5);
  EXPECT_LT(list->list_container_var->y(), -(height - 300));
  driver.drag(x, 100, x, -3000, 0.5);
  EXPECT_DOUBLE_EQ(list->list_container_var->y(), -list->scroll_amount_var);
  driver.drag(x, 100, x, 5000, 0.5);
  EXPECT_DOUBLE_EQ(list->list_container_var->y(), 0);
  EXPECT_FALSE(list->allow_drag_var) << "a release off the screen ends the drag";
  driver.stage().pointer_move(x, 20);
  EXPECT_DOUBLE_EQ(list->list_container_var->y(), 0) << "the list follows the pointer no more after its release";
  EXPECT_FALSE(host(driver)->version_intereactivity_var);
  // A press that moves 4 px is no tap; one that moves 3 px is.
  const auto row = list->row_clips_var[1]->bounds_in(nullptr).centre();
  driver.drag(row.x, row.y, row.x, row.y + 4, 0.1);
  EXPECT_FALSE(host(driver)->version_intereactivity_var);
  driver.drag(row.x, row.y + 4, row.x, row.y + 1, 0.1);
  auto opened = host(driver)->version_intereactivity_var;
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->name(), "mcq1_class");
  // A second tap while it opens is refused.
  host(driver)->selected_item_var = list->play_list_var[0];
  host(driver)->init_work_sheet_function();
  EXPECT_EQ(host(driver)->version_intereactivity_var, opened);
}

TEST_F(play_road, AnMcq1bWorksheetRunsFromItsPicturesToTheScorePanelAndHomeShowsTheNewScore) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_worksheet(driver, *list, "Listen and Choose");
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->image_array_var.size(), 3u);
  for (int q = 0; q < 3; ++q) {
    EXPECT_TRUE(sheet->image_array_var[q]) << q;
    EXPECT_TRUE(sheet->sound_array_var[q]) << q;
  }
  EXPECT_TRUE(sheet->work_sheet_array_var[0]->visible());
  EXPECT_EQ(text_of(*sheet->work_sheet_array_var[0], "question_number_var"), "1");
  EXPECT_FALSE(sheet->btn_previous_var->visible());
  EXPECT_FALSE(sheet->btn_next_var->visible());
  EXPECT_TRUE(driver.stage().input_enabled());
  e2e::expect_like_reference(driver, "play_worksheet_page_1280x800.png", storage / "worksheet_page.png");

  // A wrong pick with tries left turns that option to its wrong look; the try-again voice opens the gate.
  auto wrong = option(*sheet, false);
  pick(driver, *sheet, false);
  EXPECT_EQ(wrong->current_frame(), 3);
  EXPECT_FALSE(driver.stage().input_enabled());
  EXPECT_TRUE(input_open(driver));
  EXPECT_EQ(sheet->max_num_of_tries_array_var[0], 1);
  EXPECT_FALSE(sheet->btn_next_var->visible());
  EXPECT_TRUE(saves().empty());

  // A right pick: the whole running score goes 3 s after the reward voice begins, and the server holds it.
  pick(driver, *sheet, true);
  driver.wait(2.9);
  EXPECT_TRUE(saves().empty());
  driver.wait(0.2);
  ASSERT_TRUE(wait_until(driver, [&] { return !saves().empty() && driver.stage().input_enabled(); }));
  ASSERT_EQ(saves().size(), 1u);
  EXPECT_EQ(field(saves()[0], "score"), "1/3");
  EXPECT_EQ(field(saves()[0], "percent"), "33");
  EXPECT_EQ(field(saves()[0], "assessmentID"), "5010");
  EXPECT_EQ(held_score("5010"), "1/3");
  EXPECT_TRUE(sheet->btn_next_var->visible());

  // The second question has three options: two wrong picks reveal its answer and save. The first pick
  // comes in the frame of Next, before the page's question voice is due.
  driver.tap("silver_bar_var.btn_next_var");
  EXPECT_EQ(sheet->ques_num_var, 1);
  EXPECT_TRUE(sheet->btn_previous_var->visible());
  EXPECT_FALSE(sheet->btn_next_var->visible());
  pick(driver, *sheet, false);
  ASSERT_TRUE(input_open(driver));
  pick(driver, *sheet, false);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2 && driver.stage().input_enabled(); }));
  EXPECT_EQ(field(saves()[1], "score"), "1/3");
  EXPECT_EQ(sheet->answered_array_var[1], 2);
  EXPECT_EQ(sheet->max_num_of_tries_array_var[1], 0);

  // Previous and Next at once: what was pending for the page left runs now, on that page.
  driver.tap("silver_bar_var.btn_previous_var");
  EXPECT_EQ(sheet->ques_num_var, 0);
  EXPECT_TRUE(sheet->btn_next_var->visible());
  driver.tap("silver_bar_var.btn_next_var");
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_EQ(sheet->ques_num_var, 2);
  EXPECT_FALSE(sheet->btn_next_var->visible());

  // The last question right: the score panel rises over a veil that takes every tap.
  pick(driver, *sheet, true);
  driver.wait(3.1);
  ASSERT_TRUE(sheet->score_panel_var);
  driver.wait(1.2);
  EXPECT_EQ(text_of(*sheet->score_panel_var->panel_var, "score_string_var"), "2/3");
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 3 && driver.stage().input_enabled(); }));
  EXPECT_EQ(held_score("5010"), "2/3");
  // The pop game that the right answer started, whose items cross at random, is no part of the panel.
  app::main::instance->container_var->destroy_pop_item_function();
  const auto beneath = driver.stage().hit_target(200, 300);
  EXPECT_TRUE(beneath == sheet->score_panel_var || sheet->score_panel_var->contains(*beneath));
  e2e::expect_like_reference(driver, "play_score_panel_1280x800.png", storage / "score_panel.png");
  // Dragged and released, the panel goes back to the middle at once.
  const double mid_x = driver.stage().stage_width() / 2.0, mid_y = driver.stage().stage_height() / 2.0;
  driver.drag(mid_x, mid_y, mid_x - 200, mid_y - 100, 0.3);
  EXPECT_DOUBLE_EQ(sheet->score_panel_var->panel_var->x(), mid_x);
  EXPECT_DOUBLE_EQ(sheet->score_panel_var->panel_var->y(), mid_y);

  // Home: a fresh list that shows the new score; Back leaves the hub usable.
  driver.tap("silver_bar_var.btn_home_var");
  EXPECT_FALSE(sheet->parent());
  list = wait_for_list(driver);
  ASSERT_TRUE(list);
  EXPECT_EQ(text_of(*list->row_clips_var[0]->get_child_as<rt::Clip>("bg_var"), "item_score_field_var"), "2/3");
  driver.tap("side_bar_var.btn_green_back_var");
  EXPECT_FALSE(driver.find("primary_play_v1"));
  driver.tap("menu_1_var.btn_play_var");
  EXPECT_TRUE(driver.find("primary_play_v1")) << "the hub takes taps at once";
}

TEST_F(play_road, AnMcq3WorksheetShowsItsPicturesInOrderJudgesByPictureNameAndSavesAtTheRightPick) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_worksheet(driver, *list, "Pick the Picture");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->name(), "mcq3_class");
  // The pictures stand in the order of the options, each fitted within its marker and centred in it; only
  // the first k buttons carry one.
  const std::vector<std::vector<std::string>> pictures{
      {"red_circle", "blue_square", "green_triangle_wide", "yellow_circle_tall"},
      {"red_square", "green_circle"},
      {"blue_square", "blue_square", "red_triangle"}};
  for (std::size_t q = 0; q < pictures.size(); ++q) {
    auto set = sheet->work_sheet_array_var[q]->get_child_as<rt::Clip>("option_set_var");
    EXPECT_EQ(set->current_frame(), static_cast<int>(pictures[q].size()));
    for (std::size_t j = 0; j < pictures[q].size(); ++j) {
      auto button = set->get_child_as<rt::Clip>(mcq_worksheet_class::option_button_name_function(static_cast<int>(j)));
      ASSERT_TRUE(button);
      EXPECT_EQ(shown_option(*button), pictures[q][j]) << q << " " << j;
      const auto room = button->get_child_by_name("picture_placement_var")->bounds_in_parent();
      const auto drawn = button->child_at(button->num_children() - 1)->bounds_in_parent();
      EXPECT_NEAR(std::max(drawn.width / room.width, drawn.height / room.height), 1, 0.01);
      EXPECT_NEAR(drawn.centre().x, room.centre().x, 0.01);
      EXPECT_NEAR(drawn.centre().y, room.centre().y, 0.01);
    }
  }
  // A wide picture takes its marker's width, a tall one its height: neither hangs out of its button.
  auto set = sheet->work_sheet_array_var[0]->get_child_as<rt::Clip>("option_set_var");
  auto size_of = [&](int j) {
    auto button = set->get_child_as<rt::Clip>(mcq_worksheet_class::option_button_name_function(j));
    return std::pair{button->child_at(button->num_children() - 1)->bounds_in_parent(),
                     button->get_child_by_name("picture_placement_var")->bounds_in_parent()};
  };
  EXPECT_NEAR(size_of(2).first.height, size_of(2).second.height / 2, 0.01);
  EXPECT_NEAR(size_of(3).first.width, size_of(3).second.width / 2, 0.01);
  EXPECT_NEAR(size_of(3).first.height, size_of(3).second.height, 0.01);
  EXPECT_EQ(sheet->answer_array_var, (std::vector<std::string>{"blue_square", "", "blue_square"}));
  auto question_text = sheet->work_sheet_array_var[0]->get_child_as<rt::Clip>("question_container_var");
  EXPECT_EQ(text_of(*question_text, "question_text_var"), "Which one is the blue square?");

  // Four options allow two wrong picks; a right pick sends the score at once, during the reward voice.
  pick(driver, *sheet, false);
  ASSERT_TRUE(input_open(driver));
  EXPECT_EQ(sheet->max_num_of_tries_array_var[0], 1);
  pick(driver, *sheet, true);
  EXPECT_EQ(button_of(*sheet, 1)->current_frame(), 2);
  // The right and the wrong mark are drawn above the pictures; where the square picture covers its button,
  // the tick shows in its green.
  for (int j : {0, 1}) {
    auto marked = button_of(*sheet, j);
    EXPECT_EQ(marked->child_at(marked->num_children() - 1)->name(), "mark_var") << j;
  }
  const auto on_tick = button_of(*sheet, 1)->local_to_global({160, 188});
  const auto tick = driver.pixel(int(on_tick.x), int(on_tick.y));
  EXPECT_LT(std::abs(tick.r - 0x2e) + std::abs(tick.g - 0x7d) + std::abs(tick.b - 0x32), 60)
      << int(tick.r) << " " << int(tick.g) << " " << int(tick.b);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1; }, 1.0)) << "sent while the reward voice plays";
  EXPECT_EQ(field(saves()[0], "score"), "1/3");
  ASSERT_TRUE(input_open(driver));

  // An answer that names no option: the one wrong pick two options allow reveals nothing right, all dimmed.
  driver.tap("silver_bar_var.btn_next_var");
  pick(driver, *sheet, false);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2 && driver.stage().input_enabled(); }));
  EXPECT_EQ(sheet->answered_array_var[1], 2);
  for (int j = 0; j < 2; ++j) {
    EXPECT_NE(button_of(*sheet, j)->current_frame(), 2) << j;
    EXPECT_DOUBLE_EQ(button_of(*sheet, j)->alpha(), mcq_worksheet_class::dimmed_alpha) << j;
  }

  // "blue_square" and "blue_square.png" are one picture: a pick of the second is right, both turn right,
  // and at the last position the score panel rises at the pick.
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_EQ(sheet->ques_num_var, 2);
  tap_button(driver, *button_of(*sheet, 1));
  driver.wait(0.1);
  EXPECT_TRUE(sheet->score_panel_var);
  EXPECT_EQ(button_of(*sheet, 0)->current_frame(), 2);
  EXPECT_EQ(button_of(*sheet, 1)->current_frame(), 2);
  EXPECT_DOUBLE_EQ(button_of(*sheet, 2)->alpha(), mcq_worksheet_class::dimmed_alpha);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 3; }));
  EXPECT_EQ(held_score("5014"), "2/3");
}

TEST_F(play_road, AnMcq3bWorksheetSaysItsAnswerSoundAfterTheRewardVoiceAndAfterTheReveal) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_worksheet(driver, *list, "Hear and Pick");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->name(), "mcq3b_class");
  for (int q = 0; q < 2; ++q) EXPECT_TRUE(sheet->sound_array_var[q]) << q;
  EXPECT_EQ(sheet->work_sheet_array_var[0]->get_child_as<rt::Clip>("question_container_var")->current_frame(), 1);

  // A right pick: the answer sound 1.5 s after the reward voice starts, the save at 3 s.
  right_pick_with_its_sound(driver, *sheet);
  driver.wait(1.3);
  EXPECT_TRUE(saves().empty());
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && driver.stage().input_enabled(); }));

  // Two options: the one wrong pick reveals the answer, raises the score panel, and 0.5 s later the answer
  // sound plays.
  driver.tap("silver_bar_var.btn_next_var");
  auto wrong = option(*sheet, false);
  pick(driver, *sheet, false);
  ASSERT_TRUE(wait_until(driver, [&] { return wrong->alpha() == mcq_worksheet_class::dimmed_alpha; }));
  EXPECT_TRUE(sheet->score_panel_var);
  driver.wait(0.4);
  const auto before = shared_channel();
  driver.wait(0.15);
  EXPECT_NE(shared_channel(), before) << "the answer sound follows the reveal";
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2; }));
  EXPECT_EQ(held_score("5015"), "1/2");
}

TEST_F(play_road, AnMcq5WorksheetSaysItsQuestionOnAnUnpickedPageAndOnEveryTapOfTheSpeaker) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_worksheet(driver, *list, "Listen and Point");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->name(), "mcq5_class");
  auto holder = sheet->work_sheet_array_var[0]->get_child_as<rt::Clip>("question_container_var");
  EXPECT_EQ(holder->current_frame(), 2);
  auto speaker = holder->get_child_as<rt::Clip>("btn_speaker_var");
  ASSERT_TRUE(speaker);
  e2e::expect_like_reference(driver, "play_picture_page_1280x800.png", storage / "picture_page.png");
  const auto shown = shared_channel();
  EXPECT_TRUE(shown) << "the first page says its question";
  tap_button(driver, *speaker);
  EXPECT_NE(shared_channel(), shown) << "the speaker says it again";

  right_pick_with_its_sound(driver, *sheet);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && driver.stage().input_enabled(); }));
  auto finished = shared_channel();
  tap_button(driver, *speaker);
  EXPECT_NE(shared_channel(), finished) << "the speaker works on a finished question";

  // Next onto a page without a pick says its question; Previous lands silent; Next again says it again.
  driver.tap("silver_bar_var.btn_next_var");
  const auto second = shared_channel();
  driver.tap("silver_bar_var.btn_previous_var");
  EXPECT_EQ(shared_channel(), second) << "Previous lands on a picked page and says nothing";
  driver.tap("silver_bar_var.btn_next_var");
  EXPECT_NE(shared_channel(), second);

  // The last question right: the score panel rises 3 s after the reward voice starts.
  pick(driver, *sheet, true);
  driver.wait(2.9);
  EXPECT_FALSE(sheet->score_panel_var);
  driver.wait(0.2);
  EXPECT_TRUE(sheet->score_panel_var);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2; }));
  EXPECT_EQ(held_score("5018"), "2/2");
}

TEST_F(play_road, TheHelpBoxOfTheClozeBarOpensFittedUnderTheTopOfTheScreenWithItsWords) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  // The cloze bar laid out as a worksheet lays out its bar: the screen's width, at its bottom.
  auto bar = app::still_art_function("pri_att_ui.closepassage_sliver_bar_class");
  ASSERT_TRUE(bar);
  bar->set_scale(driver.stage().stage_width() / bar->width());
  bar->set_y(driver.stage().stage_height() - bar->height());
  driver.stage().add_child(bar);
  auto box = bar->get_child_as<rt::Clip>("btn_help_var");
  box->go_to_and_stop(2);
  app::helping_words_class::set_up_helping_words_list(*box, {"hen", "bread", "wheat", "mill"}, [] {});
  driver.wait(0.1);
  const auto panel = box->get_child_by_name("aid_container_var")->bounds_in(nullptr);
  EXPECT_GE(panel.y, app::statics::app_gap);
  EXPECT_NEAR(panel.centre().x, driver.stage().stage_width() / 2.0, 20) << "centred on the screen";
  e2e::expect_like_reference(driver, "play_help_box_1280x800.png", storage / "help_box.png");
}

TEST_F(play_road, FullMarksStoreThreeOfThreeAndAHundredAndAPictureThatFailsStopsTheWorksheet) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_worksheet(driver, *list, "Look and Choose");
  ASSERT_TRUE(sheet);
  for (int position = 0; position < 3; ++position) {
    pick(driver, *sheet, true);
    driver.wait(3);
    ASSERT_TRUE(wait_until(driver, [&] { return int(saves().size()) == position + 1 && driver.stage().input_enabled(); }));
    if (position < 2) driver.tap("silver_bar_var.btn_next_var");
  }
  ASSERT_EQ(saves().size(), 3u);
  EXPECT_EQ(field(saves()[2], "score"), "3/3");
  EXPECT_EQ(field(saves()[2], "percent"), "100");
  EXPECT_EQ(held_score("5011"), "3/3");
  EXPECT_TRUE(sheet->score_panel_var);

  driver.tap("silver_bar_var.btn_home_var");
  list = wait_for_list(driver);
  ASSERT_TRUE(list);
  // One picture of "Listen and Choose" is gone from the media server.
  const auto picture = suite_school_folder / "files/media/worksheets/green_triangle.png";
  const auto kept = suite_school_folder / "green_triangle.png";
  std::filesystem::rename(picture, kept);
  const auto first_row = list->row_clips_var[0]->bounds_in(nullptr).centre();
  driver.tap_at(first_row.x, first_row.y);
  const bool noted = wait_until(driver, [&] { return note_type(driver) >= 0; });
  std::filesystem::rename(kept, picture);
  ASSERT_TRUE(noted);
  EXPECT_EQ(note_type(driver), app::statics::ERROR_TYPE_QUIZ_DOWNLOAD);
  auto stopped = std::dynamic_pointer_cast<mcq_worksheet_class>(host(driver)->version_intereactivity_var);
  ASSERT_TRUE(stopped);
  EXPECT_TRUE(stopped->work_sheet_array_var.empty() || !stopped->work_sheet_array_var[0]->parent())
      << "no page shows";
}

TEST_F(play_road, ARightAnswerStartsThePopGame2sAfterItsRewardVoiceWhosePopsReachTheServerAndTheBadge) {
  settings.random_seed = 7;
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_worksheet(driver, *list, "Look and Choose");
  ASSERT_TRUE(sheet);
  auto& container = *app::main::instance->container_var;
  pick(driver, *sheet, true);
  driver.wait(1.95);
  EXPECT_FALSE(container.get_child_as<app::spawn_pop_main_class>("pop_item_var"));
  driver.wait(0.1);
  ASSERT_TRUE(container.get_child_as<app::spawn_pop_main_class>("pop_item_var"));
  const double play_bottom = driver.stage().stage_height() - app::statics::bar_height;
  // The school's allowance is 5 pops: items come until the fifth pop's points have shown.
  for (std::size_t popped = 1; popped <= 5; ++popped) {
    SCOPED_TRACE(popped);
    auto game = container.get_child_as<app::spawn_pop_main_class>("pop_item_var");
    ASSERT_TRUE(game);
    std::shared_ptr<rt::Clip> item;
    ASSERT_TRUE(wait_until(driver, [&] {
      item = game->item_var;
      if (!item) return false;
      const auto box = item->bounds_in(nullptr);
      return driver.stage().input_enabled() && box.x > 0 && box.right() < driver.stage().stage_width() &&
             box.y > 0 && box.bottom() < play_bottom;
    }, 30));
    const auto at = item->bounds_in(nullptr).centre();
    driver.tap_at(at.x, at.y);
    auto points = item->get_child_as<rt::Clip>("points_container_var");
    ASSERT_TRUE(points);
    const std::string shown =
        text_of(*points->get_child_as<rt::Container>("points_field_container_var"), "points_field_var");
    EXPECT_EQ(shown,
              std::string(game->item_gains_var ? "+" : "-").append(std::to_string(game->item_points_var)));
    const std::string score = app::main::instance->user_data_obj_var.text(app::statics::LOCAL_POPSCORE_STATIC);
    ASSERT_TRUE(wait_until(driver, [&] { return server->requests().to("savePopScore.php").size() == popped; }));
    EXPECT_EQ(field(server->requests().to("savePopScore.php").back(), "popScore"), score);
    EXPECT_EQ(server->store().account("pupil1")->pop_score, std::stoi(score));
    EXPECT_EQ(text_of(*container.menu_0_var->get_child_as<app::pop_score_display_class>("pop_score_var")->badge_var, "pop_score_text_var"), score);
    driver.wait(1.3);
  }
  EXPECT_FALSE(container.get_child_as<app::spawn_pop_main_class>("pop_item_var"));
  EXPECT_EQ(container.current_num_of_pop_times_var, 5);
}

TEST_F(play_road, StatusWordsAndAFailedRequestRaiseTheirNotesAndAUnitWithoutWorksheetsShowsTheEmptyMessage) {
  e2e::app_driver driver(settings);
  open_book_hub(driver);
  if (HasFatalFailure()) return;
  struct Case {
    const char* word;
    int status;
    int note;
    bool empty_message;
  } cases[] = {{"NO_ASSESSMENT", 0, -1, true},
               {"<unit><assessments>", 0, -1, false},  // no document: a list without rows
               {nullptr, 500, app::statics::ERROR_TYPE_QUIZ_DOWNLOAD, false},
               {"INVALIDDATA", 0, app::statics::ERROR_TYPE_INVALID_ITEM, false},
               {"INVALIDUSER", 0, app::statics::ERROR_TYPE_INVALID_USER, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word ? c.word : "HTTP 500");
    server->switches().clear();
    if (c.word) server->switches().answer_with("primary_getAssessments.php", c.word);
    if (c.status) server->switches().answer_http_status("primary_getAssessments.php", c.status);
    driver.tap("menu_1_var.btn_play_var");
    ASSERT_TRUE(input_open(driver));
    driver.wait(0.6);
    EXPECT_EQ(note_type(driver), c.note);
    if (c.note < 0) {
      EXPECT_EQ(bool(driver.find("no_assessment_message_var")), c.empty_message);
      EXPECT_FALSE(driver.find("list_container_var.row_0"));
      driver.tap("side_bar_var.btn_green_back_var");
      continue;
    }
    if (c.status) {
      EXPECT_NE(note_code(driver).find("500"), std::string::npos) << note_code(driver);
    }
    if (c.note == app::statics::ERROR_TYPE_INVALID_USER) break;
    if (c.note == app::statics::ERROR_TYPE_QUIZ_DOWNLOAD) {
      back_to_rebuilt_hub(driver);
      continue;
    }
    // The invalid-item note goes back to the bookshelf, where the book, downloaded already, opens its hub
    // without the preview box.
    driver.tap("btn_ok");
    ASSERT_TRUE(driver.until("book_0_0", 15));
    driver.wait(2);
    driver.tap("book_0_0");
    ASSERT_TRUE(driver.until("menu_1_var.btn_play_var", 30));
    driver.wait(2.5);
  }
}

TEST_F(play_road, AQuizThatIsNoQuizOrASaveThatFailsRaisesItsNoteWithTheCodeOfTheFailure) {
  e2e::app_driver driver(settings);
  open_book_hub(driver);
  if (HasFatalFailure()) return;
  struct Case {
    const char* script;
    const char* reply;
    int status;
    int note;
    const char* code;
  } cases[] = {{"primary_getQXML.php", "<quiz><questions>", 0, app::statics::ERROR_TYPE_QUIZ_DOWNLOAD, ""},
               {"primary_getQXML.php", "<quiz><questions/></quiz>", 0, app::statics::ERROR_TYPE_QUIZ_DOWNLOAD, ""},
               {"primary_saveScore.php", nullptr, 500, app::statics::ERROR_TYPE_QUIZ_UPLOAD, "500"},
               {"primary_saveScore.php", "", 0, app::statics::ERROR_TYPE_QUIZ_UPLOAD, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + (c.reply ? c.reply : "HTTP 500"));
    server->switches().clear();
    if (c.reply) server->switches().answer_with(c.script, c.reply);
    if (c.status) server->switches().answer_http_status(c.script, c.status);
    driver.tap("menu_1_var.btn_play_var");
    auto list = wait_for_list(driver);
    ASSERT_TRUE(list);
    const std::size_t saved = saves().size();
    if (std::string(c.script) == "primary_saveScore.php") {
      auto sheet = open_worksheet(driver, *list, "Look and Choose");
      ASSERT_TRUE(sheet);
      pick(driver, *sheet, true);
    } else {
      ASSERT_TRUE(tap_row(driver, *list, "Look and Choose"));
    }
    ASSERT_TRUE(wait_until(driver, [&] { return note_type(driver) >= 0; }));
    EXPECT_EQ(note_type(driver), c.note);
    if (*c.code) {
      EXPECT_NE(note_code(driver).find(c.code), std::string::npos) << note_code(driver);
    } else {
      EXPECT_EQ(note_code(driver), "");
    }
    if (c.note == app::statics::ERROR_TYPE_QUIZ_DOWNLOAD) {
      EXPECT_EQ(saves().size(), saved) << "no question, no save";
    }
    back_to_rebuilt_hub(driver);
  }
}

}  // namespace
