/*
 * Builds the veil and the winner picture when the overlay reaches the stage, and drops both with
 * the tap listener when it leaves. A tap does not remove the overlay directly: it sends the fade
 * command to the parent screen.
 */
#include "app/iplay_package/iplay_winner_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/networking_package/classroom_screen_interface.h"
#include "runtime/display/text_field.h"

namespace app {

iplay_winner_class::iplay_winner_class() {
  set_name("win_tag_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { teardown(); });
}

void iplay_winner_class::build() {
  const double width = main::stage_fullScreenWidth, height = main::stage_fullScreenHeight;
  if ((black_screen_var = still_art_function("black_screen_linkage"))) {
    black_screen_var->set_name("black_screen_var");
    black_screen_var->set_width(width);
    black_screen_var->set_height(height);
    // Centres by the drawn bounds, since the art's origin need not be its top left corner. With
    // width 1000, x 0 and bounds from -100 that are 400 wide, x becomes 0 + 300 + 100 = 400 and
    // the left edge lands at 300.
    const rt::Rect drawn = black_screen_var->bounds_in_parent();
    black_screen_var->set_position(black_screen_var->x() + (width - drawn.width) / 2 - drawn.x,
                                   black_screen_var->y() + (height - drawn.height) / 2 - drawn.y);
    add_child(black_screen_var);
  }
  if ((win_tag_var = still_art_function("winner_linkage"))) {
    win_tag_var->set_name("winner_var");
    win_tag_var->go_to_and_stop(1);
    // Makes the picture two thirds of the stage height: 900 / 1.5 / 300 gives scale 2 for a
    // picture 300 high.
    win_tag_var->set_scale(height / 1.5 / win_tag_var->height());
    const rt::Rect drawn = win_tag_var->bounds_in_parent();
    win_tag_var->set_position(win_tag_var->x() + (width - drawn.width) / 2 - drawn.x,
                              win_tag_var->y() + (height - drawn.height) / 2 - drawn.y);
    add_child(win_tag_var);
  }
  tap_listener_ = add_listener(rt::event_type::click, [this](rt::Event&) {
    if (auto* screen = dynamic_cast<classroom_screen_interface*>(parent())) {
      screen->control_win_tag_function(statics::FADE_STATIC);
    }
  });
}

void iplay_winner_class::assign_team_function(const std::string& team_var) {
  // The name is dropped silently before build() has made the picture, so call this once the
  // overlay is on the stage.
  auto field = win_tag_var ? win_tag_var->get_child_as<rt::TextField>("team_name_var") : nullptr;
  if (field) field->set_text(team_var);
}

void iplay_winner_class::teardown() {
  remove_listener(tap_listener_);
  if (black_screen_var) remove_child(*black_screen_var);
  if (win_tag_var) remove_child(*win_tag_var);
  black_screen_var = win_tag_var = nullptr;
}

}  // namespace app
