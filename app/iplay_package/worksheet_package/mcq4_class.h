#pragma once
// "mcq4" in a live quiz: the sentence under the question's picture.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/mcq4_class.h"

namespace app::iplay {

class mcq4_class : public classroom_worksheet<app::mcq4_class> {
 public:
  using classroom_worksheet::classroom_worksheet;
};

}  // namespace app::iplay
