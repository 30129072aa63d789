/*
 * Builds a plain page with a Home button once it is on the stage, then ends the loading overlay
 * that the Say host started when the exercise was picked.
 */
#include "app/say_package/say_exercise_stand_in.h"

#include "app/main.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"
#include "app/misc_package/statics.h"

namespace app {

say_exercise_stand_in::say_exercise_stand_in(std::string name, std::uint32_t colour, std::string title)
    : colour_var(colour), title_var(std::move(title)) {
  set_name(std::move(name));
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void say_exercise_stand_in::build() {
  add_stand_in_page(*this, colour_var, title_var);
  if (auto home = named_art_function("common_ui.btn_green_back_linkage", "btn_home_var")) {
    // Makes the button a tenth of the screen's height: 800 high with art of 160 gives a scale of
    // 0.5.
    home->set_scale(main::stage_fullScreenHeight / 10 / home->height());
    home->set_position(3 * statics::app_gap, 3 * statics::app_gap);
    on_tap_function(*home, [this] {
      // The host is looked up at the tap, not when the page is built.
      if (auto* host = as_opener(parent())) host->clear_intereactivity_function();
    });
    add_child(home);
  }
  if (main::instance) main::instance->stop_progress_function();
}

}  // namespace app
