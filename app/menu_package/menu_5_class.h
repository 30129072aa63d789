#pragma once
// The song activities menu, in its least form until song writing exists: a side panel with the book's icon,
// the caption "Song Activities" and the bars "Theme Song" (which opens the theme-song loader on this menu)
// and "Creative Song Activity" (the song-writing screen of the running system), and a back button that asks the book hub to remove the menu.

#include <memory>

#include "runtime/display/container.h"

namespace app {

class menu_5_class : public rt::Container {
 public:
  menu_5_class();

  // Takes the child activity (the theme song or the song-writing screen) off the menu and forgets it.
  void clear_intereactivity_function();

  std::shared_ptr<rt::DisplayObject> theme_song_var;
  std::shared_ptr<rt::DisplayObject> song_writing_var;

 private:
  void build();
  void add_bar(const std::string& name, const std::string& caption, double top);
  void open_song_writing();
};

}  // namespace app
