#pragma once
// What the web-server client asks of a score chart (the game score list, the category, book and performance
// charts): to take its reply, already parsed.

#include "app/misc_package/record.h"

namespace app {

class score_chart_interface {
 public:
  virtual ~score_chart_interface() = default;
  // Builds the chart from the reply document.
  virtual void process_recieved_data_function(const xml_document_ptr& document) = 0;
};

}  // namespace app
