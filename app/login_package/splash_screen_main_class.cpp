/*
 * Builds a picture and a logo when the layer joins the stage and drops them when it leaves. The
 * fade ends in a call to the hub, whose removal of the layer then runs the tear-down, so nothing
 * here removes the layer itself. Either clip may be missing; the other is still shown.
 */
#include "app/login_package/splash_screen_main_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/loop/loop.h"

namespace app {

splash_screen_main_class::splash_screen_main_class() {
  set_name("splash_screen_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

std::string splash_screen_main_class::logo_class_function() {
  std::string level_logo = "common_ui.splash_" + statics::app_level + "_logo_linkage";
  return rt::AssetLibrary::current().has_class(level_logo) ? level_logo : "common_ui.splash_logo_link";
}

void splash_screen_main_class::build() {
  auto& library = rt::AssetLibrary::current();
  const double width = main::stage_fullScreenWidth;
  const double height = main::stage_fullScreenHeight;
  splash_picture_var = library.make_clip("splash_screen_linkage").clip;
  if (splash_picture_var) {
    // The new height follows from this scale, so the centring below must come after it. A picture
    // 2048 wide on a screen 1024 wide gets 0.5; one then taller than the screen overhangs equally
    // above and below.
    splash_picture_var->set_scale(width / splash_picture_var->width());
    splash_picture_var->set_position(0, (height - splash_picture_var->height()) / 2);
    add_child(splash_picture_var);
  }
  logo_var = library.make_clip(logo_class_function()).clip;
  if (logo_var) {
    logo_var->set_name("logo_var");
    logo_var->set_scale(main::stage_fullScreenWidth / 2.3 / logo_var->width());
    // The logo's bottom edge lands on the middle line: with a height of 768 and a logo 100 high, y
    // is 284.
    logo_var->set_position((width - logo_var->width()) / 2, height / 2 - logo_var->height());
    add_child(logo_var);
  }
}

void splash_screen_main_class::fade_this_function() {
  auto self = std::static_pointer_cast<splash_screen_main_class>(shared_from_this());
  rt::anim::to(self, fade_seconds, {{"alpha", 0}},
               {.delay = fade_wait_seconds, .on_complete = [] {
                  // Looked up when the fade ends, since the hub may be gone by then.
                  if (main::instance) main::instance->control_splash_screen_function(statics::REMOVE_STATIC);
                }});
}

void splash_screen_main_class::tear_down() {
  if (splash_picture_var) remove_child(*splash_picture_var);
  if (logo_var) remove_child(*logo_var);
  splash_picture_var = nullptr;
  logo_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(1);
}

}  // namespace app
