// The category and book charts: the tabs and lists of the category chart, the books, slider and tags of the
// book chart, the graphs they show, and the note that takes their place when the reply leaves nothing.

#include <gtest/gtest.h>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/book_chart_class.h"
#include "app/quiz_scoring_package/category_chart_class.h"
#include "app/quiz_scoring_package/draw_bar_graph_class.h"
#include "app/quiz_scoring_package/performance_chart_class.h"
#include "runtime/display/text_field.h"
#include "tests/app/charts/charts_fixture.h"

namespace app_test {
namespace {

using strings = std::vector<std::string>;

// The helpers turn a chart's state into plain strings, so that a test compares a whole row of tabs
// or a whole graph at once and a failure prints what was there.
class category_and_book_charts : public charts_fixture {
 protected:
  // Lists the tabs in child order. A tab is recognised by its three frames: frame 3 is the
  // heading, frame 1 the chosen tab, marked with "*", and the remaining frame a tab that can be
  // chosen. Another child clip with three frames would be listed too.
  static strings tabs_of(const app::category_chart_class& chart) {
    strings tabs;
    for (const auto& child : chart.children()) {
      auto tab = std::dynamic_pointer_cast<rt::Clip>(child);
      if (!tab || tab->total_frames() != 3) continue;
      if (tab->current_frame() == 3) {
        tabs.push_back("heading");
      } else {
        tabs.push_back(text_of(*tab, "labling_text_var") + (tab->current_frame() == 1 ? "*" : ""));
      }
    }
    return tabs;
  }

  // "level-unit:score" of each record the graph shows.
  static strings graphed(const app::graphed_scores_chart_class& chart) {
    // Reads the records given to the graph, not its bars, so an entry with score -1 is seen
    // although its bar has no height. The chart must already have a graph.
    strings shown;
    for (const auto& entry : chart.graph_var->data_var)
      shown.push_back(entry->text(app::statics::QUIZ_LEVEL_STATICS) + "-" +
                      entry->text(app::statics::QUIZ_UNIT_STATICS) + ":" +
                      entry->text(app::statics::QUIZ_SCORE_STATICS));
    return shown;
  }

  // The note belongs to the graph, so a chart without a graph counts as showing none.
  static bool shows_note(const app::graphed_scores_chart_class& chart) {
    auto note = chart.graph_var ? chart.graph_var->get_child_as<rt::TextField>("note_var") : nullptr;
    return note && note->text() == "No acitvity is done under this unit yet.";
  }

