/*
 * Tweens or sets the vertical position of the main instance's view, keeping one tween id so that a
 * new move replaces the last.
 */
#include "app/login_package/hub_view_slide.h"

#include <algorithm>

#include "app/main.h"
#include "runtime/anim/anim.h"

namespace app {
namespace {

std::shared_ptr<rt::DisplayObject> hub_view() {
  return main::instance ? main::instance->weak_from_this().lock() : nullptr;
}

}  // namespace

void hub_view_slide::slide_to(double offset, double seconds, double delay, bool close_gate) {
  auto view = hub_view();
  if (!view) return;
  stop();
  if (close_gate) main::allow_click_function(false);
  // The gate opens on completion even when close_gate was false.
  slide_id_ = rt::anim::to(view, seconds, {{"y", offset}},
                           {.delay = delay, .on_complete = [] { main::allow_click_function(true); }});
}

void hub_view_slide::jump_to_after(double offset, double delay) {
  slide_to(offset, 0, delay, false);
}

void hub_view_slide::set_now(double offset) {
  stop();
  if (auto view = hub_view()) view->set_y(offset);
}

double hub_view_slide::offset() {
  auto view = hub_view();
  return view ? view->y() : 0;
}

// The top is measured in the view's own coordinates, so the current offset does not change it. A
// top of 120 cuts 200 to 120, while 80.6 becomes 80.
int hub_view_slide::lift_keeping_top_of(const rt::DisplayObject& panel, double wanted) {
  auto view = hub_view();
  const double top_at_rest = view ? panel.bounds_in(view.get()).y : 0;
  return static_cast<int>(std::clamp(wanted, 0.0, std::max(top_at_rest, 0.0)));
}

void hub_view_slide::stop() {
  if (slide_id_) rt::anim::stop(slide_id_);
  slide_id_ = 0;
}

}  // namespace app
