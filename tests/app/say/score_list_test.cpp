// The report card on a speaking activity's stage and under the game score list's chart: rows placed from the
// art's markers, scrolling only past 20 words or 10 sentences, a press that moves under 6 px as a tap, the
// colours of a sentence's words, the corner's frame for each mode, and what every tap reports.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/say_package/say_class.h"
#include "app/say_package/score_board_holder.h"
#include "app/say_package/score_list_class.h"
#include "app/say_package/score_list_holder.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace {

using app::say_class;
using app::score_list_class;
using app::speech_sentence_item;
using app::statics;

// A speaking activity as the card meets it: the card lies on the activity's stage, a child of its own.
class activity_stand_in : public rt::Container, public app::score_list_holder {
 public:
  // The three overrides just record what the card reports. The vectors grow until a test clears
  // them, so an exact comparison also catches a tap that was reported twice.
  void replay_from_children_function(const std::string& mode) override { modes.push_back(mode); }
  void external_question_control_function(int index) override { indexes.push_back(index); }
  void init_score_list_function() override { ++reopened; }

  std::vector<std::string> modes;
  std::vector<int> indexes;
  int reopened = 0;
};

// Implements score_board_holder and not score_list_holder, so a card placed under it has one thing
// to report: that it wants to be removed.
class chart_stand_in : public rt::Container, public app::score_board_holder {
 public:
  void remove_score_board_funciton() override { ++removed; }
  int removed = 0;
};

class score_list : public ::testing::Test {
 protected:
  void SetUp() override {
    stage->add_child(activity);
    activity->add_child(activity_stage);
    // The card goes in last, when its parents already reach up to the stage. Its holder is then
    // two levels up, with the activity's stage in between.
    activity_stage->add_child(card);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use btn_list_var
    // without checking it.
    ASSERT_TRUE(card->btn_list_var);
  }

  // The tags repeat in threes: w0 is correct, w1 wrong, w2 empty, w3 correct again. Any list of
  // three or more words thus shows each kind of marker.
  static app::record_list words(int count) {
    app::record_list items;
    for (int i = 0; i < count; ++i) {
      const std::string tag = i % 3 == 0   ? say_class::CORRECT_SAY_TAG
                              : i % 3 == 1 ? say_class::WRONG_SAY_TAG
                                           : say_class::EMPTY_SAY_TAG;
      items.push_back(std::make_shared<app::record>(app::record{
          {statics::SPEECH_LIST_CONTENT, "w" + std::to_string(i)}, {statics::SPEECH_LIST_TAG, tag}}));
    }
    return items;
  }

  static std::vector<speech_sentence_item> sentences(int count) {
    std::vector<speech_sentence_item> items;
    for (int i = 0; i < count; ++i) {
      speech_sentence_item item;
      item.text = "I see a cat.";
      item.id = std::to_string(i);
      item.tag = say_class::CORRECT_SAY_TAG;
      item.flags = {true, true, true, true};
      item.fraction = 1;
      items.push_back(item);
    }
    return items;
  }

  // Looked up anew on every call. The result can be null, and row() and marker() use it unchecked,
  // so call them while the panel with the list is showing.
  std::shared_ptr<rt::Clip> list() const {
    return card->btn_list_var->get_child_as<rt::Clip>("say_list_var");
  }
  std::shared_ptr<rt::DisplayObject> row(int index) const {
    return list()->get_child_by_name("list_object_" + std::to_string(index));
  }
  std::shared_ptr<rt::DisplayObject> marker(const std::string& name) const {
    return list()->get_child_by_name(name);
  }
  std::shared_ptr<rt::Clip> corner() const {
    return card->btn_list_var->get_child_as<rt::Clip>("btn_cross_var");
  }
  // Frame 1 is the empty marker, 2 correct and 3 wrong. A row that is not there gives 0, which no
  // marker frame can equal.
  int row_marker(int index) const {
    auto shown = std::dynamic_pointer_cast<rt::Container>(row(index));
    return shown ? shown->get_child_as<rt::Clip>("marker_var")->current_frame() : 0;
  }
  // Frame 1 is the closed list button, and any other frame counts as open.
  bool open() const { return card->btn_list_var->current_frame() != 1; }

