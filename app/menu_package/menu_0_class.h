#pragma once
// The bookshelf, in its least form until the library's screens exist: a page of its own that, once shown,
// fades the splash away, as the bookshelf does when it first shows its logo.

#include <string>

#include "runtime/display/container.h"

namespace app {

class menu_0_class : public rt::Container {
 public:
  menu_0_class();

  // The preview box's book transactions; the least-form shelf has no book marks to change.
  void menu_0_process_book_function(const std::string& type, const std::string& cat, const std::string& bk,
                                    const std::string& p_box, const std::string& zip_var);
};

}  // namespace app
