#pragma once
// "mcq6" in a live quiz: the heard sentence with its speaker.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq6_class.h"

namespace app::iplay {

class mcq6_class : public classroom_worksheet<app::mcq6_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
