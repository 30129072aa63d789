#pragma once
// The saving overlay: the veiled screen with the recorder's saving bar.

#include "app/misc_package/progress_overlay.h"

namespace app {

class saving : public progress_overlay {
 public:
  saving() : progress_overlay("recorder_loading_linkage") {}
};

}  // namespace app
