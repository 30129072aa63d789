// The performance chart: its level buttons in the bookshelf's top bar, a page per level and half with the
// units' bars, marks and symbols, the halves' grades and the certificate they open, and the faults of a
// reply that leaves a level or a half without what the chart indexes.

#include <gtest/gtest.h>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/certificate_display_class.h"
#include "app/quiz_scoring_package/performance_chart_class.h"
#include "runtime/display/text_field.h"
#include "tests/app/charts/charts_fixture.h"

namespace app_test {
namespace {

using strings = std::vector<std::string>;

// Turns the chart's display tree into short strings, so that a test can compare a whole page in
// one expectation. The helpers find everything by child name, so the names the chart gives its
// pages ("1_2" is the second half of level 1), its rows ("unit_3") and its bars ("bar_0") must
// hold for these tests to see anything.
class performance_chart : public charts_fixture {
 protected:
  // Null when no page has that name, so a test that is not sure of the page checks the result
  // before using it.
  static std::shared_ptr<rt::Container> page_of(const app::performance_chart_class& chart,
                                                const std::string& name) {
    for (const auto& page : chart.container_array) {
      if (page->name() == name) return page;
    }
    return nullptr;
  }

  // Keeps the order of container_array, so a comparison checks the order of the pages as well as
  // their names.
  static strings page_names(const app::performance_chart_class& chart) {
    strings names;
    for (const auto& page : chart.container_array) names.push_back(page->name());
    return names;
  }

  // Joins the names of all the visible pages: "" means none is shown, and two shown at once would
  // read "0_11_1" and fail the comparison with a single name.
  static std::string shown_page(const app::performance_chart_class& chart) {
    std::string shown;
    for (const auto& page : chart.container_array) {
      if (page->visible()) shown += page->name();
    }
    return shown;
  }

  // Per row of the page: its unit, its symbol ("hidden" when not shown) and the mark of each bar.
  static strings rows_of(const rt::Container& page) {
    strings rows;
    for (const auto& child : page.children()) {
      auto row = std::dynamic_pointer_cast<rt::Container>(child);
      // A page can also hold its certificate button, so children that are not unit rows are passed
      // over.
      if (!row || row->name().rfind("unit_", 0) != 0) continue;
      auto symbol = row->get_child_as<rt::Clip>("grading_symbol_var");
      std::string text =
          row->name().substr(5) + " " + (symbol->visible() ? symbol->current_label() : "hidden");
      // Bars are numbered from 0, and the first number without a bar ends the loop because the
      // lookup is its condition. A bar without a mark would leave only a space in the text, so it
      // cannot go unnoticed.
      for (int m = 0; auto bar = row->get_child_as<rt::Clip>("bar_" + std::to_string(m)); ++m)
        text.append(" ").append(mark_of(*bar));
      rows.push_back(text);
    }
    return rows;
  }

  // A mark is a clip that stands on some frame other than "frame_nothing". All the marks found are
  // joined, so a bar showing two of them would read "try_againgood_effort" and match no expected
  // row.
  static std::string mark_of(const rt::Clip& bar) {
    std::string marked;
    for (const char* word : {"no_attempt", "try_again", "good_effort", "well_done"}) {
      auto clip = bar.get_child_as<rt::Clip>(std::string(word) + "_var");
      if (clip && clip->current_label() != "frame_nothing") marked += word;
    }
    return marked;
  }

  // The grade the page's certificate button shows, or "" without one.
  static std::string grade_of(const rt::Container& page) {
    // The button is found by the grade as its name, but the text returned is what its field shows,
    // so a button with the wrong wording fails too.
    for (const char* grade : {"Merit", "Distinction"}) {
      if (auto button = page.get_child_as<rt::Clip>(grade)) return text_of(*button, "grade_var");
    }
    return "";
  }

  strings level_buttons() {
    strings texts;
    for (const auto& button : bookshelf()->level_buttons_var)
      texts.push_back(text_of(*button, "labling_text_var"));
    return texts;
  }

  // Returns straight after the tap, so the loop does not go on through the button list once the
  // tap's handlers have run. An unknown text counts as a failure but lets the rest of the test go
  // on.
  void tap_level(const std::string& text) {
    for (const auto& button : bookshelf()->level_buttons_var) {
      if (text_of(*button, "labling_text_var") == text) return tap(*button);
    }
    ADD_FAILURE() << "no level button " << text;
  }

