#pragma once
// A chart that shows nothing yet: it asks for its reply like every chart, and on the reply stops the
// loading overlay and asks the side menu to fit it.

#include <string>

#include "app/networking_package/score_chart_interface.h"
#include "runtime/display/container.h"

namespace app {

class least_score_chart_class : public rt::Container, public score_chart_interface {
 public:
  // `level`: "lower" or "upper"; `request_mode` and `category_id`: what the web-server client asks for.
  least_score_chart_class(std::string level, std::string request_mode, int category_id);

  void process_recieved_data_function(const xml_document_ptr& document) override;

  const std::string level_var;

 private:
  const std::string request_mode_var;
  const int category_id_var;
};

}  // namespace app
