// The song-writing screen driven as a child meets it, against the demo school: Sing, Creative Song Activity,
// the song's first page with its parts red, a tapped part's edit box with its helping words, a word picked,
// saved into the book folder and sent to the school; and a pupil whose lyrics the school already holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"
#include "app/sing_package/song_writing_class.h"
#include "app/sing_package/song_writing_class_v3.h"
#include "app/sing_package/song_writing_class_v4.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/reference_picture.h"
#include "tests/e2e/song_writing_fixture.h"
#include "tests/tools/school_server_fixture.h"

namespace {

class song_writing_road : public song_writing_fixture {};

TEST_F(song_writing_road, AFreshSongShowsRedPartsAndAPickedHelpingWordIsSavedSentAndShownBlue) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  EXPECT_TRUE(std::dynamic_pointer_cast<app::song_writing_class_v3>(screen));
  ASSERT_EQ(server->requests().to("primary_getLyrics.php").size(), 1u);
  const auto asked = nlohmann::json::parse(server->requests().to("primary_getLyrics.php").back().body);
  for (const char* text : {"userID", "uid", "userType", "teacherOrStudent"})
    EXPECT_TRUE(asked[text].is_string()) << text;
  EXPECT_EQ(asked["activity_id"], 102);
  EXPECT_TRUE(asked["tt"].is_number_integer());
  EXPECT_EQ(asked.size(), 6u);
  const std::string saved_file = "v2_book_1_1/song_edit_data.xml";
  EXPECT_NE(stored(saved_file).find("<date>0000-00-00 00:00:00</date>"), std::string::npos);
  EXPECT_TRUE(server->requests().to("primary_setLyrics.php").empty());
  ASSERT_EQ(screen->pages().size(), 3u);
  // One size for every page, the largest at which the widest page fits; a line highlight for each line.
  for (const auto& page : screen->pages()) {
    EXPECT_EQ(page.field->default_format().size, screen->lyrics_size());
    EXPECT_LE(page.field->text_width(), page.field->field_width());
    ASSERT_GE(page.marks.size(), 2u);
    EXPECT_EQ(page.marks[0].line, 1);
    EXPECT_EQ(page.marks[1].line, 2);
    EXPECT_LT(page.marks[0].position, page.marks[1].position);
  }
  EXPECT_LE(screen->lyrics_size(), app::song_writing_class::max_size_var);
  EXPECT_EQ(screen->pages()[1].marks[0].time, 6000);
  ASSERT_EQ(screen->pages()[2].marks.size(), 3u);
  EXPECT_EQ(screen->pages()[2].marks[2].line, 0);  // the hide marker after the last line
  EXPECT_EQ(screen->pages()[2].marks[2].time, 17500);
  const auto& first = screen->pages()[0];
  ASSERT_FALSE(first.editable_parts.empty());
  EXPECT_EQ(first.editable_parts[0].tap_area->name(), "0_0_1_0");
  EXPECT_EQ(first.field->text_format(first.editable_parts[0].text_index).color,
            app::song_writing_class::color_red_var);
  EXPECT_TRUE(screen->find_by_name("btn_reset_default_var")->visible());
  EXPECT_FALSE(screen->find_by_name("btn_reset_blue_var")->visible());

  driver.tap("white_stage_var.0_0_1_0");
  ASSERT_TRUE(driver.find("white_stage_var.input_box_var"));
  driver.tap("input_box_var.goose");
  driver.wait(0.5);
  const auto saved = stored(saved_file);
  EXPECT_NE(saved.find(">goose</w>"), std::string::npos);
  EXPECT_EQ(saved.find("<date>0000-00-00 00:00:00</date>"), std::string::npos);
  until_uploaded(driver);
  ASSERT_EQ(server->requests().to("primary_setLyrics.php").size(), 1u);
  const auto sent = server->requests().to("primary_setLyrics.php").back();
  // Sent at the local time of the request, which is the save's own second or the next.
  const auto date_at = saved.find("<date>") + 6;
  EXPECT_GE(sent.fields.find("datetime")->second, saved.substr(date_at, 19));
  EXPECT_LE(sent.fields.find("datetime")->second, app::main::date_calculator_function());
  EXPECT_NE(sent.fields.find("activity_data")->second.find(">goose</edit>"), std::string::npos);
  const auto& rebuilt = screen->pages()[0];
  EXPECT_EQ(rebuilt.field->text_format(rebuilt.editable_parts[0].text_index).color,
            app::song_writing_class::color_blue_var);
  EXPECT_TRUE(screen->find_by_name("btn_reset_blue_var")->visible());
  EXPECT_FALSE(driver.find("white_stage_var.input_box_var"));

