#pragma once
// "typing3" in a live quiz: the listen button and the question's recording.

#include "app/iplay_package/worksheet_package/classroom_media_worksheet.h"
#include "app/play_package/primary/worksheet_package/typing3_class.h"

namespace app::iplay {

class typing3_class : public classroom_media_worksheet<app::typing3_class> {
 public:
  using classroom_media_worksheet::classroom_media_worksheet;
};

}  // namespace app::iplay
