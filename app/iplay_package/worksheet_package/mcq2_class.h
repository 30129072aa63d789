#pragma once
// "mcq2" in a live quiz: the sentence and its blank.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq2_class.h"

namespace app::iplay {

class mcq2_class : public classroom_worksheet<app::mcq2_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
