#pragma once
// The splash layer: the splash picture over the usable screen and the level's logo above the middle line.
// It fades away when the first screen behind it is ready.

#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class splash_screen_main_class : public rt::Container {
 public:
  static constexpr double fade_wait_seconds = 2;
  static constexpr double fade_seconds = 2;

  splash_screen_main_class();

  // Waits 2 s, fades to nothing over 2 s, then asks the hub to remove the splash.
  void fade_this_function();
  // The level's own logo art when the library has it, else the common one.
  static std::string logo_class_function();

 private:
  void build();
  void tear_down();

  std::shared_ptr<rt::Clip> splash_picture_var;
  std::shared_ptr<rt::Clip> logo_var;
};

}  // namespace app