  // The press goes through the stage at the object's middle, so whatever lies on top at that point
  // receives it. An object that is covered there would not be the one tapped.
  void tap(const rt::DisplayObject& object) {
    const rt::Point middle = object.bounds_in(nullptr).centre();
    stage->pointer_down(middle.x, middle.y);
    stage->pointer_up(middle.x, middle.y);
  }

  // A press on the middle of `object` and a release `dx`, `dy` from it, through one move.
  void press_and_release(const rt::DisplayObject& object, double dx, double dy) {
    // Measured once, before the press. A drag moves the list and the row with it, so measuring
    // again for the release would give another point.
    const rt::Point middle = object.bounds_in(nullptr).centre();
    stage->pointer_down(middle.x, middle.y);
    stage->pointer_move(middle.x + dx, middle.y + dy);
    stage->pointer_up(middle.x + dx, middle.y + dy);
  }

  // The stage is built on this loop, so the loop is declared before it and, as members are
  // destroyed in reverse order, outlives it. The clock is manual: timers run when a test advances
  // it.
  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  app::main hub;
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(*loop, 1024, 768);
  std::shared_ptr<activity_stand_in> activity = std::make_shared<activity_stand_in>();
  std::shared_ptr<rt::Container> activity_stage = std::make_shared<rt::Container>();
  std::shared_ptr<score_list_class> card = std::make_shared<score_list_class>();
};

TEST_F(score_list, AddedTheCardShowsTheWordPanelAndClosedTheListButton) {
  // Being added is enough to open the panel at frame 2, with no list filled in yet.
  EXPECT_EQ(card->btn_list_var->current_frame(), 2);
  card->init_basic_function();
  EXPECT_EQ(card->btn_list_var->current_frame(), 1);
}

TEST_F(score_list, WordRowsStandInTwoColumnsFromTheMarkersAndScrollOnlyPast20) {
  // The counts stand on either side of the limit: 20 words must not scroll and 21 must. Both fill
  // the same card, so the second pass is also a refill.
  for (int count : {20, 21}) {
    SCOPED_TRACE(count);
    const auto items = words(count);
    EXPECT_EQ(card->new_init_words_listing_function(items, statics::SPEECH_NAVI_CLOSE), items);
    // The first two markers head the left and right columns. The third is the second place in the
    // left column, so its distance from the first gives the step between lines.
    auto first = marker("dummy_0"), second = marker("dummy_1"), third = marker("dummy_2");
    ASSERT_TRUE(first && second && third);
    const double step = third->y() - first->y();
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(row(i)) << i;
      EXPECT_EQ(row(i)->x(), (i % 2 == 0 ? first : second)->x()) << i;
      // Each row from the third on is measured from the one two places earlier, which is in the
      // same column. Row 4 is thus one step below row 2 and two steps below the first marker.
      const double expected_y = i < 2 ? (i == 0 ? first : second)->y() : row(i - 2)->y() + step;
      EXPECT_DOUBLE_EQ(row(i)->y(), expected_y) << i;
      EXPECT_EQ(row_marker(i), i % 3 == 0 ? 2 : i % 3 == 1 ? 3 : 1) << i;
    }
    EXPECT_FALSE(row(count));
    const bool scrolls = count > 20;
    EXPECT_EQ(card->scroll_amount_var > 0, scrolls);
    EXPECT_EQ(card->btn_list_var->get_child_by_name("white_arrow_var")->visible(), scrolls);
    if (scrolls) {
      auto mask = card->btn_list_var->get_child_by_name("mask_var");
      // The range is the part of the list that overhangs the mask, plus a seventieth of the mask's
      // height. With a list of 500 and a mask of 350 that is 150 + 5 = 155. One pixel of
      // difference is allowed.
      EXPECT_NEAR(card->scroll_amount_var, list()->height() - mask->height() + mask->height() / 70, 1);
    }
  }
}

