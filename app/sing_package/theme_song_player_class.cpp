/*
 * Runs a theme-song player from its arrival on the stage to its removal, with the concrete player
 * supplying the clips, the fades and the slide-out figures. Entering the stage builds the content
 * and slides the background in; the fades follow, and the end of the leading clip's fade starts
 * the song. The last frame and a tap on Back both end in the same leave step, which runs once and
 * finally asks the opener to clear the player. Leaving the stage removes the remaining listeners.
 * A listener id of 0 means that none is attached.
 */
#include "app/sing_package/theme_song_player_class.h"

#include <algorithm>
#include <utility>

#include "app/main.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "runtime/anim/anim.h"

namespace app {
namespace {

constexpr std::string_view background_package = "phonics_assets.";

// The background's name comes from the pack: only a plain class name of the background package is looked up.
bool background_class_name(std::string_view class_name) {
  // The size test refuses the bare prefix, whose empty rest would pass all_of.
  // "phonics_assets.bg_1" is accepted, while "phonics_assets.a.b" fails at its second dot.
  if (!class_name.starts_with(background_package) || class_name.size() == background_package.size()) return false;
  return std::all_of(class_name.begin() + background_package.size(), class_name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

theme_song_player_class::theme_song_player_class(std::string name, std::shared_ptr<rt::Clip> leading_clip)
    : leading_clip_var(std::move(leading_clip)) {
  set_name(std::move(name));
  // Building waits for the stage because build() calls pure virtual methods, which the derived
  // class can answer only after this constructor has finished.
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] {
    // The handlers capture this and the clips are shared, so they must not stay attached once the
    // player is gone. The exchange zeroes each id, which keeps a listener from being removed
    // twice.
    if (frame_check_var) leading_clip_var->remove_listener(std::exchange(frame_check_var, 0));
    if (back_listener_var) btn_back_var->remove_listener(std::exchange(back_listener_var, 0));
    tear_down();
    remove_children();
  });
}

void theme_song_player_class::build() {
  build_player();
  arrive();
}

void theme_song_player_class::build_background(const std::string& class_name) {
  const double width = main::stage_fullScreenWidth, height = main::stage_fullScreenHeight;
  if (background_class_name(class_name)) bg_clip_var = named_art_function(class_name, "bg_var");
  if ((bg_var = bg_clip_var)) {
    bg_var->set_scale(width / bg_var->width());
  } else if ((bg_var = named_art_function("common_ui.bg_grain_link", "bg_var"))) {
    bg_var->set_width(width);
    bg_var->set_height(height);
  } else {
    return;
  }
  // Placed after scaling, since both offsets use the scaled size: a y of minus the height puts the
  // lower edge at the screen's top.
  place_function(*bg_var, (width - bg_var->width()) / 2, -bg_var->height());
  add_child(bg_var);
}

void theme_song_player_class::fit_to_screen(rt::Clip& clip) {
  const double width = main::stage_fullScreenWidth, height = main::stage_fullScreenHeight;
  // Without the reset, a repeated call would divide by an already scaled height. A clip 500 high
  // on a screen 1000 high gets scale 2; one without height keeps scale 1.
  clip.set_scale(1);
  if (clip.height() > 0) clip.set_scale(height / clip.height());
  place_function(clip, (width - clip.width()) / 2, (height - clip.height()) / 2);
}

void theme_song_player_class::build_back_button() {
  btn_back_var = named_art_function("common_ui.btn_green_back_linkage", "btn_back_var");
  if (!btn_back_var) return;
  const double width = main::stage_fullScreenWidth;
  btn_back_var->set_scale(width / 14 / btn_back_var->width());
  place_function(*btn_back_var, width - statics::app_gap - btn_back_var->width(), statics::app_gap);
  btn_back_var->set_alpha(0);
  attach_back_handler();
  add_child(btn_back_var);
}

void theme_song_player_class::attach_back_handler() {
  // Both build_back_button() and start_song() come here, so an attached handler is kept rather
  // than doubled.
  if (!btn_back_var || back_listener_var) return;
  back_listener_var = btn_back_var->add_listener(rt::event_type::click, [this](rt::Event&) { leave(); });
}

void theme_song_player_class::fade_in(const std::shared_ptr<rt::DisplayObject>& object) {
  if (object) rt::anim::to(object, 1, {{"alpha", 1}});
}

void theme_song_player_class::fade_in_leading_clip() {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::to(leading_clip_var, 1, {{"alpha", 1}}, {.on_complete = [this, self] {
                 if (self.lock()) start_song();
               }});
}

void theme_song_player_class::arrive() {
  if (!bg_var) {
    main::instance->stop_progress_function();
    return fade_in_player();
  }
  const double height = main::stage_fullScreenHeight;
  const double top = bg_var->bounds_in_parent().y;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  // The target is corrected by the gap between y and the visible top, so the picture is centred
  // wherever its origin lies. With a screen 1000 high, a picture 1200 high and y and top both at
  // -1200, y becomes -100, leaving 100 over at each end.
  rt::anim::to(bg_var, 2, {{"y", bg_var->y() + height / 2 - bg_var->height() / 2 - top}},
               {.ease = rt::Ease::back_out, .on_complete = [this, self] {
                  // When leave() completes this tween early, the flag keeps the fades from
                  // starting.
                  if (!self.lock() || leaving_var) return;
                  main::instance->stop_progress_function();
                  fade_in_player();
                }});
}

void theme_song_player_class::start_song() {
  attach_back_handler();
  play_clips();
  if (!frame_check_var) {
    frame_check_var = leading_clip_var->add_listener(rt::event_type::enter_frame, [this](rt::Event&) { check_last_frame(); });
  }
  main::instance->stop_progress_function();
}

void theme_song_player_class::check_last_frame() {
  if (leading_clip_var->current_frame() != leading_clip_var->total_frames()) return;
  leading_clip_var->remove_listener(std::exchange(frame_check_var, 0));
  leave();
}

void theme_song_player_class::leave() {
  if (leaving_var) return;
  leaving_var = true;
  // Completing the tweens can run start_song() from here, which plays the clips and attaches
  // listeners. The stopping and removing below must therefore come after it, and leaving_var
  // before it.
  rt::anim::complete_all();
  main::allow_click_function(false);
  if (back_listener_var) btn_back_var->remove_listener(std::exchange(back_listener_var, 0));
  stop_clips();
  if (frame_check_var) leading_clip_var->remove_listener(std::exchange(frame_check_var, 0));
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::to(shared_from_this(), slide_out_seconds(), {{"y", y() + slide_out_distance()}},
               {.on_complete = [this, self] {
                  if (!self.lock()) return;
                  if (auto* loader = as_opener(parent())) loader->clear_intereactivity_function();
                }});
}

}  // namespace app
