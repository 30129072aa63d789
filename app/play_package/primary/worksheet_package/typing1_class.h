#pragma once
// "typing1": the sentence alone; the child types the word of its blank.

#include "app/play_package/primary/worksheet_package/typing_worksheet_class.h"

namespace app {

class typing1_class : public typing_worksheet_class {
 public:
  explicit typing1_class(int id_) : typing_worksheet_class(id_) { set_name("typing1_class"); }
};

}  // namespace app
