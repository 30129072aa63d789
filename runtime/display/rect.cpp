/*
 * Tests and combines rectangles stored as an origin and a size, working on their edges.
 */
#include "runtime/display/rect.h"

#include <algorithm>

namespace rt {

bool Rect::contains(Point p) const {
  return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
}

bool Rect::intersects(const Rect& other) const {
  // The comparisons are strict, so rectangles that only share an edge do not intersect.
  return !empty() && !other.empty() && x < other.right() && other.x < right() && y < other.bottom() &&
         other.y < bottom();
}

Rect Rect::united(const Rect& other) const {
  // Skipping an empty side keeps its position from stretching the result, so a union can be built
  // up from a default Rect.
  if (empty()) return other;
  if (other.empty()) return *this;
  double left_edge = std::min(x, other.x);
  double top_edge = std::min(y, other.y);
  return {left_edge, top_edge, std::max(right(), other.right()) - left_edge,
          std::max(bottom(), other.bottom()) - top_edge};
}

Rect Rect::intersected(const Rect& other) const {
  double left_edge = std::max(x, other.x);
  double top_edge = std::max(y, other.y);
  double right_edge = std::min(right(), other.right());
  double bottom_edge = std::min(bottom(), other.bottom());
  if (right_edge <= left_edge || bottom_edge <= top_edge) return {};
  return {left_edge, top_edge, right_edge - left_edge, bottom_edge - top_edge};
}

Point Rect::clamp(Point p) const {
  // std::clamp needs its low limit first: x 10 with width -4 gives the range 6 to 10.
  return {std::clamp(p.x, std::min(x, right()), std::max(x, right())),
          std::clamp(p.y, std::min(y, bottom()), std::max(y, bottom()))};
}

}  // namespace rt
