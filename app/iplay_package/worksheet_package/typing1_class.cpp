/*
 * Raises the loading overlay for this kind, or does nothing without a main instance.
 */
#include "app/iplay_package/worksheet_package/typing1_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"

namespace app::iplay {

void typing1_class::begin_loading_function() {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
}

}  // namespace app::iplay
