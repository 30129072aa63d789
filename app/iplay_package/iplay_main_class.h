#pragma once
// The classroom screen, in its least form until the classroom mode exists: a screen over the usable screen.

#include <memory>
#include <string>

#include "runtime/display/container.h"

namespace app {

class iplay_main_class : public rt::Container {
 public:
  iplay_main_class();
};

}  // namespace app
