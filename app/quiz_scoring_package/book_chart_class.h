#pragma once
// The book chart: a slider over the books of the shelf (one per level and unit) with the chosen book's icon
// beside it, and the chosen book's percentage in every category on the bar graph. A tap on the slider's
// base jumps to a book; the pointer slides over them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/graphed_scores_chart_class.h"
#include "runtime/display/clip.h"
#include "runtime/display/event_dispatcher.h"

namespace app {

class book_chart_class : public graphed_scores_chart_class {
 public:
  static constexpr double top_share = 0.2;
  static constexpr double pointer_rest_delay = 1.3;
  static constexpr double pointer_rest_seconds = 1;

  // `level`: "lower" or "upper".
  explicit book_chart_class(std::string level);

  // Shows the graph of the book at `position`.
  void draw_graph_function(std::size_t position);
  // The text the pointer shows for a book: its title, or its level and unit when it has none.
  static std::string book_label_function(const record& first);

  std::vector<record_list> book_bag_array_var;
  std::shared_ptr<rt::Clip> base_var;
  std::shared_ptr<rt::Clip> pointer_var;
  std::shared_ptr<rt::Clip> icon_var;
  double slide_amount_var = 0;
  bool allow_slide_var = false;

 private:
  void build_from_reply_function() override;
  void tear_down_function() override;
  void arrange_xml_function();
  void init_slider_function();
  void show_tags();
  void add_icon();
  std::size_t book_at(double x) const;
  void choose_book(double x);
  void on_jump_function(double stage_x);
  void on_sliding_function();
  void end_slide();
  double local_x(double stage_x) const;

  std::vector<rt::EventDispatcher::ListenerId> stage_listeners_var;
  // The book whose graph is on show.
  std::optional<std::size_t> shown_book_var;
};

}  // namespace app
