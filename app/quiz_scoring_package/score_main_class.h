#pragma once
// The scores side menu: a panel of buttons that slides in from the right edge of the bookshelf, below its top
// bar. Its buttons open the game score list and the performance, category and book charts in the one chart
// slot `score_info_var` (the chart that the web-server client hands every chart reply to), the classroom
// screen and the switch-user panel, or go home to the plain bookshelf. While the web server cannot be
// reached a shield covers the buttons; a tap on it checks again.

#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class menu_0_class;
class score_chart_interface;

class score_main_class : public rt::Container {
 public:
  // `start_x`: the left edge of the chart area (the bookshelf's side column ends there); `bar_height`: the
  // bookshelf's top bar; `side_class`: the panel art.
  score_main_class(double start_x, double bar_height, std::string side_class);

  // "fly_in" or "fly_out", over 0.3 s; the parent bookshelf's `fly_toggle_var` follows. Sliding in checks
  // whether the web server can be reached.
  void fly_function(const std::string& mode);
  // Home: no chart, no chart background, the panel out, the top bar's items and every tab shown again.
  void close_side_score_function();
  // After a tab change while the scores button shows: the open chart is made anew for the new shelf.
  void external_score_set_function();
  // After a tab change that hides the scores button: no chart, and the panel out at once.
  void external_score_close_function();
  // Fits the open chart into the chart area; each chart asks for it once it has built itself.
  void resize_score_info_var_function();
  // The bookshelf's performance level and semester buttons: that level or semester on the performance chart.
  void get_level_function(const std::string& name);
  void get_sem_function(const std::string& name);

  // The open chart, or none.
  std::shared_ptr<score_chart_interface> score_info_var;
  // The shelf the charts are made for: the bookshelf writes "lowerP" or "upperP"; making a chart leaves
  // "lower" or "upper".
  std::string category_level_var;
  // The sliding panel.
  std::shared_ptr<rt::Clip> side_menu_var;

 private:
  void build();
  void wire_button(const std::string& name, const std::string& label, void (score_main_class::*tap)());
  void on_quiz_score_tap();
  void on_performance_tap();
  void on_category_tap();
  void on_book_tap();
  void on_iplay_tap();
  void on_switch_user_tap();
  void on_shield_tap();
  // A chart button: the overlay, the old chart gone, the background under the chart area, the panel out,
  // and 0.4 s later the chart of `mode`.
  void open_chart(const std::string& mode);
  void init_score_info_function(const std::string& mode);
  void clear_score_infor_var_function();
  void remove_background();
  void check_reachability();
  void allow_play_function(bool reachable);
  menu_0_class* bookshelf() const;
  std::shared_ptr<rt::DisplayObject> chart_object() const;
  double parked_x() const;

  const double start_x_var;
  const double bar_height_var;
  const std::string side_menu_class;
  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> btn_shield_var;
  // The mode of the open chart's button, so that a tab change remakes the same kind.
  std::string score_mode_var;
};

}  // namespace app
