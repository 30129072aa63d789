#pragma once
// What the loading and saving overlays share: a white veil over the usable screen that catches every tap
// while it is visible, and a bar whose fill shows the progress. Built when first added to the display.

#include <string>

#include "runtime/anim/tweener.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class progress_overlay : public rt::Container {
 public:
  static constexpr double fade_seconds = 0.5;

  void show_fill_function();
  // No clamping: callers pass 0 to 1.
  void animate_fill_function(double progress_var);
  // Fades out, then hides.
  void stop_fill_function();
  void hide_fill_function();

  double full_length_var = 0;
  std::shared_ptr<rt::DisplayObject> bar_fill_var;

 protected:
  explicit progress_overlay(std::string bar_art);

 private:
  void build();
  // A show while the fade runs keeps the overlay: the fade is dropped and the veil is whole again.
  void cancel_fade();

  std::string bar_art_;
  rt::Tweener::Id fade_ = 0;
};

}  // namespace app
