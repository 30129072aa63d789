#pragma once
// A pointer (touch or mouse) event: where it happened on the stage and in the target's own space.

#include "runtime/display/event.h"
#include "runtime/display/point.h"

namespace rt {

class PointerEvent : public Event {
 public:
  PointerEvent(std::string_view type, Point stage_point, Point local_point)
      : Event(type, true), stage_point_(stage_point), local_point_(local_point) {}

  double stage_x() const { return stage_point_.x; }
  double stage_y() const { return stage_point_.y; }
  Point stage_point() const { return stage_point_; }
  // In the target's coordinates.
  double local_x() const { return local_point_.x; }
  double local_y() const { return local_point_.y; }
  Point local_point() const { return local_point_; }

 private:
  Point stage_point_;
  Point local_point_;
};

}  // namespace rt
