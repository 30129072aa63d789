#include "app/iplay_package/worksheet_package/closepassage_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"

namespace app::iplay {

void closepassage_class::request_quiz_function() {
  classroom_worksheet::request_quiz_function();
  // After a note, or for a quiz without passages, there is nothing to wait for.
  if (!question_xml_var || question_xml_var->questions.empty()) return;
  classroom_screen_calls::show_item_count(item_count_function());
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
}

}  // namespace app::iplay
