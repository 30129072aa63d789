/*
 * Covers the screen with a translucent veil and drops a score panel from above to the centre. The
 * panel can be dragged only once the drop has finished, so tween and pointer don't move it at the
 * same time, and on release it returns to the centre. Leaving the display stops the tween and
 * takes the panel away.
 */
#include "app/play_package/primary/score_panel_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/still_art.h"
#include "runtime/anim/anim.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace app {

score_panel_class::score_panel_class(std::string type, std::string score)
    : type_var(std::move(type)), score_var(std::move(score)) {
  set_name("score_panel_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { init_basic_function(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { remove_all_function(); });
}

void score_panel_class::init_basic_function() {
  const double width = main::stage_fullScreenWidth, height = main::stage_fullScreenHeight;
  veil_ = std::make_shared<rt::Shape>();
  veil_->begin_fill(0xFFFFFF, veil_alpha);
  veil_->draw_rect(0, 0, width, height);
  veil_->end_fill();
  add_child(veil_);
  panel_var = still_art_function("pri_att_ui.score_panel_class");
  // Without the panel art the veil stands alone, and the later methods find `panel_var` empty and
  // do nothing with it.
  if (!panel_var) return;
  panel_var->set_name("panel_var");
  panel_var->go_to_and_stop(1);
  // Other types keep whatever text the art itself carries.
  if (type_var == GRADED) {
    if (auto field = panel_var->get_child_as<rt::TextField>("score_string_var")) field->set_text(score_var);
  }
  // Fits the panel to half the screen's width: on a screen of 1000, art 250 wide gets the scale 2.
  panel_var->set_scale(width / 2 / panel_var->width());
  panel_var->set_position(width / 2, -panel_var->height());
  add_child(panel_var);
  // The tween holds only a weak pointer, so it neither keeps this object alive nor calls into it
  // once it is gone.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::to(panel_var, drop_seconds, {{"y", height / 2}}, {.ease = rt::Ease::back_out, .on_complete = [self] {
                 if (auto panel = std::static_pointer_cast<score_panel_class>(self.lock())) {
                   panel->allow_drag_function();
                 }
               }});
}

void score_panel_class::allow_drag_function() {
  if (!panel_var) return;
  panel_var->add_listener(rt::event_type::pointer_down, [this](rt::Event&) { move_panel_function(true); });
  panel_var->add_listener(rt::event_type::pointer_up, [this](rt::Event&) { move_panel_function(false); });
}

void score_panel_class::move_panel_function(bool pressed) {
  auto* on = stage();
  if (!on || !panel_var) return;
  if (pressed) {
    on->start_drag(panel_var);
    return;
  }
  // The drag ends before the panel is placed, so the pointer no longer moves it away from the
  // centre.
  on->stop_drag();
  panel_var->set_position(main::stage_fullScreenWidth / 2, main::stage_fullScreenHeight / 2);
}

void score_panel_class::remove_all_function() {
  if (panel_var) {
    // The tween is stopped while the panel still exists, so its completion can't add the drag
    // listeners afterwards. Those listeners hold a bare `this` and go with it.
    rt::anim::stop_tweens_of(*panel_var);
    panel_var->remove_all_listeners();
    remove_child(*panel_var);
    panel_var = nullptr;
  }
  if (veil_) veil_->clear();
}

}  // namespace app
