// The bar graph: the value scale of its bars, the slots of category mode with their empty slot between
// levels and the strip that drags within its window, the shared axis of book mode, and the note of an empty
// list.

#include <gtest/gtest.h>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/draw_bar_graph_class.h"
#include "runtime/display/text_field.h"
#include "tests/app/charts/charts_fixture.h"

namespace app_test {
namespace {

// Graphs here are built straight from records and put on the stage, so a test chooses the units,
// scores and mode without a server reply or a chart around them.
class bar_graph : public charts_fixture {
 protected:
  static constexpr double top_part = 100;

  // Builds one record per unit and score pair. The category name is "C" plus the unit, so unit 8
  // is labelled "C8", and no level is set, which leaves the graph to tell a new level from the
  // units. The graph goes on the stage so that pointer events can reach it.
  std::shared_ptr<app::draw_bar_graph_class> graph_of(
      const std::vector<std::pair<std::string, std::string>>& units, const std::string& type) {
    app::record_list data;
    for (const auto& [unit, score] : units)
      data.push_back(
          std::make_shared<app::record>(app::record{{app::statics::QUIZ_UNIT_STATICS, unit},
                                                    {app::statics::QUIZ_SCORE_STATICS, score},
                                                    {app::statics::QUIZ_CATEGORY_STATICS, "C" + unit},
                                                    {app::statics::QUIZ_MENUINDEX_STATICS, unit}}));
    auto graph = std::make_shared<app::draw_bar_graph_class>(top_part, data, type, "lower");
    stage->add_child(graph);
    return graph;
  }

  // Bars are numbered from 0 in record order. Category mode puts them in the scroll container;
  // book mode has none, and there they are children of the graph itself.
  static std::shared_ptr<rt::DisplayObject> bar(const app::draw_bar_graph_class& graph, int i) {
    const rt::Container& holder =
        graph.scroll_container_var ? *graph.scroll_container_var : static_cast<const rt::Container&>(graph);
    return holder.get_child_by_name("bar_" + std::to_string(i));
  }

