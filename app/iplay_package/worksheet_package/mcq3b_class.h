#pragma once
// "mcq3b" in a live quiz: the written question, its pictures and the answer sound.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq3b_class.h"

namespace app::iplay {

class mcq3b_class : public classroom_worksheet<app::mcq3b_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