  screen = reopen(driver);
  ASSERT_TRUE(screen);
  EXPECT_EQ(shown_text(*screen, 0, 0), "goose");
  EXPECT_EQ(colour_of(*screen, 0, 0), app::song_writing_class::color_blue_var);
  driver.tap("white_stage_var.0_0_1_0");
  driver.wait(0.5);
  e2e::expect_like_reference(driver, "song_writing_page_1280x800.png", storage / "song_writing_page.png");
}

TEST_F(song_writing_road, AnotherSystemGetsTheSecondVariantAndAReplyThatIsNoLyricsCountsAsNone) {
  for (const char* reply : {"<oops", "INVALIDDATA"}) {
    SCOPED_TRACE(reply);
    server->switches().answer_with("primary_getLyrics.php", reply);
    auto other = settings;
    other.os = "iPhone OS 17";
    other.storage = SchoolServerFixture::make_temporary_folder().string();
    {
      e2e::app_driver driver(other);
      auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
      ASSERT_TRUE(screen);
      EXPECT_TRUE(std::dynamic_pointer_cast<app::song_writing_class_v4>(screen));
      EXPECT_EQ(shown_text(*screen, 0, 0), "hen");
      EXPECT_EQ(colour_of(*screen, 0, 0), app::song_writing_class::color_red_var);
      EXPECT_TRUE(uploads().empty());
    }
    std::filesystem::remove_all(other.storage);
  }
}

// The school's copy wins a first opening; a saved copy changed an hour after it goes up, stamped with the
// local time of the upload.
TEST_F(song_writing_road, TheSchoolsLyricsWinAFirstOpeningAndALaterSavedCopyGoesUpAtTheTimeOfSending) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil2", "stories", "book_1_0");
  ASSERT_TRUE(screen);
  EXPECT_EQ(shown_text(*screen, 0, 0), "girl");
  EXPECT_EQ(shown_text(*screen, 1, 0), "She");
  EXPECT_EQ(colour_of(*screen, 1, 1), app::song_writing_class::color_red_var);  // "lamp" as the song has it
  EXPECT_EQ(colour_of(*screen, 0, 0), app::song_writing_class::color_blue_var);
  const std::string saved_file = "v2_book_4_1/song_edit_data.xml";
  std::string saved = stored(saved_file);
  EXPECT_NE(saved.find("<songTitle>The Lamp Song</songTitle>"), std::string::npos);
  EXPECT_NE(saved.find(">girl</w>"), std::string::npos);
  EXPECT_NE(saved.find("<date>0000-00-00 00:00:00</date>"), std::string::npos);
  EXPECT_TRUE(uploads().empty());

  // An edit made while the school could not be reached, an hour after the school's copy.
  const std::string later = "2026-01-05 17:30:00";
  saved.replace(saved.find("0000-00-00 00:00:00"), 19, later);
  saved.replace(saved.find(">girl</w>"), 9, ">uncle</w>");
  saved.replace(saved.find(">girl</edit>"), 12, ">uncle</edit>");
  {
    std::ofstream out(storage / saved_file, std::ios::binary | std::ios::trunc);
    out << saved;
  }
  const std::string before = app::main::date_calculator_function();
  screen = reopen(driver);
  ASSERT_TRUE(screen);
  EXPECT_EQ(shown_text(*screen, 0, 0), "uncle");
  until_uploaded(driver);
  ASSERT_EQ(uploads().size(), 1u);
  const auto sent_at = uploads().back().fields.find("datetime")->second;
  EXPECT_GE(sent_at, before);
  EXPECT_LE(sent_at, app::main::date_calculator_function());
  EXPECT_NE(uploads().back().fields.find("activity_data")->second.find(">uncle</edit>"), std::string::npos);
}

