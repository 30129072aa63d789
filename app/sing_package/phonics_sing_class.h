#pragma once
// The two-clip theme-song player: two clips that play in step, one shown at a time, and a switch that
// swaps which one shows (both go on playing, with their soundtracks). Clip 1's last frame ends the song.

#include <memory>
#include <string>

#include "app/sing_package/theme_song_player_class.h"

namespace app {

class phonics_sing_class : public theme_song_player_class {
 public:
  // Both clips are loaded and stopped at frame 1; `bg_class_name` is "phonics_assets." + the `bg` text.
  phonics_sing_class(std::shared_ptr<rt::Clip> clip_1, std::shared_ptr<rt::Clip> clip_2, std::string bg_class_name);

  const std::shared_ptr<rt::Clip> clip_1_var;
  const std::shared_ptr<rt::Clip> clip_2_var;
  std::shared_ptr<rt::Clip> btn_switch_var;

 private:
  void build_player() override;
  void fade_in_player() override;
  void play_clips() override;
  void stop_clips() override;
  double slide_out_distance() const override;
  double slide_out_seconds() const override { return 1.2; }
  void tear_down() override;
  void build_switch();
  void switch_clips();

  const std::string bg_class_name_var;
};

}  // namespace app
