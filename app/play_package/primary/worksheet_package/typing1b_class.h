#pragma once
// "typing1b": the sentence alone, and the answer's recording after the reveal and, in a live quiz, with the
// reward.

#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"

namespace app {

class typing1b_class : public typing_media_worksheet_class {
 public:
  explicit typing1b_class(int id_) : typing_media_worksheet_class(id_, "typing1b") {}
};

}  // namespace app
