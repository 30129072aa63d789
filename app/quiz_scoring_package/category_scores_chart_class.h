#pragma once
// What the performance, category and book charts share: made for a shelf ("lower" or "upper") behind the
// loading overlay, each asks for the percentages of that shelf once it is on the display and builds itself
// from the one reply that the web-server client hands it; the scores side menu, its parent, then fits it
// into the chart area.

#include <memory>
#include <string>

#include "app/misc_package/record.h"
#include "app/networking_package/score_chart_interface.h"
#include "runtime/display/container.h"

namespace app {

class category_scores_chart_class : public rt::Container, public score_chart_interface {
 public:
  void process_recieved_data_function(const xml_document_ptr& document) final;
  // A chart's extent is its frame, the usable screen, whatever its pages and strips hold beyond their
  // windows.
  rt::Rect local_bounds() const override;

  const std::string level_var;
  // The reply, changed in place as the chart drops what it does not show.
  xml_document_ptr xml_var;

 protected:
  // `chart_mode` and `category_id` are what the web-server client sends for this chart.
  category_scores_chart_class(std::string level, std::string chart_mode, int category_id);

  virtual void build_from_reply_function() = 0;
  virtual void tear_down_function() {}
  // Asks the side menu that holds the chart to fit it into the chart area.
  void resize_in_side_menu_function();
  static double screen_width();
  static double screen_height();

 private:
  void send_request_function();

  const std::string chart_mode_var;
  const int category_id_var;
};

}  // namespace app