TEST_F(song_writing_road, TheEditBoxTakesATypedWordResetsToTheSongsWordAndClosesAsThePagesAndTitleAskFor) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  auto box = screen->find_by_name("input_box_var");
  auto pointer = std::dynamic_pointer_cast<rt::Clip>(screen->find_by_name("pointer_var"));
  ASSERT_TRUE(box && pointer);

  // Page buttons: three pages, the shown one on frame 2.
  auto sets = std::dynamic_pointer_cast<rt::Clip>(screen->find_by_name("button_sets"));
  ASSERT_TRUE(sets);
  EXPECT_EQ(sets->current_frame(), 3);
  driver.tap("button_sets.btn_1_var");
  EXPECT_EQ(screen->current_page(), 1);
  EXPECT_TRUE(screen->pages()[1].field->visible());
  EXPECT_FALSE(screen->pages()[0].field->visible());
  for (int page = 0; page < 3; ++page) {
    auto button =
        std::dynamic_pointer_cast<rt::Clip>(sets->get_child_by_name("btn_" + std::to_string(page) + "_var"));
    EXPECT_EQ(button->current_frame(), page == 1 ? 2 : 1) << page;
  }
  driver.tap("button_sets.btn_0_var");

  // The box opens below the part, its pointer upwards, and stays within the border.
  driver.tap("white_stage_var.0_0_1_0");
  ASSERT_TRUE(box->visible());
  const auto tapped =
      screen->find_by_name("0_0_1_0")->bounds_in(screen->find_by_name("white_stage_var").get());
  const auto placed = box->bounds_in(screen->find_by_name("white_stage_var").get());
  const auto border =
      screen->find_by_name("block_boarder_var")->bounds_in(screen->find_by_name("white_stage_var").get());
  EXPECT_EQ(pointer->current_label().substr(0, 7), "upwards");
  EXPECT_GE(placed.y, tapped.y + tapped.height);
  EXPECT_GE(placed.x, border.x - 1);
  EXPECT_LE(placed.x + placed.width, border.x + border.width + 1);

  // Reset puts the song's word into the field; a typed word replaces it and OK saves it.
  driver.tap("input_box_var.btn_reset");
  auto field = std::dynamic_pointer_cast<rt::TextField>(screen->find_by_name("replace_with_var"));
  ASSERT_TRUE(field);
  EXPECT_EQ(field->text(), "hen");
  field->set_text("");
  driver.tap("input_box_var.replace_with_var");
  driver.type("big  duck");
  driver.tap("input_box_var.btn_ok");
  EXPECT_EQ(shown_text(*screen, 0, 0), "big duck");
  driver.wait(0.1);  // a change is kept once the frame that shows it is drawn
  EXPECT_NE(stored("v2_book_1_1/song_edit_data.xml").find(">big duck</w>"), std::string::npos);
  EXPECT_FALSE(box->visible());

  // Cancel closes the box and keeps the song; the title field taking focus closes it too.
  driver.tap("white_stage_var.0_0_1_0");
  driver.tap("input_box_var.btn_cancel");
  EXPECT_FALSE(box->visible());
  EXPECT_EQ(shown_text(*screen, 0, 0), "big duck");
  driver.tap("white_stage_var.0_0_1_0");
  driver.tap("white_stage_var.song_title_var");
  EXPECT_FALSE(box->visible());

  // A title typed with runs of blanks is saved with single blanks; an empty one brings the song's back.
  auto title = std::dynamic_pointer_cast<rt::TextField>(screen->find_by_name("song_title_var"));
  title->set_text("");
  driver.type("Hen   Song");
  driver.tap("silver_bar_var.btn_help_var");
  driver.wait(0.1);
  EXPECT_NE(stored("v2_book_1_1/song_edit_data.xml").find("<songTitle>Hen Song</songTitle>"),
            std::string::npos);
  driver.tap("instruction_var");
  driver.tap("white_stage_var.song_title_var");
  title->set_text(" ");
  driver.tap("silver_bar_var.btn_help_var");
  EXPECT_EQ(title->text(), "The Red Hen");
  driver.wait(0.1);
  EXPECT_NE(stored("v2_book_1_1/song_edit_data.xml").find("<songTitle>The Red Hen</songTitle>"),
            std::string::npos);
}

