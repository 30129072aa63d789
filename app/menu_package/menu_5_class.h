#pragma once
// The song activities menu of a book with a song-writing document: the background, a side panel with the
// book's icon and the caption "Song Activities" and its back button (which asks the book hub to remove the
// menu), and two bars: "Theme Song" opens the theme-song loader and "Creative Song Activity" the
// song-writing screen of the running system, each as the menu's one child activity.

#include <memory>

#include "app/misc_package/activity_opener.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class menu_5_class : public rt::Container, public activity_opener {
 public:
  menu_5_class();

  // Takes the child activity (the theme song or the song-writing screen) off the menu and forgets it.
  void clear_intereactivity_function() override;

  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> side_panel_var;
  std::shared_ptr<rt::Clip> icon_var;
  std::shared_ptr<rt::Clip> btn_theme_song_var;
  std::shared_ptr<rt::Clip> btn_creative_song_var;
  std::shared_ptr<rt::DisplayObject> intereactivity_var;

 private:
  void build();
  void build_side_panel();
  void build_icon(const std::string& level, int book_frame);
  void build_bars(const std::string& level, int book_frame);
  std::shared_ptr<rt::Clip> make_bar(const std::string& level, const std::string& name, const std::string& caption,
                                     int frame, double top);
  void open_activity(std::shared_ptr<rt::DisplayObject> activity);
  void open_theme_song();
  void open_song_writing();
  void leave();
  void tear_down();
};

}  // namespace app
