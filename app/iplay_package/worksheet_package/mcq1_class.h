#pragma once
// "mcq1" in a live quiz: the picture and its words.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq1_class.h"

namespace app::iplay {

class mcq1_class : public classroom_worksheet<app::mcq1_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
