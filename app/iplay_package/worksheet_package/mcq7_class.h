#pragma once
// "mcq7" in a live quiz: the heard sentence with its speaker and the answer's sound.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq7_class.h"

namespace app::iplay {

class mcq7_class : public classroom_worksheet<app::mcq7_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
