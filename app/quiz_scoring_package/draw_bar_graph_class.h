#pragma once
// A percentage bar graph drawn in code for the category and book charts. In category mode each bar is one
// unit's score, level after level with an empty slot between levels and the unit's book icon beneath, on a
// strip dragged sideways inside a window; in book mode each bar is one category's score of a book, all bars
// fitting the axis. Drawn once when added to the display; it stops the loading overlay in every case.

#include <memory>
#include <optional>
#include <string>

#include "app/misc_package/record.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/display/text_format.h"

namespace app {

class draw_bar_graph_class : public rt::Container {
 public:
  static constexpr std::uint32_t axis_color_var = 0x000000;
  static constexpr double line_thickness_dividen_var = 400;
  static constexpr int max_bar_var = 8;
  static inline const std::string font_1_var = "Andika";
  static inline const std::string empty_note = "No acitvity is done under this unit yet.";

  // `top_part`: the chart's top-part height; `graph_type`: "scorecategory" or "scorebook"; `icon_level`:
  // "lower" or "upper", the shelf whose book icons stand under the category bars.
  draw_bar_graph_class(double top_part, record_list data, std::string graph_type, std::string icon_level);

  // A score's bar height as a share of the scale: its whole part within 0 to 100.
  static double bar_value_function(const std::string& score);

  const double top_part_var;
  const record_list data_var;
  const std::string graph_type_var;
  double manual_y_var = 0;
  double y_length_var = 0;
  std::shared_ptr<rt::Shape> y_axis_line_var;
  std::shared_ptr<rt::Shape> x_axis_line_var;
  std::shared_ptr<rt::Container> scroll_container_var;
  std::shared_ptr<rt::Shape> mask_var;
  double scroll_amount_var = 0;

 private:
  void build();
  std::shared_ptr<rt::TextField> text_of(const std::string& shown, bool large) const;
  std::shared_ptr<rt::TextField> text_of(const std::string& shown, const rt::TextFormat& format) const;
  // A small-format text whose top is at `top`, set smaller when it would run off the screen's bottom.
  std::shared_ptr<rt::TextField> label_above_screen_bottom(const std::string& shown, double top) const;
  std::shared_ptr<rt::Shape> block(double x, double y, double width, double height, double alpha = 1) const;
  void init_y_axis_function();
  void init_x_axis_function();
  void draw_catagory_bars_function();
  void draw_books_bars_function();
  std::shared_ptr<rt::Clip> bar_of(std::size_t index, double x, double width, double value) const;
  void start_strip_drag();
  void stop_strip_drag();
  double axis_left() const;
  double axis_bottom() const;
  double axis_length() const;

  const std::string icon_level_var;
  rt::TextFormat textDesign3_var;
  rt::TextFormat textDesign9_var;
  double line_var = 0;
  std::optional<rt::EventDispatcher::ListenerId> release_listener_var;
};

}  // namespace app
