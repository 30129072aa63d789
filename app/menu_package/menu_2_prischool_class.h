#pragma once
// The worksheet list of the Play activity: a side panel with the book's icon and a back button, and one row
// per worksheet of the held book's unit (name, category, the child's score), from "primary_getAssessments.php".
// A list taller than the screen scrolls by dragging; a press released less than 4 px (vertically) from
// where it began is a tap on the row under it. A tapped row asks the host to open its worksheet.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/net/web_outcome.h"

namespace app {

class menu_2_prischool_class : public rt::Container {
 public:
  // Less than this many pixels between press and release, vertically, is a tap.
  static constexpr double tap_slop = 4;

  menu_2_prischool_class();

  std::shared_ptr<rt::Clip> icon_var;
  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> side_bar_var;
  xml_document_ptr xml_var;
  // The row records in reply order; their clips ("playbar") are the same-numbered entries of `row_clips_var`.
  record_list play_list_var;
  std::vector<std::shared_ptr<rt::Clip>> row_clips_var;
  std::shared_ptr<rt::Container> list_container_var;
  std::shared_ptr<rt::Shape> container_mask_var;
  double scroll_amount_var = 0;
  bool allow_drag_var = false;
  double mouse_down_y_var = 0;
  std::shared_ptr<rt::Clip> no_assessment_message_var;

 private:
  void init_this_function();
  void init_icon_function();
  void get_play_list_function();
  void process_xml_function(const rt::WebOutcome& outcome);
  void no_assessment_function();
  void arrange_xml_content_function();
  void display_list_function();
  void enable_scrolling_function();
  void press_list_function(double stage_y);
  void release_list_function(double stage_x, double stage_y);
  void stop_list_drag_function();
  void click_list_item_function(std::size_t row);
  void on_back_function();
  double side_panel_width() const;
  void remove_all_function();

  std::optional<rt::EventDispatcher::ListenerId> release_listener_var;
  bool gone_ = false;
};

}  // namespace app