TEST_F(score_list, SentenceRowsStandOneUnderAnotherFromTheFirstMarkerAndScrollOnlyPast10) {
  for (int count : {10, 11}) {
    SCOPED_TRACE(count);
    // Two sentences more than the count are handed over, so the count argument, and not the length
    // of the list, must decide how many rows are made and returned.
    const auto items = sentences(count + 2);
    EXPECT_EQ(card->init_sentences_listing_function(items, count, statics::SPEECH_NAVI_CLOSE).size(),
              std::size_t(count));
    auto first = marker("dummy_0"), second = marker("dummy_1");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->visible());
    EXPECT_FALSE(second->visible());
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(row(i)) << i;
      EXPECT_EQ(row(i)->x(), first->x());
      // The two markers give the start and the step: row 3 lies three gaps below the first marker.
      // The markers themselves are hidden, as checked above.
      EXPECT_DOUBLE_EQ(row(i)->y(), first->y() + i * (second->y() - first->y()));
    }
    EXPECT_FALSE(row(count));
    EXPECT_EQ(card->scroll_amount_var > 0, count > 10);
  }
}

TEST_F(score_list, OnAScrollingListAPressMovingUnder6PxUpOrDownIsATapOnItsRowAndFartherADrag) {
  struct travel {
    double dx, dy;
    bool tap;
  };
  // Vertical travel alone decides: 60 px sideways with 5 px down is still a tap, while exactly 6
  // px up or down is already a drag. Inside this loop, tap names the expected result and hides the
  // fixture's method.
  for (const auto& [dx, dy, tap] : {travel{0, 5, true}, travel{0, -5, true}, travel{60, 5, true},
                                    travel{0, -6, false}, travel{0, 6, false}}) {
    SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
    activity->indexes.clear();
    // A tap in the pass before closed the card, and a drag may have moved its list. Filling it
    // again opens the panel with the list back at the top, which the position check below relies
    // on.
    card->new_init_words_listing_function(words(30), statics::SPEECH_NAVI_CLOSE);
    ASSERT_GT(card->scroll_amount_var, 0);
    press_and_release(*row(2), dx, dy);
    // A drag must report no row at all, although it starts on row 2 just as a tap does.
    EXPECT_EQ(activity->indexes, tap ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(open(), !tap);
    EXPECT_FALSE(card->allow_drag_var);
    if (!tap) {
      // With dy -6 the list ends at -6. With dy 6 it stays at 0, since it is at its top already.
      EXPECT_DOUBLE_EQ(list()->y(), dy < 0 ? dy : 0) << "the list follows upwards, never below 0";
    }
  }
  // A drag stops at the scroll range.
  card->new_init_words_listing_function(words(30), statics::SPEECH_NAVI_CLOSE);
  // Far more travel than the list can scroll, so the end position is set by the limit and not by
  // the pointer.
  press_and_release(*row(2), 0, -2000);
  EXPECT_DOUBLE_EQ(list()->y(), -card->scroll_amount_var);
}

TEST_F(score_list, ARowTapReportsItsIndexAndClosesTheCardWhoseHolderTakesTapsAgainHalfASecondLater) {
  card->new_init_words_listing_function(words(7), statics::SPEECH_NAVI_CLOSE);
  tap(*row(5));
  EXPECT_EQ(activity->indexes, std::vector<int>{5});
  EXPECT_FALSE(open());
  EXPECT_EQ(activity->reopened, 0);
  // At 0.45 s the holder must still be waiting, and the further 0.1 s passes the half second. The
  // two steps bracket the delay without depending on its exact tick.
  loop->advance(0.45);
  EXPECT_EQ(activity->reopened, 0);
  loop->advance(0.1);
  EXPECT_EQ(activity->reopened, 1);
  // Closed, the card's own handlers are idle.
  card->btn_list_var->go_to_and_stop(2);
  tap(*card->btn_list_var);
  EXPECT_EQ(activity->indexes, std::vector<int>{5});
}

TEST_F(score_list, EachModeShowsItsCornerFrameARefillInAnotherModeChangesItAndATapReportsTheFramesMode) {
  const std::vector<std::pair<std::string, int>> modes{{statics::SPEECH_NAVI_CLOSE, 1},
                                                       {statics::SPEECH_NAVI_REPLAY, 2},
                                                       {statics::SPEECH_NAVI_PLAY, 3},
                                                       {"anything else", 3}};
  // One card is refilled through all the modes, so each corner frame has to replace the one left
  // by the fill before it. A mode that is not known gets the play frame.
  for (const auto& [mode, frame] : modes) {
    card->new_init_words_listing_function(words(3), mode);
    EXPECT_EQ(corner()->current_frame(), frame) << mode;
  }
  for (const auto& [mode, frame] : modes) {
    card->init_sentences_listing_function(sentences(2), 2, mode);
    EXPECT_EQ(corner()->current_frame(), frame) << mode;
  }
  card->new_init_words_listing_function(words(3), statics::SPEECH_NAVI_REPLAY);
  tap(*corner());
  EXPECT_EQ(activity->modes, std::vector<std::string>{statics::SPEECH_NAVI_REPLAY});
  EXPECT_FALSE(open());
  // The card is opened again after the replay tap closed it. The mode "other" puts the corner on
  // frame 3, and the tap then reports the play mode instead of the string that was passed in.
  card->new_init_words_listing_function(words(3), "other");
  tap(*corner());
  EXPECT_EQ(activity->modes,
            (std::vector<std::string>{statics::SPEECH_NAVI_REPLAY, statics::SPEECH_NAVI_PLAY}));
}

// The row art's colour is black: rows without fitting flags keep it.
TEST_F(score_list, SentenceWordsTakeTheColoursOfTheirFlagsAndFlagsThatDoNotFitShowTheEmptyMarker) {
  constexpr std::uint32_t blue = say_class::text_color_correct, red = say_class::text_color_wrong,
                          black = say_class::text_color_neutral;
  struct sentence_case {
    std::string tag;
    std::vector<bool> flags;
    // Places in the text: 0 and 1 are "Hi", 2 the comma, 3 the blank, 4 to 6 "Sam" and 7 the
    // exclamation mark.
    std::vector<std::uint32_t> colours;  // of "Hi, Sam!" character by character
    int marker;
  };
  // With mixed flags the words take their colours and punctuation stays black. With every flag
  // true the punctuation turns blue too, and the blank alone keeps the art's black. Three flags
  // cannot fit two words, so that row shows the empty marker in spite of its correct tag.
  const std::vector<sentence_case> cases{
      {say_class::WRONG_SAY_TAG, {true, false}, {blue, blue, black, black, red, red, red, black}, 3},
      // The blank between two words belongs to neither.
      {say_class::CORRECT_SAY_TAG, {true, true}, {blue, blue, blue, black, blue, blue, blue, blue}, 2},
      {say_class::EMPTY_SAY_TAG, {false, false}, std::vector<std::uint32_t>(8, black), 1},
      {say_class::CORRECT_SAY_TAG, {true, true, true}, std::vector<std::uint32_t>(8, black), 1},
      // No flags: nothing coloured, the tag's own marker.
      {say_class::WRONG_SAY_TAG, {}, std::vector<std::uint32_t>(8, black), 3},
      {say_class::CORRECT_SAY_TAG, {}, std::vector<std::uint32_t>(8, black), 2}};
  std::vector<speech_sentence_item> items;
  for (const auto& sentence : cases) {
    speech_sentence_item item;
    item.text = "Hi, Sam!";
    item.tag = sentence.tag;
    item.flags = sentence.flags;
    // One sentence per case and in the same order, so row i is checked against case i.
    items.push_back(item);
  }
  card->init_sentences_listing_function(items, int(items.size()), statics::SPEECH_NAVI_CLOSE);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    auto shown = std::dynamic_pointer_cast<rt::Container>(row(int(i)));
    ASSERT_TRUE(shown);
    auto text = shown->get_child_as<rt::TextField>("sentence_text_var");
    ASSERT_EQ(text->text(), "Hi, Sam!");
    EXPECT_FALSE(text->mouse_enabled());
    std::vector<std::uint32_t> colours;
    // Eight is the length of "Hi, Sam!", which the assertion above has confirmed, so each index
    // names a real character.
    for (std::size_t c = 0; c < 8; ++c) colours.push_back(text->text_format(c).color);
    EXPECT_EQ(colours, cases[i].colours);
    EXPECT_EQ(row_marker(int(i)), cases[i].marker);
  }
}

