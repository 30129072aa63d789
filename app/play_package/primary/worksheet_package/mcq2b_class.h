#pragma once
// "mcq2b": the sentence alone, and the answer's sound after a right pick and after the reveal.

#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"

namespace app {

class mcq2b_class : public fill_blank_worksheet_class {
 public:
  explicit mcq2b_class(int id_) : fill_blank_worksheet_class(id_, "mcq2b") {}
};

}  // namespace app
