#pragma once
// The one-clip theme-song player: the song clip over its background (a background class, else the grain
// picture), the whole player masked to the screen and the clip to its own box. The background clip plays
// along with the song and, when the player leaves, stops on the song's last frame (or its own last).

#include <memory>
#include <string>

#include "app/sing_package/theme_song_player_class.h"
#include "runtime/display/shape.h"

namespace app {

class sing_class : public theme_song_player_class {
 public:
  // `song_clip` is loaded and stopped at frame 1; `bg_name` is the theme-song document's `bg` text.
  sing_class(std::shared_ptr<rt::Clip> song_clip, std::string bg_name);

  const std::shared_ptr<rt::Clip> song_clip_var;

 private:
  void build_player() override;
  void fade_in_player() override;
  void play_clips() override;
  void stop_clips() override;
  double slide_out_distance() const override;
  double slide_out_seconds() const override { return 1; }
  void tear_down() override;

  const std::string bg_name_var;
  std::shared_ptr<rt::Shape> screen_mask_var;
  std::shared_ptr<rt::Shape> song_mask_var;
};

}  // namespace app
