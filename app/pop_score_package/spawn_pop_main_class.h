#pragma once
// The pop-score game, in its least form until the pop rewards exist: its area is the usable screen, less the bottom bar's height with `with_bar`.

#include <memory>
#include <string>

#include "runtime/display/container.h"

namespace app {

class spawn_pop_main_class : public rt::Container {
 public:
  explicit spawn_pop_main_class(bool with_bar) : with_bar_var(with_bar) {}

  const bool with_bar_var;
};

}  // namespace app
