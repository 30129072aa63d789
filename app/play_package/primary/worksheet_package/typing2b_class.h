#pragma once
// "typing2b": the sentence under the question's picture, and the answer's recording after the reveal and,
// in a live quiz, with the reward.

#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"

namespace app {

class typing2b_class : public typing_media_worksheet_class {
 public:
  explicit typing2b_class(int id_) : typing_media_worksheet_class(id_, "typing2b") {}
};

}  // namespace app
