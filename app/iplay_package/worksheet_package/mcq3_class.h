#pragma once
// "mcq3" in a live quiz: the written question and its pictures.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq3_class.h"

namespace app::iplay {

class mcq3_class : public classroom_worksheet<app::mcq3_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
