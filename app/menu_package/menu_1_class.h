#pragma once
// The book hub, in its least form until the book activities exist: a screen of its own over the bookshelf.

#include <memory>
#include <string>

#include "runtime/display/container.h"

namespace app {

class menu_1_class : public rt::Container {
 public:
  menu_1_class();
};

}  // namespace app
