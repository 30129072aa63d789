#pragma once
// The classroom form of a typing kind with media: no overlay stands before the background; the stored
// reply is read at once and, only while that has its media loading, the loading overlay rises from 0 and
// the queue fills it. A reply that raised a note, or set up its pages at once, is left uncovered.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/main.h"
#include "app/misc_package/statics.h"

namespace app::iplay {

template <class solo_kind>
class classroom_media_worksheet : public classroom_worksheet<solo_kind> {
 public:
  using classroom_worksheet<solo_kind>::classroom_worksheet;

 protected:
  void begin_loading_function() override {}

  void request_quiz_function() override {
    classroom_worksheet<solo_kind>::request_quiz_function();
    if (this->media_loading_function() && main::instance)
      main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  }
};

}  // namespace app::iplay
