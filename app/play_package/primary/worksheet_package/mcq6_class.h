#pragma once
// "mcq6": the heard sentence: its sound is the page's prompt and the speaker's.

#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"

namespace app {

class mcq6_class : public fill_blank_worksheet_class {
 public:
  explicit mcq6_class(int id_) : fill_blank_worksheet_class(id_, "mcq6") {}
};

}  // namespace app