  // An invisible tag gives "hidden" whatever text it holds. The base and the named field must
  // exist.
  static std::string tag(const app::book_chart_class& chart, const std::string& name) {
    auto field = chart.base_var->get_child_as<rt::TextField>(name);
    return field->visible() ? field->text() : "hidden";
  }
};

// The expected scores come from the demo school's data for this pupil. An entry scored -1 stays in
// the list, so it keeps its place in the graph.
TEST_F(category_and_book_charts, PupilOnesCategoryChartHasATabPerCategoryAndGraphsTheFirst) {
  auto chart = open_chart<app::category_chart_class>("btn_category_chart");
  ASSERT_TRUE(chart);
  EXPECT_EQ(tabs_of(*chart), (strings{"heading", "Vocabulary*", "Grammar", "Reading", "Speaking"}));
  const auto vocabulary = graphed(*chart);
  ASSERT_FALSE(vocabulary.empty());
  EXPECT_EQ(vocabulary.front(), "0-1:49");
  EXPECT_NE(std::find(vocabulary.begin(), vocabulary.end(), "2-6:-1"), vocabulary.end());
  // The heading is not among the buttons, so index 1 is Grammar, the second category, though it is
  // the third tab in the row.
  tap(*chart->category_buttons_array_var[1]);
  EXPECT_EQ(tabs_of(*chart), (strings{"heading", "Vocabulary", "Grammar*", "Reading", "Speaking"}));
  EXPECT_EQ(graphed(*chart).front(), "0-1:100");
  EXPECT_EQ(chart->graph_var->graph_type_var, app::statics::SCORE_CATEGORY_STATIC);
  EXPECT_TRUE(stage->input_enabled());
}

// Category 99 is the hidden one. Its records stand first and fourth among the items and its name
// between the two others, so dropping it must not depend on its being last.
TEST_F(category_and_book_charts, TheHiddenCategoryIsDroppedWhereverItStands) {
  auto chart = chart_of_reply<app::category_chart_class>(reply_of({{"1", "1", "99", "5"},
                                                                   {"1", "1", "1", "80"},
                                                                   {"1", "2", "2", "70"},
                                                                   {"1", "2", "99", "5"},
                                                                   {"1", "3", "1", "60"}},
                                                                  {{"1", "A"}, {"99", "Notes"}, {"2", "B"}}));
  EXPECT_EQ(tabs_of(*chart), (strings{"heading", "A*", "B"}));
  EXPECT_EQ(graphed(*chart), (strings{"1-1:80", "1-3:60"}));
  // B follows A directly at index 1 and holds its single record, unit 2; the hidden category
  // leaves no empty bag between them.
  EXPECT_EQ(chart->category_bag_array_var.at(1).size(), 1u);
}

// With no category left the heading goes as well, so the row of tabs is empty and not a heading
// alone.
TEST_F(category_and_book_charts, ACategoryChartOfOnlyTheHiddenCategoryShowsTheNote) {
  auto chart =
      chart_of_reply<app::category_chart_class>(reply_of({{"1", "1", "99", "80"}}, {{"99", "Notes"}}));
  EXPECT_TRUE(chart->category_buttons_array_var.empty());
  EXPECT_EQ(tabs_of(*chart), strings{});
  EXPECT_TRUE(shows_note(*chart));
  EXPECT_TRUE(stage->input_enabled());
}

// A book is one level and unit, so the two items of 6-1, in different categories, share a book and
// four items make three books. Book 6-1 is given no title, which brings out the fallback label
// "Level 6 Unit 1".
TEST_F(category_and_book_charts, TheBookChartSlidesOverEveryBookOfTheShelf) {
  auto chart = chart_of_reply<app::book_chart_class>(
      reply_of({{"4", "1", "1", "100"}, {"5", "1", "1", "66"}, {"6", "1", "1", "33"}, {"6", "1", "2", "100"}},
               {{"1", "Vocabulary"}, {"2", "Grammar"}}, {{"4-1", "The Lamp"}, {"5-1", "The Isle"}}),
      "upper");
  ASSERT_EQ(chart->book_bag_array_var.size(), 3u);
  EXPECT_EQ(tag(*chart, "first_tag_var"), "1");
  EXPECT_EQ(tag(*chart, "middle_tag_var"), "2");
  EXPECT_EQ(tag(*chart, "end_tag_var"), "3");
  EXPECT_EQ(graphed(*chart), (strings{"4-1:100"}));
  const auto base = chart->base_var->bounds_in(nullptr);
  // The middle of the base's bar, above its tags.
  const double bar_middle = base.top() + base.height / 4;
  // A press without movement, just inside the right end, already picks the last book.
  press_and_release({base.right() - 3, bar_middle}, {base.right() - 3, bar_middle});
  EXPECT_EQ(graphed(*chart), (strings{"6-1:33", "6-1:100"}));
  auto label = chart->pointer_var->get_child_as<rt::Clip>("label_var");
  EXPECT_EQ(text_of(*label, "index_var"), "Level 6 Unit 1");
  EXPECT_EQ(chart->pointer_var->current_frame(), 2);
  // After a plain press the label outlasts the release for a while; 2.4 seconds later the pointer
  // is back on its first frame.
  loop->advance(2.4);
  EXPECT_EQ(chart->pointer_var->current_frame(), 1);
  // Each category of the book is a bar labelled with its name.
  EXPECT_EQ(text_of(*chart->graph_var, "label_1"), "Grammar");

  const auto pointer = chart->pointer_var->bounds_in(nullptr).centre();
  stage->pointer_down(pointer.x, pointer.y);
  // A drag past the left end holds at the first book.
  stage->pointer_move(base.x - 200, pointer.y);
  EXPECT_EQ(graphed(*chart), (strings{"4-1:100"}));
  // Looked up again because the pointer has been back on its first frame since the label was last
  // read.
  label = chart->pointer_var->get_child_as<rt::Clip>("label_var");
  EXPECT_EQ(text_of(*label, "index_var"), "The Lamp");
  stage->pointer_move(base.centre().x, pointer.y);
  EXPECT_EQ(graphed(*chart), (strings{"5-1:66"}));
  // The release lies 300 below the pointer and must still end the slide. Here the first frame
  // returns at once, without the wait that follows a press.
  stage->pointer_up(base.centre().x, pointer.y + 300);
  EXPECT_EQ(chart->pointer_var->current_frame(), 1);
  EXPECT_FALSE(chart->allow_slide_var);
}

// The number of books with the middle and end tags expected for it, where "hidden" stands for an
// invisible tag.
struct tags_case {
  int books;
  std::string middle, end;
};

class book_chart_tags : public category_and_book_charts, public testing::WithParamInterface<tags_case> {};

TEST_P(book_chart_tags, TheTagsCountTheBooks) {
  std::vector<item> items;
  // Units differ, so each item becomes a book of its own.
  for (int unit = 1; unit <= GetParam().books; ++unit)
    items.push_back({"1", std::to_string(unit), "1", "50"});
  auto chart = chart_of_reply<app::book_chart_class>(reply_of(items));
  EXPECT_EQ(tag(*chart, "first_tag_var"), "1");
  EXPECT_EQ(tag(*chart, "middle_tag_var"), GetParam().middle);
  EXPECT_EQ(tag(*chart, "end_tag_var"), GetParam().end);
}

// With 7 books the middle tag is (7 + 1) / 2 = 4. Two books have no middle one, and a single book
// needs just the first tag.
INSTANTIATE_TEST_SUITE_P(cases, book_chart_tags,
                         testing::Values(tags_case{7, "4", "7"}, tags_case{2, "hidden", "2"},
                                         tags_case{1, "hidden", "hidden"}));

// The one item belongs to the hidden category, so the reply is not empty but no book comes out of
// it, and neither the slider's base nor the book icon is made.
TEST_F(category_and_book_charts, ABookChartWithoutItemsShowsTheNoteAndNoSlider) {
  auto chart = chart_of_reply<app::book_chart_class>(reply_of({{"1", "1", "99", "80"}}));
  EXPECT_TRUE(chart->book_bag_array_var.empty());
  EXPECT_FALSE(chart->base_var);
  EXPECT_FALSE(chart->icon_var);
  EXPECT_TRUE(shows_note(*chart));
  EXPECT_TRUE(stage->input_enabled());
}

// The chart starts 4% below the top bar's height and fills the rest of the screen down to its
// bottom edge. As the height decides its size, the width is checked separately to stay on the
// screen.
TEST_F(category_and_book_charts, TheChartsAreFittedToTheChartAreasHeight) {
  auto chart = open_chart<app::book_chart_class>("btn_book_chart");
  ASSERT_TRUE(chart);
  const double top_bar = app::statics::bar_height - app::statics::app_gap;
  EXPECT_NEAR(chart->y(), 1.04 * top_bar, 1e-6);
  EXPECT_NEAR(chart->height(), app::main::stage_fullScreenHeight - 1.04 * top_bar, 1e-6);
  EXPECT_LE(chart->x() + chart->width(), app::main::stage_fullScreenWidth + 1e-6);
}

// Within the chart area, clear of the bookshelf's side column: the book icon with the base's left margin on
// its right, the pointer on the middle of its track, and each bar's label above the screen's bottom, on the
// book chart as on the category chart.
TEST_F(category_and_book_charts, TheBookChartsIconPointerAndLabelsStandWholeInTheChartArea) {
  auto chart = open_chart<app::book_chart_class>("btn_book_chart");
  ASSERT_TRUE(chart && chart->icon_var && chart->base_var && chart->pointer_var);
  const double width = app::main::stage_fullScreenWidth;
  EXPECT_NEAR(width - (chart->icon_var->x() + chart->icon_var->width()), chart->base_var->x(), 1e-6);
  EXPECT_GE(chart->icon_var->bounds_in(nullptr).x, chart->x());
  // The base's first child is its track, above the tags.
  const auto track = chart->base_var->child_at(0)->bounds_in(nullptr);
  const auto pointer = chart->pointer_var->bounds_in(nullptr);
  EXPECT_NEAR(pointer.centre().y, track.centre().y, 1e-6);

  for (std::size_t book = 0; book < chart->book_bag_array_var.size(); ++book) {
    // Draws each book directly, without the slider, because the number and length of the labels
    // can differ from book to book.
    chart->draw_graph_function(book);
    int labels = 0;
    for (const auto& child : chart->graph_var->children()) {
      if (!child->name().starts_with("label_")) continue;
      ++labels;
      auto label = std::dynamic_pointer_cast<rt::TextField>(child);
      ASSERT_TRUE(label);
      EXPECT_LE(label->local_to_global({0, label->text_height()}).y, double(stage->stage_height()) + 1e-6)
          << "book " << book << " " << text_of(*chart->graph_var, child->name());
    }
    // One label per record of the book. The count also keeps the loop above from passing without
    // having found a label.
    EXPECT_EQ(labels, int(chart->book_bag_array_var[book].size()));
  }
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// Repeats the charts for a pupil of the upper shelf, whose books are on levels 4 to 6.
class upper_shelf_charts : public category_and_book_charts {
 protected:
  // Read during SetUp, so the override decides which account the bookshelf is opened with.
  std::string user() const override { return "pupil2"; }
};

TEST_F(upper_shelf_charts, PupilTwosLevelSixScoresAreChartedByCategoryAndBookButNotForPerformance) {
  auto books = open_chart<app::book_chart_class>("btn_book_chart");
  ASSERT_TRUE(books);
  strings levels;
  // One level per book, taken from its first record, which relies on no bag being empty. Several
  // books share a level, hence the removal of duplicates before comparing.
  for (const auto& book : books->book_bag_array_var)
    levels.push_back(book.front()->text(app::statics::QUIZ_LEVEL_STATICS));
  app::main::remove_duplicate_function(levels);
  EXPECT_EQ(levels, (strings{"4", "5", "6"}));
  auto categories = open_chart<app::category_chart_class>("btn_category_chart");
  ASSERT_TRUE(categories);
  const auto vocabulary = graphed(*categories);
  // A level 6 unit with a score.
  EXPECT_TRUE(std::ranges::any_of(vocabulary, [](const std::string& entry) {
    return entry.starts_with("6-") && !entry.ends_with(":-1");
  }));
  auto performance = open_chart<app::performance_chart_class>("btn_performance_chart");
  ASSERT_TRUE(performance);
  strings buttons;
  // The performance chart's level buttons belong to the bookshelf, not to the chart. Level 6 has
  // none, although the two other charts have just shown its scores.
  for (const auto& button : bookshelf()->level_buttons_var)
    buttons.push_back(text_of(*button, "labling_text_var"));
  EXPECT_EQ(buttons, (strings{"Level 4", "Level 5"}));
}

}  // namespace
}  // namespace app_test
