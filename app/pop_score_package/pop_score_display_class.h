#pragma once
// The pop-score badge at the left end of the bookshelf's top bar: the account's pop score. A tap expands it
// over a dark veil across the screen (hiding the switch-user panel) and a second tap collapses it.

#include <memory>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/event_dispatcher.h"

namespace app {

class pop_score_display_class : public rt::Container {
 public:
  // `reference_size`: the top bar the badge sizes itself to and stands in.
  explicit pop_score_display_class(std::weak_ptr<rt::DisplayObject> reference_size);

  // Rewrites the badge text from the account's "popscore".
  void update_pop_score_function();

  std::shared_ptr<rt::Clip> badge_var;

 private:
  void build();
  void toggle_function();
  void tear_down();

  std::weak_ptr<rt::DisplayObject> bar_var;
  std::shared_ptr<rt::Clip> black_screen_var;
  rt::EventDispatcher::ListenerId tap_listener_var = 0;
};

}  // namespace app
