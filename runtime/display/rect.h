#pragma once
// An axis-aligned rectangle. A rectangle with no area is empty; uniting with an empty one leaves the other.

#include "runtime/display/point.h"

namespace rt {

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  Point centre() const { return {x + width / 2, y + height / 2}; }

  // Edges count as inside on the top-left and outside on the bottom-right, so tiled rectangles share no point.
  bool contains(Point p) const;
  bool intersects(const Rect& other) const;
  Rect united(const Rect& other) const;
  Rect intersected(const Rect& other) const;
  // The point moved inside the rectangle (edges included). A negative width or height spans leftwards or
  // upwards from x or y, as drag bounds for a range that runs the other way do.
  Point clamp(Point p) const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace rt
