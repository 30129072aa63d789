#pragma once
// "mcq1": the question's picture and up to four words; the child taps the word that fits.

#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"

namespace app {

class mcq1_class : public mcq_worksheet_class {
 public:
  explicit mcq1_class(int id_);

 protected:
  std::string page_class_function() const override;
  std::vector<media_item> question_media_function(int question) const override;
};

}  // namespace app
