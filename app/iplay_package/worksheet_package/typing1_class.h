#pragma once
// "typing1" in a live quiz: the full loading overlay stands before anything is built, and reading the quiz
// sets the pages up at once and takes it off.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/typing1_class.h"

namespace app::iplay {

class typing1_class : public classroom_worksheet<app::typing1_class> {
 public:
  using classroom_worksheet::classroom_worksheet;

 protected:
  void begin_loading_function() override;
};

}  // namespace app::iplay
