#pragma once
// "mcq5" in a live quiz: the spoken question with its speaker and its pictures.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq5_class.h"

namespace app::iplay {

class mcq5_class : public classroom_worksheet<app::mcq5_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
