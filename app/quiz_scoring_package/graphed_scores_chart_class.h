#pragma once
// What the category and book charts share: a top part of their own height with a divider beneath it, the
// background, and one bar graph at a time below, made anew for every list of score records they show.

#include <memory>
#include <string>

#include "app/quiz_scoring_package/category_scores_chart_class.h"
#include "app/quiz_scoring_package/draw_bar_graph_class.h"

namespace app {

class graphed_scores_chart_class : public category_scores_chart_class {
 public:
  // Takes the shown graph off and drops it.
  void clear_graph_function();

  // The height of the top part, a share of the screen height.
  double top_part_var = 0;
  std::shared_ptr<draw_bar_graph_class> graph_var;

 protected:
  // `graph_type`: the bar graph's mode; `top_share`: the top part's share of the screen height.
  graphed_scores_chart_class(std::string level, std::string chart_mode, int category_id,
                             std::string graph_type, double top_share);

  // Shows a new graph of `list` in place of the shown one.
  void show_graph_function(const record_list& list);
  // The divider across the chart, its top `raised_by` of its own heights above the top part's bottom;
  // gives its height.
  double add_divider_function(double raised_by);
  void add_background_function();
  // A score record of an `itemdata`: its level, unit and score, and its book's menu frame when the shelf's
  // tab has the book.
  record_ptr unit_record_of(const pugi::xml_node& item) const;

 private:
  const std::string graph_type_var;
};

}  // namespace app
