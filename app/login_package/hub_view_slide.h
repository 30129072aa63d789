#pragma once
// Moves the hub's whole view up and down for the on-screen keyboard. Only the slide's own tween is stopped
// when a new slide starts: every other tween and delayed call of the app (a splash fade, an overlay's fade,
// a follow-up) runs on. The input gate opens when a slide ends.

#include <cstdint>

#include "runtime/display/display_object.h"

namespace app {

class hub_view_slide {
 public:
  // Closes the input gate first when `close_gate`.
  void slide_to(double offset, double seconds, double delay = 0, bool close_gate = true);
  // Sets the offset at once after `delay`, then opens the input gate.
  void jump_to_after(double offset, double delay);
  // Ends the running slide and puts the view at `offset` at once.
  void set_now(double offset);
  // The hub view's vertical offset (0 without a hub).
  static double offset();
  // `wanted`, cut so that the lifted view keeps `panel`'s top edge, and the title below it, on the screen.
  static int lift_keeping_top_of(const rt::DisplayObject& panel, double wanted);

 private:
  void stop();

  std::uint64_t slide_id_ = 0;
};

}  // namespace app
