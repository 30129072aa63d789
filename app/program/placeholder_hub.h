#pragma once
// What the app shows until the hub and its screens stand: the app's colours and its name, centred.

#include "runtime/display/container.h"

namespace app {

class placeholder_hub : public rt::Container {
 public:
  placeholder_hub(double width, double height);
};

}  // namespace app
