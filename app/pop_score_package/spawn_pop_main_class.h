#pragma once
// The pop-score game: one random item at a time (a flying creature, a runner, a bomb or a mystery box)
// crosses the play area above the worksheet. A press pops it: its points clip shows the gain or loss, the
// account's pop score changes by it and goes to the web server, and the bookshelf's badge is redrawn. Items
// follow one another until the screen container's pop count reaches the account's allowance, or until the
// container removes the game. Only the item takes presses; the worksheet below stays usable.

#include <memory>
#include <string>

#include "runtime/anim/tweener.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/shape.h"

namespace app {

class container_main_class;

class spawn_pop_main_class : public rt::Container {
 public:
  // `with_bar`: the bottom bar's height is left out of the play area.
  explicit spawn_pop_main_class(bool with_bar);

  const bool with_bar_var;
  // The item crossing now, or the popped item whose points still show.
  std::shared_ptr<rt::Clip> item_var;
  std::string item_name_var;
  int item_points_var = 0;
  bool item_gains_var = true;
  // An item crosses in 2 to 5 whole seconds, a creature in 5 to this many.
  static constexpr int longest_crossing_seconds = 10;

 private:
  void start();
  void make_item();
  void remove_item();
  void release_points_clip();
  void start_path();
  void on_pop();
  void change_pop_score();
  void on_points_end();
  container_main_class* container() const;
  void tear_down();

  std::shared_ptr<rt::Shape> mask_var;
  // The index in the item names of the crossing item's kind.
  std::size_t item_kind_var = 0;
  std::shared_ptr<rt::Clip> points_clip_var;
  rt::EventDispatcher::ListenerId press_listener_var = 0;
  rt::EventDispatcher::ListenerId points_listener_var = 0;
  rt::Tweener::Id missing_points_call_var = 0;
  bool popped_var = false;
};

}  // namespace app