  // Needs a graph with records, as an empty one has no axis line.
  static rt::Rect axis(const app::draw_bar_graph_class& graph) {
    return graph.y_axis_line_var->bounds_in(&graph);
  }
  static double line() { return app::main::stage_fullScreenWidth / 400; }
  // Ten slots fill the width that remains after ten gaps, which is also the length book mode
  // shares among its bars.
  static double slot() { return (app::main::stage_fullScreenWidth - 10 * app::statics::app_gap) / 10; }
};

// Scores are cut to their whole part and held between 0 and 100: 55.9 draws like 55 and 150 like
// 100, while 0, -1 and the unreadable "x" get a bar of no height.
TEST_F(bar_graph, AScoresBarRisesByItsWholePartWithinZeroToAHundred) {
  auto graph =
      graph_of({{"1", "100"}, {"2", "0"}, {"3", "-1"}, {"4", "55.9"}, {"5", "55"}, {"6", "150"}, {"7", "x"}},
               app::statics::SCORE_CATEGORY_STATIC);
  const auto y_axis = axis(*graph);
  const auto hundred = bar(*graph, 0)->bounds_in(graph.get());
  // Both ends of the full bar sit one line above the ends of the axis, so a score of 100 is
  // exactly as tall as the axis.
  EXPECT_NEAR(hundred.top(), y_axis.top() - line(), 1e-6);
  EXPECT_NEAR(hundred.bottom(), y_axis.bottom() - line(), 1e-6);
  for (int none : {1, 2, 6}) EXPECT_NEAR(bar(*graph, none)->height(), 0, 1e-6) << none;
  EXPECT_NEAR(bar(*graph, 3)->height(), bar(*graph, 4)->height(), 1e-6);
  EXPECT_NEAR(bar(*graph, 5)->height(), hundred.height, 1e-6);
  EXPECT_TRUE(stage->input_enabled());
}

// A level ends where the unit number falls. Units 1, 2, 1, 3, 4, 2 make three levels, and the step
// from 1 to 3 leaves no empty slot because the number still rises.
TEST_F(bar_graph, CategoryModeLeavesAnEmptySlotBeforeEachNewLevel) {
  auto graph = graph_of({{"1", "50"}, {"2", "50"}, {"1", "50"}, {"3", "50"}, {"4", "50"}, {"2", "50"}},
                        app::statics::SCORE_CATEGORY_STATIC);
  const double start = axis(*graph).left();
  std::vector<double> slots;
  for (int i = 0; i < 6; ++i)
    slots.push_back((bar(*graph, i)->bounds_in(graph.get()).centre().x - start) / slot());
  // Centres in slots from the axis: slot 0 stays empty, bars fill 1 and 2, slot 3 is empty, bars
  // fill 4 to 6, slot 7 is empty and the last bar stands in 8.
  const std::vector<double> expected{1.5, 2.5, 4.5, 5.5, 6.5, 8.5};
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_NEAR(slots[i], expected[i], 1e-6) << i;
  EXPECT_NEAR(bar(*graph, 0)->width(), slot(), 1e-6);
}

TEST_F(bar_graph, ALongCategoryStripDragsLeftWithinItsRange) {
  std::vector<std::pair<std::string, std::string>> units;
  for (int level = 0; level < 3; ++level)
    for (int unit = 1; unit <= 10; ++unit) units.push_back({std::to_string(unit), "70"});
  auto graph = graph_of(units, app::statics::SCORE_CATEGORY_STATIC);
  auto& strip = *graph->scroll_container_var;
  EXPECT_GT(graph->scroll_amount_var, 0);
  // Measured on the stage before the drag, since pointer positions are stage coordinates and the
  // bar moves with the strip.
  const auto first = bar(*graph, 0)->bounds_in(nullptr);
  const auto window = graph->mask_var->bounds_in(graph.get());
  EXPECT_NEAR(bar(*graph, 0)->bounds_in(graph.get()).left(), window.left(), 1e-6);
  stage->pointer_down(first.centre().x, first.bottom() - 1);
  // Far beyond the strip's range in both directions, so the strip must stop at its limits instead
  // of following the pointer.
  stage->pointer_move(first.centre().x - 100000, first.bottom() - 1);
  EXPECT_NEAR(strip.x(), -graph->scroll_amount_var, 1e-6);
  stage->pointer_move(first.centre().x + 100000, first.bottom() - 1);
  EXPECT_NEAR(strip.x(), 0, 1e-6);
  // Releasing away from the strip must still end the drag; otherwise the next move, 300 to the
  // left, would shift it from 0.
  stage->pointer_up(0, 0);
  stage->pointer_move(first.centre().x - 300, first.bottom() - 1);
  EXPECT_NEAR(strip.x(), 0, 1e-6);
}

TEST_F(bar_graph, BookModeBarsShareTheAxis) {
  const double length = app::main::stage_fullScreenWidth - 10 * app::statics::app_gap;
  auto one = graph_of({{"1", "60"}}, app::statics::SCORE_BOOK_STATIC);
  EXPECT_FALSE(one->scroll_container_var);
  EXPECT_NEAR(bar(*one, 0)->width(), length / 3, 1e-6);
  EXPECT_NEAR(bar(*one, 0)->bounds_in(one.get()).centre().x, axis(*one).left() + line() / 2 + length / 2,
              1e-6);
  std::vector<std::pair<std::string, std::string>> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back({std::to_string(i), "60"});
  auto many = graph_of(eight, app::statics::SCORE_BOOK_STATIC);
  // Eight bars of 9/88 take 9/11 of the axis together and leave 2/11 free. They stand side by side
  // without a gap, as the next check shows.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(bar(*many, i)->width(), length * 9 / 88, 1e-6) << i;
  EXPECT_NEAR(bar(*many, 1)->bounds_in(many.get()).left(), bar(*many, 0)->bounds_in(many.get()).right(),
              1e-6);
  EXPECT_EQ(text_of(*many, "label_7"), "C8");
}

TEST_F(bar_graph, AnEmptyListShowsTheNoteAndStopsTheOverlay) {
  // The overlay is put up first, as when a chart waits for its reply, so the graph has to end it
  // even with nothing to draw.
  hub->show_progress_function(app::statics::PROGRESS_TYPE_LOAD);
  auto graph = graph_of({}, app::statics::SCORE_CATEGORY_STATIC);
  auto note = graph->get_child_as<rt::TextField>("note_var");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), "No acitvity is done under this unit yet.");
  EXPECT_NEAR(note->y() + note->height(), app::main::stage_fullScreenHeight / 2, 1e-6);
  EXPECT_FALSE(graph->y_axis_line_var);
  EXPECT_TRUE(stage->input_enabled());
}

}  // namespace
}  // namespace app_test
