#pragma once
// "mcq7": the heard sentence with its speaker, and the answer's own sound after a right pick and after the
// reveal.

#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"

namespace app {

class mcq7_class : public fill_blank_worksheet_class {
 public:
  explicit mcq7_class(int id_) : fill_blank_worksheet_class(id_, "mcq7") {}
};

}  // namespace app
