/*
 * Plays two clips of one theme song together and lets a button choose which is seen. Clip 1 goes
 * to the base class as the clip that leads, while both start and stop in pairs so that they keep
 * step. The switch changes visibility alone, so a hidden clip runs on.
 */
#include "app/sing_package/phonics_sing_class.h"

#include "app/main.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"

namespace app {

// The base is built before the members, so it reads clip_1 while the pointer is still whole; the
// move comes after.
phonics_sing_class::phonics_sing_class(std::shared_ptr<rt::Clip> clip_1, std::shared_ptr<rt::Clip> clip_2,
                                       std::string bg_class_name)
    : theme_song_player_class("phonics_sing_class", clip_1), clip_1_var(std::move(clip_1)),
      clip_2_var(std::move(clip_2)), bg_class_name_var(std::move(bg_class_name)) {}

void phonics_sing_class::build_player() {
  build_background(bg_class_name_var);
  clip_1_var->set_name("clip_1_var");
  clip_2_var->set_name("clip_2_var");
  for (const auto& clip : {clip_1_var, clip_2_var}) {
    fit_to_screen(*clip);
    add_child(clip);
  }
  clip_1_var->set_alpha(0);
  clip_2_var->set_visible(false);
  build_switch();
  build_back_button();
}

void phonics_sing_class::build_switch() {
  btn_switch_var = named_art_function("song_case_switch_linkage", "btn_switch_var");
  if (!btn_switch_var) return;
  btn_switch_var->go_to_and_stop(1);
  // Before scaling, width() is the art's own: on a screen 1200 wide, art 50 wide gets scale 2 and
  // shows 100 wide.
  btn_switch_var->set_scale(main::stage_fullScreenWidth / 12 / btn_switch_var->width());
  place_function(*btn_switch_var, statics::app_gap,
                 main::stage_fullScreenHeight - statics::app_gap - btn_switch_var->height());
  btn_switch_var->set_alpha(0);
  on_tap_function(*btn_switch_var, [this] { switch_clips(); });
  add_child(btn_switch_var);
}

void phonics_sing_class::switch_clips() {
  // Frame 1 stands for clip 1, so the button's frame is what remembers which clip shows.
  const bool to_clip_2 = btn_switch_var->current_frame() == 1;
  btn_switch_var->go_to_and_stop(to_clip_2 ? 2 : 1);
  clip_1_var->set_visible(!to_clip_2);
  clip_2_var->set_visible(to_clip_2);
}

void phonics_sing_class::fade_in_player() {
  fade_in_leading_clip();
  fade_in(btn_back_var);
  fade_in(btn_switch_var);
}

void phonics_sing_class::play_clips() {
  clip_1_var->go_to_and_play(1);
  clip_2_var->go_to_and_play(1);
}

void phonics_sing_class::stop_clips() {
  clip_1_var->stop();
  clip_2_var->stop();
}

double phonics_sing_class::slide_out_distance() const { return bg_var ? bg_var->height() : main::stage_fullScreenHeight; }

void phonics_sing_class::tear_down() {
  if (btn_switch_var) btn_switch_var->remove_all_listeners();
}

}  // namespace app