TEST_F(score_list, WordRowsShowSunAndMoonCapitalisedAndTheLoadingCirclesHide) {
  app::record_list items;
  for (const char* word : {"sun", "moon", "cat"}) {
    items.push_back(
        std::make_shared<app::record>(app::record{{statics::SPEECH_LIST_CONTENT, std::string(word)},
                                                  {statics::SPEECH_LIST_TAG, say_class::EMPTY_SAY_TAG}}));
  }
  card->new_init_words_listing_function(items, statics::SPEECH_NAVI_CLOSE);
  // Sun and moon are given in lower case and shown with a capital, while "cat" shows that other
  // words are left as they came.
  const std::vector<std::string> shown{"Sun", "Moon", "cat"};
  for (int i = 0; i < 3; ++i) {
    auto text =
        std::dynamic_pointer_cast<rt::Container>(row(i))->get_child_as<rt::TextField>("word_text_var");
    EXPECT_EQ(text->text(), shown[i]);
  }
  card->show_loading_circle_function(false);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(
        std::dynamic_pointer_cast<rt::Container>(row(i))->get_child_by_name("loading_circle_var")->visible());
  }
  card->show_loading_circle_function(true);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<rt::Container>(row(0))->get_child_by_name("loading_circle_var")->visible());
}

TEST_F(score_list, UnderTheGameScoreListsChartRowsStartNothingAndEveryTapOnlyClosesTheCard) {
  auto chart = std::make_shared<chart_stand_in>();
  auto shown = std::make_shared<score_list_class>();
  stage->add_child(chart);
  // The chart is the card's direct parent here. It was added to the stage after the activity, so
  // it lies in front and the taps below reach this card and not the fixture's own.
  chart->add_child(shown);
  shown->new_init_words_listing_function(words(4), statics::SPEECH_NAVI_CLOSE);
  auto rows = shown->btn_list_var->get_child_as<rt::Clip>("say_list_var");
  auto first = rows->get_child_by_name("list_object_1");
  ASSERT_TRUE(first);
  tap(*first);
  EXPECT_EQ(chart->removed, 1);
  EXPECT_TRUE(activity->indexes.empty());
  shown->new_init_words_listing_function(words(4), statics::SPEECH_NAVI_CLOSE);
  tap(*shown->btn_list_var->get_child_by_name("btn_cross_var"));
  EXPECT_EQ(chart->removed, 2);
  // Even the corner, which reports a mode to an activity, does no more here than ask the chart to
  // remove the card.
  EXPECT_TRUE(activity->modes.empty());
}

TEST_F(score_list, TakenOffOpenTheCardDropsItsRowsAndHandlers) {
  // Thirty words make the list scroll, so the range is above 0 before the removal and the 0
  // checked at the end is a real reset.
  card->new_init_words_listing_function(words(30), statics::SPEECH_NAVI_CLOSE);
  // Held before the card is taken off, so the rows can be looked for in the very list that
  // contained them.
  auto rows = list();
  activity_stage->remove_child(*card);
  EXPECT_FALSE(rows->get_child_by_name("list_object_0"));
  EXPECT_EQ(card->scroll_amount_var, 0);
}

}  // namespace
