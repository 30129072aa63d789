#pragma once
// A 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty), as cairo and Flash lay it out.

#include <optional>

#include "runtime/display/point.h"
#include "runtime/display/rect.h"

namespace rt {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scale, then rotate (degrees, clockwise on screen), then translate: a display object's placement.
  static Matrix placement(double x, double y, double scale_x, double scale_y, double rotation_degrees);

  Point apply(Point p) const;
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;
  // First this, then `after`.
  Matrix then(const Matrix& after) const;
  // Nothing when the transform squashes the plane (a scale of 0).
  std::optional<Matrix> inverted() const;
  // Whether the transform squashes the plane exactly onto a line or point: cairo refuses such a transform.
  bool flattens() const { return a * d - b * c == 0; }
};

}  // namespace rt
