#pragma once
// The solo worksheet host, in its least form until the worksheets exist: once added it shows its worksheet
// list (a page with a back button). The back button removes only the list; the empty host stays in the book
// hub's slot and never calls the hub.

#include <memory>

#include "runtime/display/container.h"

namespace app {

class primary_play_v1 : public rt::Container {
 public:
  primary_play_v1();

  std::shared_ptr<rt::Container> list_var;

 private:
  void build();
  void remove_list();
};

}  // namespace app
