#pragma once
// "mcq2": the sentence alone with its blank and word options.

#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"

namespace app {

class mcq2_class : public fill_blank_worksheet_class {
 public:
  explicit mcq2_class(int id_) : fill_blank_worksheet_class(id_, "mcq2") {}
};

}  // namespace app
