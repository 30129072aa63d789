#pragma once
// "mcq4b" in a live quiz: the sentence under the question's picture, with the answer's sound.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq4b_class.h"

namespace app::iplay {

class mcq4b_class : public classroom_worksheet<app::mcq4b_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