TEST_F(song_writing_road, YesInTheResetPromptBringsBackTheSongsWordsAndTitleAndNoKeepsThem) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil2", "stories", "book_1_0");
  ASSERT_TRUE(screen);
  auto prompt = screen->find_by_name("prompt_box_var");
  ASSERT_TRUE(prompt);
  driver.tap("silver_bar_var.btn_reset_blue_var");
  EXPECT_TRUE(prompt->visible());
  driver.tap("prompt_box_var.btn_no");
  EXPECT_FALSE(prompt->visible());
  EXPECT_EQ(shown_text(*screen, 0, 0), "girl");

  driver.tap("silver_bar_var.btn_reset_blue_var");
  driver.tap("prompt_box_var.btn_yes");
  EXPECT_FALSE(prompt->visible());
  EXPECT_EQ(shown_text(*screen, 0, 0), "keeper");
  // The capitalised part reads as the song's own word, so it stays red.
  EXPECT_EQ(shown_text(*screen, 1, 0), "He");
  for (int part = 0; part < 2; ++part) {
    EXPECT_EQ(colour_of(*screen, 1, part), app::song_writing_class::color_red_var) << part;
  }
  EXPECT_TRUE(screen->find_by_name("btn_reset_default_var")->visible());
  EXPECT_FALSE(screen->find_by_name("btn_reset_blue_var")->visible());
  auto title = std::dynamic_pointer_cast<rt::TextField>(screen->find_by_name("song_title_var"));
  EXPECT_EQ(title->text(), "The Lighthouse Keeper");
  until_uploaded(driver);
  ASSERT_EQ(uploads().size(), 1u);
  const auto sent = uploads().back().fields.find("activity_data")->second;
  EXPECT_NE(sent.find("title=\"The Lighthouse Keeper\""), std::string::npos);
  EXPECT_NE(sent.find(">keeper</edit>"), std::string::npos);
}

TEST_F(song_writing_road, AnUnknownUserRaisesTheInvalidUserNote) {
  server->switches().answer_with("primary_getLyrics.php", "INVALIDUSER");
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
  driver.tap("btn_creative_song_var");
  driver.wait(2);
  auto note = app::main::instance->error_var;
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->visible());
  EXPECT_EQ(note->error_type_var, app::statics::ERROR_TYPE_INVALID_USER);
  EXPECT_FALSE(driver.find("song_writing_class.white_stage_var"));
}

// Book 102's cat has eight helping words, more than one row holds: a word of the second row is picked.
TEST_F(song_writing_road, AWordOfAWrappedHelpingListIsPickedByItsOwnTapArea) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  driver.tap("button_sets.btn_1_var");
  // Page 2, line 1: "Not I, says the cat."
  const std::string cat = screen->pages()[1].editable_parts.at(0).tap_area->name();
  EXPECT_EQ(cat, "1_0_1_0");
  driver.tap("white_stage_var." + cat);
  auto rabbit = screen->find_by_name("rabbit");
  auto dog = screen->find_by_name("dog");
  ASSERT_TRUE(rabbit && dog);
  EXPECT_GT(rabbit->y(), dog->y());
  driver.tap("input_box_var.rabbit");
  EXPECT_EQ(shown_text(*screen, 1, 0), "rabbit");
}

