#pragma once
// "mcq4": the sentence under the question's picture.

#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"

namespace app {

class mcq4_class : public fill_blank_worksheet_class {
 public:
  explicit mcq4_class(int id_) : fill_blank_worksheet_class(id_, "mcq4") {}
};

}  // namespace app
