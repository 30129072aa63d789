#pragma once
// "typing2b" in a live quiz: the picture, and the answer's recording with the reward and after the reveal.

#include "app/iplay_package/worksheet_package/classroom_media_worksheet.h"
#include "app/play_package/primary/worksheet_package/typing2b_class.h"

namespace app::iplay {

class typing2b_class : public classroom_media_worksheet<app::typing2b_class> {
 public:
  using classroom_media_worksheet::classroom_media_worksheet;
};

}  // namespace app::iplay
