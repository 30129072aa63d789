#pragma once
// "typing2" in a live quiz: the sentence under the question's picture.

#include "app/iplay_package/worksheet_package/classroom_media_worksheet.h"
#include "app/play_package/primary/worksheet_package/typing2_class.h"

namespace app::iplay {

class typing2_class : public classroom_media_worksheet<app::typing2_class> {
 public:
  using classroom_media_worksheet::classroom_media_worksheet;
};

}  // namespace app::iplay
