#pragma once
// The song activities menu, in its least form until song writing exists: a side panel with the book's icon,
// the caption "Song Activities" and the bars "Theme Song" (which opens the theme-song loader on this menu)
// and "Creative Song Activity", and a back button that asks the book hub to remove the menu.

#include <memory>

#include "runtime/display/container.h"

namespace app {

class menu_5_class : public rt::Container {
 public:
  menu_5_class();

  std::shared_ptr<rt::DisplayObject> theme_song_var;

 private:
  void build();
  void add_bar(const std::string& name, const std::string& caption, double top);
};

}  // namespace app
