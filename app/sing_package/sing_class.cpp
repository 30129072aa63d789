/*
 * Plays one song clip over a background, with two masks that cut off what lies outside the screen
 * and outside the clip's box. Both clips start from frame 1 together, and stopping sends both to
 * the song's last frame number. The teardown takes the masks off before letting go of them.
 */
#include "app/sing_package/sing_class.h"

#include "app/main.h"
#include "runtime/device/device.h"

namespace app {
namespace {

std::shared_ptr<rt::Shape> rectangle_mask(const rt::Rect& box) {
  auto mask = std::make_shared<rt::Shape>();
  mask->begin_fill(0x000000);
  mask->draw_rect(box.x, box.y, box.width, box.height);
  mask->end_fill();
  return mask;
}

}  // namespace

sing_class::sing_class(std::shared_ptr<rt::Clip> song_clip, std::string bg_name)
    : theme_song_player_class("sing_class", song_clip), song_clip_var(std::move(song_clip)),
      bg_name_var(std::move(bg_name)) {}

void sing_class::build_player() {
  screen_mask_var = rectangle_mask({0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight});
  add_child(screen_mask_var);
  set_mask(screen_mask_var);
  build_background("phonics_assets." + bg_name_var);
  if (bg_clip_var) bg_clip_var->go_to_and_stop(1);
  song_clip_var->set_name("song_clip_var");
  fit_to_screen(*song_clip_var);
  song_clip_var->set_alpha(0);
  add_child(song_clip_var);
  // The box is taken after fit_to_screen, as the mask stands beside the clip in the player's units
  // and must match the scaled size.
  song_mask_var = rectangle_mask(song_clip_var->bounds_in_parent());
  add_child(song_mask_var);
  song_clip_var->set_mask(song_mask_var);
  build_back_button();
}

void sing_class::fade_in_player() {
  fade_in_leading_clip();
  fade_in(btn_back_var);
}

void sing_class::play_clips() {
  if (bg_clip_var) bg_clip_var->go_to_and_play(1);
  song_clip_var->go_to_and_play(1);
}

void sing_class::stop_clips() {
  // A song of 240 frames sends the background to frame 240 as well.
  const int last = song_clip_var->total_frames();
  song_clip_var->go_to_and_stop(last);
  if (bg_clip_var) bg_clip_var->go_to_and_stop(last);
}

double sing_class::slide_out_distance() const { return main::stage_fullScreenHeight; }

void sing_class::tear_down() {
  song_clip_var->set_mask(nullptr);
  set_mask(nullptr);
  screen_mask_var = song_mask_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
  main::allow_click_function(true);
}

}  // namespace app