// Without the held book's record, the screen shows the missing-file note and leaves; no other book's song.
TEST_F(song_writing_road, WithoutTheHeldBooksRecordTheMissingFileNoteShowsAndTheScreenLeaves) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
  app::main::instance->container_var->book_packs_array_var->clear();
  driver.tap("btn_creative_song_var");
  driver.wait(2);
  auto note = app::main::instance->error_var;
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->visible());
  EXPECT_EQ(note->error_type_var, app::statics::ERROR_TYPE_MISSING);
  EXPECT_FALSE(driver.find("song_writing_class"));
  EXPECT_FALSE(std::filesystem::exists(storage / "v2_book_1_1/song_edit_data.xml"));
}

// "grain" ends the second line of page 2, near the right edge: the box moves left to stay within the border.
TEST_F(song_writing_road, TheBoxBesideAPartNearTheRightEdgeMovesLeftAndPointsRight) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  driver.tap("button_sets.btn_1_var");
  driver.tap("white_stage_var.1_1_3_2");
  auto stage = screen->find_by_name("white_stage_var");
  auto box = screen->find_by_name("input_box_var");
  auto pointer = std::dynamic_pointer_cast<rt::Clip>(screen->find_by_name("pointer_var"));
  ASSERT_TRUE(box->visible());
  const auto tapped = screen->find_by_name("1_1_3_2")->bounds_in(stage.get());
  const auto placed = box->bounds_in(stage.get());
  const auto border = screen->find_by_name("block_boarder_var")->bounds_in(stage.get());
  const std::string label = pointer->current_label();
  EXPECT_TRUE(label.ends_with("_right")) << label;
  EXPECT_LE(placed.x + placed.width, border.x + border.width + 1);
  if (label.starts_with("upwards")) {
    EXPECT_GE(placed.y, tapped.y + tapped.height);
  } else {
    EXPECT_LE(placed.y + placed.height, tapped.y);
  }
  const auto tip = pointer->bounds_in(stage.get());
  EXPECT_NEAR(tip.x + tip.width / 2, tapped.x + tapped.width / 2, 1);
}

// A part whose help names no list keeps the list last shown (here the hen's, opened first); a song without
// lists opens the box with no helping words.
TEST_F(song_writing_road, APartWithoutItsOwnListKeepsTheListLastShownAndASongWithoutListsShowsNone) {
  for (const bool whole_song : {false, true}) {
    SCOPED_TRACE(whole_song ? "no lists" : "no help");
    storage = SchoolServerFixture::make_temporary_folder();
    settings.storage = storage.string();
    e2e::app_driver driver(settings);
    ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
    auto song = app::held_book_pack_function()->document(app::preview_box_v2_class::SONGWRITINGXML);
    auto root = song->document_element();
    if (whole_song) {
      while (auto list = root.child("helps").child("h")) root.child("helps").remove_child(list);
    } else {
      auto second = root.child("pages").child("page").next_sibling("page").child("line");
      for (auto w : second.children("w")) w.remove_attribute("help");
    }
    auto screen = open_creative(driver);
    ASSERT_TRUE(screen);
    driver.tap("white_stage_var.0_0_1_0");
    driver.tap("input_box_var.btn_cancel");
    driver.tap("button_sets.btn_1_var");
    driver.tap("white_stage_var.1_0_1_0");
    EXPECT_TRUE(screen->find_by_name("input_box_var")->visible());
    auto goose = screen->find_by_name("goose");
    EXPECT_EQ(goose && goose->visible(), !whole_song);
    for (const char* word : {"dog", "rabbit", "seed"}) {
      auto shown = screen->find_by_name(word);
      EXPECT_TRUE(!shown || !shown->visible()) << word;
    }
  }
}

