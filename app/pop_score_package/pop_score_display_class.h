#pragma once
// The pop-score badge at the left end of the bookshelf's top bar: the account's pop score on a balloon. A tap
// raises it over a dark layer across the screen (hiding the switch-user panel) and a second tap lowers it.

#include <memory>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"

namespace app {

class pop_score_display_class : public rt::Container {
 public:
  // `bar`: the top bar the badge sizes itself to and stands in.
  explicit pop_score_display_class(std::weak_ptr<rt::DisplayObject> bar);

  // Rewrites the badge text from the account's "popscore".
  void update_pop_score_function();

  std::shared_ptr<rt::Clip> badge_var;

 private:
  void build();
  void toggle_function();

  std::weak_ptr<rt::DisplayObject> bar_var;
  std::shared_ptr<rt::Shape> dark_layer_var;
};

}  // namespace app
