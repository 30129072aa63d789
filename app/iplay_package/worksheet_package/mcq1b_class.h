#pragma once
// "mcq1b" in a live quiz: the picture, its words and its sound.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq1b_class.h"

namespace app::iplay {

class mcq1b_class : public classroom_worksheet<app::mcq1b_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
