/*
 * Turns a press on a sentence field into line-by-line scrolling. The press starts a drag whose
 * move and release listeners sit on the stage and share one small state object; each move sets the
 * scroll line and refreshes the arrow, and the release takes both listeners off.
 */
#include "app/play_package/primary/worksheet_package/drag_scrolled_sentence.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/display/pointer_event.h"
#include "runtime/display/stage.h"

namespace app {
namespace {

double local_y(const rt::TextField& field, double stage_y) {
  const auto local = field.global_to_local({0, stage_y});
  return local ? local->y : 0;
}

}  // namespace

void drag_scrolled_sentence::arm_function(rt::TextField& field, rt::Clip& holder) {
  // Refreshed on every call, before the early return, because the text may have changed since the
  // field was armed.
  show_arrow_function(field, holder);
  if (field.has_listener(rt::event_type::pointer_down)) return;
  field.set_mouse_enabled(true);
  // Weak, because the field keeps this listener: a strong pointer to itself would keep it alive
  // for good.
  std::weak_ptr<rt::TextField> weak_field = std::static_pointer_cast<rt::TextField>(field.shared_from_this());
  std::weak_ptr<rt::Clip> weak_holder = std::static_pointer_cast<rt::Clip>(holder.shared_from_this());
  field.add_listener(rt::event_type::pointer_down, [weak_field, weak_holder](rt::Event& event) {
    auto shown = weak_field.lock();
    auto held = weak_holder.lock();
    if (auto* pointer = event.as<rt::PointerEvent>(); shown && held && pointer)
      drag_function(*shown, *held, pointer->stage_y());
  });
}

void drag_scrolled_sentence::show_arrow_function(const rt::TextField& field, rt::Clip& holder) {
  auto arrow = holder.get_child_by_name("grey_arrow_var");
  if (!arrow) return;
  arrow->set_visible(field.scroll_v() < field.max_scroll_v());
  // It lies over the sentence's last line: a press on it drags the sentence.
  arrow->set_mouse_enabled(false);
}

// From the press to the release anywhere on the stage, each line's height dragged up shows one line more.
void drag_scrolled_sentence::drag_function(rt::TextField& field, rt::Clip& holder, double stage_y) {
  auto* on = field.stage();
  if (!on || field.max_scroll_v() == 0) return;
  struct drag {
    double from_y;
    std::size_t from_line;
    rt::EventDispatcher::ListenerId move = 0, release = 0;
  };
  // Both values stay as they were at the press, so rounding doesn't add up from move to move.
  auto state = std::make_shared<drag>(drag{local_y(field, stage_y), field.scroll_v()});
  std::weak_ptr<rt::TextField> weak_field = std::static_pointer_cast<rt::TextField>(field.shared_from_this());
  std::weak_ptr<rt::Clip> weak_holder = std::static_pointer_cast<rt::Clip>(holder.shared_from_this());
  state->move =
      on->add_listener(rt::event_type::pointer_move, [state, weak_field, weak_holder](rt::Event& event) {
        auto shown = weak_field.lock();
        auto held = weak_holder.lock();
        auto* pointer = event.as<rt::PointerEvent>();
        if (!shown || !held || !pointer || shown->num_lines() == 0) return;
        const double line_height = shown->text_height() / double(shown->num_lines());
        const double lines = std::round((state->from_y - local_y(*shown, pointer->stage_y())) / line_height);
        const double line = std::clamp(double(state->from_line) + lines, 0.0, double(shown->max_scroll_v()));
        shown->set_scroll_v(std::size_t(line));
        show_arrow_function(*shown, *held);
      });
  state->release =
      on->add_listener(rt::event_type::pointer_up, [state, stage = on->weak_from_this()](rt::Event&) {
        // The listeners find their own ids through the shared state, since an id is known only
        // once its listener is added.
        if (auto shown_on = stage.lock()) {
          shown_on->remove_listener(state->move);
          shown_on->remove_listener(state->release);
        }
      });
}

}  // namespace app
