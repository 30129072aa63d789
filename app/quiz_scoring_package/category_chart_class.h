#pragma once
// The category chart: a tab per activity category of the shelf, and the chosen category's percentages on
// the bar graph, unit after unit and level after level, each with its book icon.

#include <memory>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/graphed_scores_chart_class.h"
#include "runtime/display/clip.h"

namespace app {

class category_chart_class : public graphed_scores_chart_class {
 public:
  static constexpr double top_share = 0.125;

  // `level`: "lower" or "upper".
  explicit category_chart_class(std::string level);

  // Shows the graph of the category tab at `position`.
  void draw_graph_function(std::size_t position);

  std::vector<std::shared_ptr<rt::Clip>> category_buttons_array_var;
  std::vector<record_list> category_bag_array_var;

 private:
  void build_from_reply_function() override;
  void init_category_tabs_function(double divider_height);
  std::shared_ptr<rt::Clip> make_tab(std::size_t index, std::size_t count, double divider_height);
  void arrange_xml_function();
  void click_category_function(const rt::Clip& tapped);
};

}  // namespace app
