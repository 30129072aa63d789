#pragma once
// The end-of-worksheet score panel: a veil over the whole screen that takes every tap, and the score art
// dropping in from above the screen to its middle. Once it has settled the child may drag it about; a
// release puts it back in the middle at once.

#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"

namespace app {

class score_panel_class : public rt::Container {
 public:
  static inline const std::string GRADED = "graded";
  static constexpr double drop_seconds = 1;
  static constexpr double veil_alpha = 0.4;

  score_panel_class(std::string type, std::string score);

  const std::string type_var;
  const std::string score_var;
  std::shared_ptr<rt::Clip> panel_var;

 private:
  void init_basic_function();
  void allow_drag_function();
  void move_panel_function(bool pressed);
  void remove_all_function();

  std::shared_ptr<rt::Shape> veil_;
};

}  // namespace app
