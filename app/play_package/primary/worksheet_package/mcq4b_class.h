#pragma once
// "mcq4b": the sentence under the question's picture, and the answer's sound after a right pick and after
// the reveal.

#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"

namespace app {

class mcq4b_class : public fill_blank_worksheet_class {
 public:
  explicit mcq4b_class(int id_) : fill_blank_worksheet_class(id_, "mcq4b") {}
};

}  // namespace app
