/*
 * Draws a veil with a centred bar and drives the bar's fill from shown, through progress, to faded
 * out. The children are made on first joining the display, when the usable screen size must
 * already be set. `fade_` holds the running fade, and both ways of showing cancel it first, so a
 * late fade cannot hide an overlay that is wanted again.
 */
#include "app/misc_package/progress_overlay.h"

#include "app/misc_package/hub_services.h"
#include "app/misc_package/listen_once.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/shape.h"

namespace app {

progress_overlay::progress_overlay(std::string bar_art) : bar_art_(std::move(bar_art)) {
  set_visible(false);
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void progress_overlay::build() {
  auto veil = std::make_shared<rt::Shape>();
  veil->begin_fill(0xFFFFFF, 0.6);
  veil->draw_rect(0, 0, hub_services::stage_fullScreenWidth, hub_services::stage_fullScreenHeight);
  veil->end_fill();
  add_child(veil);
  auto bar = rt::AssetLibrary::current().make_clip(bar_art_).clip;
  // Without the art the veil still works, and `bar_fill_var` stays null, which the other methods
  // check.
  if (!bar) return;
  // Scales the bar to a third of the screen; its width is read again below, after scaling, to
  // centre it.
  bar->set_scale(hub_services::stage_fullScreenWidth / 3 / bar->width());
  bar->set_position((hub_services::stage_fullScreenWidth - bar->width()) / 2,
                    (hub_services::stage_fullScreenHeight - bar->height()) / 2);
  add_child(bar);
  bar_fill_var = bar->get_child_by_name("bar_fill_var");
  // The full width is kept because later calls overwrite it: at 200, progress 0.25 sets 50.
  if (bar_fill_var) full_length_var = bar_fill_var->width();
}

void progress_overlay::show_fill_function() {
  cancel_fade();
  if (bar_fill_var) bar_fill_var->set_width(full_length_var);
  set_visible(true);
}

void progress_overlay::animate_fill_function(double progress_var) {
  cancel_fade();
  set_visible(true);
  if (bar_fill_var) bar_fill_var->set_width(full_length_var * progress_var);
}

void progress_overlay::stop_fill_function() {
  auto self = std::static_pointer_cast<progress_overlay>(shared_from_this());
  // A second stop replaces the running fade, so two never run on one overlay.
  rt::anim::stop(fade_);
  fade_ = rt::anim::to(self, fade_seconds, {{"alpha", 0}}, {.on_complete = [this] {
                                                            // Cleared first, since a finished fade must not look
                                                            // like one to cancel.
                                                            fade_ = 0;
                                                            hide_fill_function();
                                                          }});
}

void progress_overlay::hide_fill_function() {
  if (bar_fill_var) bar_fill_var->set_width(0);
  set_visible(false);
  // The fade left alpha at 0; without this the next show would be invisible.
  set_alpha(1);
}

void progress_overlay::cancel_fade() {
  if (fade_ == 0) return;
  rt::anim::stop(fade_);
  fade_ = 0;
  set_alpha(1);
}

}  // namespace app
