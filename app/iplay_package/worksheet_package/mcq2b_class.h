#pragma once
// "mcq2b" in a live quiz: the sentence, its blank and the answer's sound.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq2b_class.h"

namespace app::iplay {

class mcq2b_class : public classroom_worksheet<app::mcq2b_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
