#pragma once
// A press and a release at the middle of an object, through the stage's hit testing, as a finger taps it.

#include "runtime/display/stage.h"

namespace app_test {

inline void tap_middle(rt::Stage& stage, const rt::DisplayObject& object) {
  const rt::Point middle = object.bounds_in(nullptr).centre();
  stage.pointer_down(middle.x, middle.y);
  stage.pointer_up(middle.x, middle.y);
}

}  // namespace app_test
