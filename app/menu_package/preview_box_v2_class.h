#pragma once
// The book preview box, in its least form until the bookshelf's lending exists: it knows the screen that asked for it.

#include <memory>
#include <string>

#include "runtime/display/container.h"

namespace app {

class preview_box_v2_class : public rt::Container {
 public:
  explicit preview_box_v2_class(std::weak_ptr<rt::DisplayObject> called_from) : called_from_var(std::move(called_from)) {}

  std::weak_ptr<rt::DisplayObject> called_from_var;
};

}  // namespace app
