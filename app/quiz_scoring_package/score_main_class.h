#pragma once
// The scores side menu, in the least form the bookshelf relies on: its art slides in from the right edge over
// the book area and back. Its performance, category and book buttons open their charts in the chart area;
// its other buttons stay inert. It holds the chart it shows, the one that the web-server client's chart
// replies reach.

#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class score_chart_interface;

class score_main_class : public rt::Container {
 public:
  // `chart_left`: the left edge of the chart area; `bar_height_`: the bookshelf's top bar; `art_class`: the
  // side-menu art.
  score_main_class(double chart_left, double bar_height_, std::string art_class);

  // "fly_in" or "fly_out", over 0.3 s; the parent bookshelf's `fly_toggle_var` follows.
  void fly_function(const std::string& slide);
  void external_score_set_function();
  // Puts the art just off the right edge at once.
  void external_score_close_function();
  void close_side_score_function();
  void get_level_function(const std::string& level);
  void get_sem_function(const std::string& semester);
  // Fits the open chart into the chart area; each chart asks for it once built from its reply.
  void resize_score_info_var_function();

  // The level word of the bookshelf's shown shelf.
  std::string category_level_var;
  std::shared_ptr<rt::Clip> art_var;
  std::shared_ptr<score_chart_interface> chart_var;

 private:
  void build();
  double parked_x() const;
  double slid_in_x() const;
  void wire_chart_button(const std::string& button, const std::string& mode);
  void open_chart(const std::string& mode);
  void clear_chart();

  const double start_x_var;
  const double bar_height_var;
  const std::string art_class_var;
};

}  // namespace app
