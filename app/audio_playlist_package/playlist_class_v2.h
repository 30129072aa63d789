#pragma once
// The audio player, in the least form the bookshelf's audio-player tab relies on until the player exists: a
// page beside the tabs that names the track it was asked for and stops the loading overlay once shown.

#include <string>

#include "runtime/display/container.h"

namespace app {

class playlist_class_v2 : public rt::Container {
 public:
  // Opened from a tap with no track; from the preview box with the track's kind and title.
  explicit playlist_class_v2(std::string kind = "", std::string title = "");

  const std::string kind_var;
  const std::string title_var;

 private:
  void build();
};

}  // namespace app