  // Null while no certificate is open, which is how a test sees that one has been closed.
  std::shared_ptr<app::certificate_display_class> certificate() {
    return container().get_child_as<app::certificate_display_class>("certificate_var");
  }
};

// Uses the scores that open_chart brings rather than a reply built in the test, so the rows
// expected below change with that pupil's data.
TEST_F(performance_chart, PupilOnesChartGradesEachHalfAndItsDistinctionOpensTheCertificate) {
  auto chart = open_chart<app::performance_chart_class>("btn_performance_chart");
  ASSERT_TRUE(chart);
  // Level 0 is labelled "Starter" while its page keeps the number, hence "0_1" in the next line.
  EXPECT_EQ(level_buttons(), (strings{"Starter", "Level 1", "Level 2"}));
  EXPECT_EQ(page_names(*chart), (strings{"0_1", "1_1", "1_2", "2_1", "2_2"}));
  EXPECT_EQ(shown_page(*chart), "0_1");
  // The Starter has one half only, so the button for the second is hidden until another level is
  // chosen.
  EXPECT_FALSE(chart->get_child_by_name("2")->visible());

  tap_level("Level 1");
  EXPECT_EQ(shown_page(*chart), "1_1");
  EXPECT_EQ(grade_of(*page_of(*chart, "1_1")), "Distinction");
  // Every category of units 1 to 5 at 75 or more; the hidden category's low score is no bar.
  EXPECT_EQ(rows_of(*page_of(*chart, "1_1")),
            (strings{"1 frame_well_done well_done well_done well_done",
                     "2 frame_well_done well_done well_done well_done",
                     "3 frame_well_done well_done well_done well_done",
                     "4 frame_well_done well_done well_done well_done",
                     "5 frame_well_done well_done well_done well_done"}));
  EXPECT_TRUE(chart->get_child_by_name("2")->visible());

  tap_level("Level 2");
  // Units 1 and 4 have only the good effort symbol, which is enough to bring the half down from
  // Distinction to Merit. In unit 4 two bars are well done, yet its symbol follows the two lower
  // ones.
  EXPECT_EQ(grade_of(*page_of(*chart, "2_1")), "Merit");
  EXPECT_EQ(rows_of(*page_of(*chart, "2_1")),
            (strings{"1 frame_good_effort good_effort good_effort good_effort",
                     "2 frame_well_done well_done well_done well_done",
                     "3 frame_well_done well_done well_done well_done",
                     "4 frame_good_effort well_done good_effort well_done",
                     "5 frame_well_done well_done well_done well_done"}));
  tap(*chart->get_child_by_name("2"));
  EXPECT_EQ(shown_page(*chart), "2_2");
  // No unit of this half has a symbol, so there is no grade and no certificate button.
  EXPECT_EQ(grade_of(*page_of(*chart, "2_2")), "");
  EXPECT_EQ(rows_of(*page_of(*chart, "2_2")),
            (strings{"6 hidden no_attempt no_attempt no_attempt", "7 hidden no_attempt try_again no_attempt",
                     "8 hidden no_attempt no_attempt no_attempt", "9 hidden no_attempt no_attempt no_attempt",
                     "10 hidden no_attempt no_attempt no_attempt"}));
  // The Starter partly done.
  EXPECT_EQ(rows_of(*page_of(*chart, "0_1")),
            (strings{"1 hidden try_again well_done", "2 hidden try_again no_attempt no_attempt",
                     "3 hidden no_attempt no_attempt no_attempt", "4 hidden no_attempt no_attempt no_attempt",
                     "5 hidden no_attempt no_attempt no_attempt"}));

  // Goes back to the first half before changing level, so the page with the Distinction button is
  // the one on show when that button is tapped.
  tap(*chart->get_child_by_name("1"));
  tap_level("Level 1");
  tap(*page_of(*chart, "1_1")->get_child_by_name("Distinction"));
  auto shown = certificate();
  ASSERT_TRUE(shown);
  // The certificate gets the level and half of the page "1_1" and the grade of the tapped button,
  // all as strings.
  EXPECT_EQ(shown->level_var, "1");
  EXPECT_EQ(shown->semester_var, "1");
  EXPECT_EQ(shown->grade_var, "Distinction");
  // A tap on the certificate itself closes it.
  tap(*shown);
  EXPECT_FALSE(certificate());

  tap(*bookshelf()->score_var);
  loop->advance(0.3);
  tap(*side_menu().side_menu_var->get_child_by_name("btn_menu"));
  // The level buttons belong to the bookshelf and not to the chart, so taking the chart off its
  // parent would not remove them. Both are checked after the way back to the menu.
  EXPECT_TRUE(bookshelf()->level_buttons_var.empty());
  EXPECT_FALSE(chart->parent());
}

// The bookshelf's top bar reaches a little below the chart's top: the semester buttons stand whole below
// it, and above the pages.
TEST_F(performance_chart, TheSemesterButtonsStandWholeBetweenTheTopBarAndThePages) {
  auto chart = open_chart<app::performance_chart_class>("btn_performance_chart");
  ASSERT_TRUE(chart);
  // The top bar is no child of the chart, so both limits and the buttons' bounds are taken in
  // global coordinates before they are compared.
  const double top_bar_bottom = bookshelf()->get_child_by_name("top_bar")->bounds_in(nullptr).bottom();
  const double pages_top = chart->local_to_global({0, app::statics::bar_height - app::statics::app_gap}).y;
  // The chart opens on the Starter, where button "2" is hidden. It is measured all the same, since
  // it stands there as soon as another level is chosen.
  for (const char* name : {"1", "2"}) {
    SCOPED_TRACE(name);
    const auto button = chart->get_child_by_name(name)->bounds_in(nullptr);
    EXPECT_GE(button.y, top_bar_bottom);
    EXPECT_LE(button.bottom(), pages_top);
  }
}

// Each item is level, unit, category and score. By the rows expected below, 0 and -1 are no
// attempt, 45 and 50 try again, 51 to 74 good effort, and 75 upwards well done. The symbol has its
// own limit: 50 still keeps it, although the bar of that score says try again.
TEST_F(performance_chart, MarksSymbolsAndGradesFollowTheScores) {
  auto chart = chart_of_reply<app::performance_chart_class>(reply_of({
      {"1", "1", "1", "-1"},
      {"1", "1", "2", "0"},  // not attempted
      {"1", "2", "1", "50"},
      {"1", "2", "2", "51"},  // a 50 keeps the symbol
      {"1", "3", "1", "74"},
      {"1", "3", "2", "75"},   //
      {"1", "4", "1", "100"},  //
      {"1", "5", "1", "80"},
      {"1", "5", "2", "45"},
      {"1", "5", "3", "90"},  // below 50 hides it
      {"1", "6", "1", "80"},
      {"1", "6", "2", "60"},
      {"1", "6", "3", "90"},  //
      {"1", "7", "1", "80"},
      {"1", "7", "2", "-1"},  //
      {"1", "8", "2", "-1"},
      {"1", "8", "1", "80"},  // whatever the order
  }));
  // One low score decides a unit whatever the others are: unit 5 has 80, 45 and 90, which average
  // above 70, and its symbol is still hidden. Unit 3 with 74 and 75 gets the lower of its two
  // marks as its symbol.
  EXPECT_EQ(rows_of(*page_of(*chart, "1_1")),
            (strings{"1 hidden no_attempt no_attempt", "2 frame_good_effort try_again good_effort",
                     "3 frame_good_effort good_effort well_done", "4 frame_well_done well_done",
                     "5 hidden well_done try_again well_done"}));
  // Units from 6 on go to the second half. Bars keep the order of the reply: unit 8 lists category
  // 2 first, so its no_attempt stands before the well_done of category 1.
  EXPECT_EQ(rows_of(*page_of(*chart, "1_2")),
            (strings{"6 frame_good_effort well_done good_effort well_done", "7 hidden well_done no_attempt",
                     "8 hidden no_attempt well_done"}));
  EXPECT_EQ(grade_of(*page_of(*chart, "1_1")), "");
  // Without a certificate button the rows start at the page's top.
  auto first_row = page_of(*chart, "1_1")->get_child_by_name("unit_1");
  EXPECT_DOUBLE_EQ(first_row->y(), 0);
}

// One half to be graded: the first score goes to unit 1, the second to unit 2 and so on. An empty
// grade means that the page must have no certificate button.
struct grade_case {
  std::vector<std::string> scores;  // one category per unit
  std::string grade;
};

class performance_grades : public performance_chart, public testing::WithParamInterface<grade_case> {};

TEST_P(performance_grades, AHalfIsGradedByItsUnitsSymbols) {
  std::vector<item> items;
  // Units count from 1 in a reply, so index 0 becomes unit "1". Five scores fill units 1 to 5,
  // which all fall in the first half, the page "2_1".
  for (std::size_t unit = 0; unit < GetParam().scores.size(); ++unit)
    items.push_back({"2", std::to_string(unit + 1), "1", GetParam().scores[unit]});
  auto chart = chart_of_reply<app::performance_chart_class>(reply_of(items));
  auto page = page_of(*chart, "2_1");
  ASSERT_TRUE(page);
  EXPECT_EQ(grade_of(*page), GetParam().grade);
  // What follows measures the certificate button, which only a graded half has.
  if (GetParam().grade.empty()) return;
  auto button = page->get_child_by_name(GetParam().grade);
  // The button takes the top of the page and pushes the rows down by exactly its height.
  EXPECT_DOUBLE_EQ(page->get_child_by_name("unit_1")->y(), button->height());
}

// The 75 in the first case is the lowest score that still allows a Distinction, and a single 60
// makes it a Merit. One unit not attempted or below 50 takes the grade away, however good the
// other four are.
INSTANTIATE_TEST_SUITE_P(cases, performance_grades,
                         testing::Values(grade_case{{"80", "90", "75", "100", "99"}, "Distinction"},
                                         grade_case{{"80", "90", "60", "100", "99"}, "Merit"},
                                         grade_case{{"80", "90", "-1", "100", "99"}, ""},
                                         grade_case{{"80", "90", "40", "100", "99"}, ""}));

TEST_F(performance_chart, TheStarterHasOneHalfAndHidesTheSecondSemesterButton) {
  // A Starter unit above 5 joins the Starter's one half.
  auto chart = chart_of_reply<app::performance_chart_class>(
      reply_of({{"0", "1", "1", "80"}, {"0", "7", "1", "90"}, {"1", "1", "1", "80"}, {"1", "6", "1", "80"}}));
  // Unit 6 opens a second page for level 1, whereas unit 7 of the Starter opens none.
  EXPECT_EQ(page_names(*chart), (strings{"0_1", "1_1", "1_2"}));
  EXPECT_EQ(rows_of(*page_of(*chart, "0_1")),
            (strings{"1 frame_well_done well_done", "7 frame_well_done well_done"}));
  auto first = chart->get_child_as<rt::Clip>("1");
  auto second = chart->get_child_as<rt::Clip>("2");
  EXPECT_FALSE(second->visible());
  tap_level("Level 1");
  tap(*second);
  EXPECT_EQ(shown_page(*chart), "1_2");
  // Choosing a level goes to its first half whichever half was open: from "1_2" to "0_1", and then
  // to "1_1" rather than back to "1_2".
  tap_level("Starter");
  EXPECT_EQ(shown_page(*chart), "0_1");
  EXPECT_FALSE(second->visible());
  // Frame 1 marks the button of the chosen half and frame 2 the other. Both must follow when a
  // level is chosen, not only when a semester button is tapped.
  EXPECT_EQ(first->current_frame(), 1);
  EXPECT_EQ(second->current_frame(), 2);
  tap_level("Level 1");
  EXPECT_TRUE(second->visible());
  EXPECT_EQ(first->current_frame(), 1);
  EXPECT_EQ(shown_page(*chart), "1_1");
}

// Level 3 is above this child's level. The 10 in category 99 would hide the symbol of unit 1 if it
// were counted, so the frame_well_done expected there shows that it plays no part in the symbol
// either.
TEST_F(performance_chart, LevelsAboveTheChildsAndTheHiddenCategoryAreLeftOut) {
  auto chart = chart_of_reply<app::performance_chart_class>(
      reply_of({{"2", "1", "1", "80"}, {"2", "1", "99", "10"}, {"3", "1", "1", "80"}, {"2", "2", "1", "90"}},
               {{"1", "Vocabulary"}, {"99", "Teacher Notes"}}));
  EXPECT_EQ(level_buttons(), (strings{"Level 2"}));
  EXPECT_EQ(page_names(*chart), (strings{"2_1"}));
  EXPECT_EQ(rows_of(*page_of(*chart, "2_1")),
            (strings{"1 frame_well_done well_done", "2 frame_well_done well_done"}));
  // The hidden category is taken out of the reply's document itself, not just passed over when the
  // bars are made.
  EXPECT_FALSE(chart->xml_var->document_element()
                   .child("categories")
                   .find_child_by_attribute("category", "category_id", "99"));
}

TEST_F(performance_chart, ALevelWithOnlyItsSecondHalfIsNamedAndChosenFromIt) {
  auto chart =
      chart_of_reply<app::performance_chart_class>(reply_of({{"1", "6", "1", "80"}, {"2", "1", "1", "80"}}));
  EXPECT_EQ(level_buttons(), (strings{"Level 1", "Level 2"}));
  // Level 1 is chosen although it has no page "1_1", so at first no page is shown. The second
  // semester button then finds "1_2".
  EXPECT_EQ(chart->level_select_var, "1");
  EXPECT_EQ(shown_page(*chart), "");
  tap(*chart->get_child_by_name("2"));
  EXPECT_EQ(shown_page(*chart), "1_2");
  // A level without its first half must not leave the stage closed to input.
  EXPECT_TRUE(stage->input_enabled());
}

TEST_F(performance_chart, AReplyWithNothingLeftShowsAnEmptyChartWithoutLevelButtons) {
  // Two ways to an empty chart: a reply without items, and one whose items all drop out, the first
  // for its level and the second for its hidden category.
  for (const auto& reply : {reply_of({}), reply_of({{"5", "1", "1", "80"}, {"1", "1", "99", "80"}})}) {
    auto chart = chart_of_reply<app::performance_chart_class>(reply);
    EXPECT_TRUE(chart->container_array.empty());
    EXPECT_TRUE(bookshelf()->level_buttons_var.empty());
    EXPECT_TRUE(stage->input_enabled());
    EXPECT_TRUE(chart->visible());
    // Takes the chart away so that the next reply starts without the one before.
    side_menu().remove_child(*chart);
  }
}

// The -5 also hides the symbol of its unit, just as -1 does, while 150 is marked like 100.
TEST_F(performance_chart, ANegativeScoreIsNoAttemptAndAScoreAbove100IsWellDone) {
  auto chart = chart_of_reply<app::performance_chart_class>(reply_of(
      {{"1", "1", "1", "-5"}, {"1", "1", "2", "80"}, {"1", "2", "1", "150"}, {"1", "2", "2", "80"}}));
  EXPECT_EQ(rows_of(*page_of(*chart, "1_1")),
            (strings{"1 hidden no_attempt well_done", "2 frame_well_done well_done well_done"}));
}

TEST_F(performance_chart, AUnitOfSevenCategoriesTakesTheThinBar) {
  std::vector<item> items;
  std::vector<category> categories;
  // Unit 1 gets all seven categories and unit 2 the first six, so both bar sizes stand on one page
  // and can be compared.
  for (int c = 1; c <= 7; ++c) {
    categories.push_back({std::to_string(c), std::string("C").append(std::to_string(c))});
    items.push_back({"1", "1", std::to_string(c), "80"});
    if (c <= 6) items.push_back({"1", "2", std::to_string(c), "80"});
  }
  auto chart = chart_of_reply<app::performance_chart_class>(reply_of(items, categories));
  auto page = page_of(*chart, "1_1");
  // Bars count from 0, so "bar_6" is the seventh bar of unit 1 and "bar_5" the sixth of unit 2.
  auto seven = page->get_child_as<rt::Container>("unit_1")->get_child_as<rt::Clip>("bar_6");
  auto six = page->get_child_as<rt::Container>("unit_2")->get_child_as<rt::Clip>("bar_5");
  ASSERT_TRUE(seven && six);
  EXPECT_LT(seven->height(), six->height());
  EXPECT_EQ(text_of(*seven, "category_name_field_var"), "C7");
}

TEST_F(performance_chart, ALongPageIsDraggedUpUntilItsLastRowReachesTheTop) {
  std::vector<item> items;
  for (int unit = 1; unit <= 5; ++unit)
    for (int c = 1; c <= 2; ++c) items.push_back({"1", std::to_string(unit), std::to_string(c), "80"});
  auto chart = chart_of_reply<app::performance_chart_class>(reply_of(items));
  auto page = page_of(*chart, "1_1");
  const double rest = page->y();
  // The pointer goes down in the middle of the screen's width and 50 below the page's top, so that
  // it lands on the page.
  const auto start = chart->local_to_global({app::main::stage_fullScreenWidth / 2, rest + 50});
  stage->pointer_down(start.x, start.y);
  // 5000 is meant to be far beyond the page's length, so the page stops at its own limit and not
  // where the pointer stops.
  stage->pointer_move(start.x, start.y - 5000);
  stage->pointer_up(start.x, start.y - 5000);
  EXPECT_LT(page->y(), rest);
  const auto last = page->get_child_by_name("unit_5");
  // Dragged its farthest, the last row's top reaches the visible area's top.
  EXPECT_NEAR(page->y() + last->y(), rest, 1e-6);
  // The pointer was released above, so a further move must leave the page where it is.
  const double dragged = page->y();
  stage->pointer_move(start.x, start.y + 5000);
  EXPECT_DOUBLE_EQ(page->y(), dragged);
}

}  // namespace
}  // namespace app_test
