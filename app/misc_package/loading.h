#pragma once
// The loading overlay: the veiled screen with the loading bar.

#include "app/misc_package/progress_overlay.h"

namespace app {

class loading : public progress_overlay {
 public:
  loading() : progress_overlay("bar_loading_linkage") {}
};

}  // namespace app
