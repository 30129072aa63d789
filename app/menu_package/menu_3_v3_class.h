#pragma once
// The Say menu of a Starter book: the book's icon beside "Say the Words" and "Read the Sentence".

#include "app/menu_package/say_menu_base.h"

namespace app {

class menu_3_v3_class : public say_menu_base {
 public:
  menu_3_v3_class();

 private:
  void lay_out() override;
};

}  // namespace app