// A longer word shrinks every page to one size at which the widest fits; a page stands no lower than 160
// units below the title's top.
TEST_F(song_writing_road, ALongWordShrinksEveryPageToOneSizeAndPagesStandNearTheTitle) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  const double first = screen->lyrics_size();
  driver.tap("white_stage_var.0_0_1_0");
  auto field = std::dynamic_pointer_cast<rt::TextField>(screen->find_by_name("replace_with_var"));
  ASSERT_TRUE(field);
  field->set_text("");
  driver.tap("input_box_var.replace_with_var");
  driver.type("enormous and wonderfully golden");
  driver.tap("input_box_var.btn_ok");
  EXPECT_LT(screen->lyrics_size(), first);
  EXPECT_TRUE(every_page_fits_at(*screen, screen->lyrics_size()));
  EXPECT_FALSE(every_page_fits_at(*screen, screen->lyrics_size() + 1));
  auto title = screen->find_by_name("song_title_var");
  for (const auto& page : screen->pages()) {
    EXPECT_EQ(page.field->default_format().size, screen->lyrics_size());
    EXPECT_LE(page.field->text_width(), page.field->field_width());
    EXPECT_LE(page.field->y(), title->y() + 160 + 1e-9);
  }
  // The short word back: another page is now the widest and sets the size.
  driver.tap("white_stage_var.0_0_1_0");
  field->set_text("");
  driver.tap("input_box_var.replace_with_var");
  driver.type("hen");
  driver.tap("input_box_var.btn_ok");
  EXPECT_EQ(screen->lyrics_size(), first);
  EXPECT_TRUE(every_page_fits_at(*screen, first));
  EXPECT_FALSE(every_page_fits_at(*screen, first + 1));
}

// The lyric area's height over the lines a page gives the leading, at most 38 with the rest added to the
// size a layout starts from; without that rest a layout only keeps or lowers the size.
TEST_F(song_writing_road, TheLeadingComesFromTheLyricAreaAndOnlyItsExcessLetsTheSizeGrowBack) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
  // One line a page, so that a low area leaves room for a readable size.
  auto song = app::held_book_pack_function()->document(app::preview_box_v2_class::SONGWRITINGXML);
  auto song_pages = song->document_element().child("pages");
  for (auto page = song_pages.child("page"); page; page = page.next_sibling("page")) {
    while (auto second = page.child("line").next_sibling("line"))
      song_pages.insert_child_after("page", page).append_move(second);
  }
  auto screen = open_creative(driver);
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->pages().size(), 6u);
  auto area = screen->find_by_name("lyrics_stage_var");
  ASSERT_TRUE(area);
  auto rebuild_at_height = [&](double height) {
    area->set_height(height);
    driver.tap("white_stage_var.0_0_1_0");
    driver.tap("input_box_var.btn_ok");
    return screen->lyrics_size();
  };
  auto leading_of_every_page = [&](double leading) {
    for (const auto& page : screen->pages()) EXPECT_EQ(page.field->default_format().leading, leading);
  };

  const double low = rebuild_at_height(24);
  leading_of_every_page(24);
  EXPECT_TRUE(every_page_fits_at(*screen, low));
  EXPECT_FALSE(every_page_fits_at(*screen, low + 1));

  // 38 units: a leading of 38 and nothing to add, so the size stays where it was, though more would fit.
  EXPECT_EQ(rebuild_at_height(38), low);
  leading_of_every_page(38);
  EXPECT_TRUE(every_page_fits_at(*screen, low + 1));

  // 250 units: a leading of 250, cut to 38, and 212 more to start from, so the size grows back to the largest
  // that fits.
  const double grown = rebuild_at_height(250);
  leading_of_every_page(38);
  EXPECT_GT(grown, low);
  EXPECT_LE(grown, app::song_writing_class::max_size_var);
  EXPECT_TRUE(every_page_fits_at(*screen, grown));
  if (grown < app::song_writing_class::max_size_var) {
    EXPECT_FALSE(every_page_fits_at(*screen, grown + 1));
  }
}

// A change is written and sent once the frame that shows it is drawn; a child who leaves at once keeps it.
TEST_F(song_writing_road, AWordPickedJustBeforeHomeIsStillSavedAndSent) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  driver.tap("white_stage_var.0_0_1_0");
  driver.tap("input_box_var.goose");
  driver.tap("silver_bar_var.btn_home_var");
  ASSERT_FALSE(screen->on_stage());
  EXPECT_NE(stored("v2_book_1_1/song_edit_data.xml").find(">goose</w>"), std::string::npos);
  until_uploaded(driver);
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_NE(uploads().back().fields.find("activity_data")->second.find(">goose</edit>"), std::string::npos);
}

}  // namespace
