/*
 * Builds, combines and inverts affine transforms, and maps points and rectangles through them.
 */
#include "runtime/display/matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

Matrix Matrix::placement(double x, double y, double scale_x, double scale_y, double rotation_degrees) {
  // Skipping the trigonometry keeps b and c exactly 0, so upright edges stay exactly upright.
  if (rotation_degrees == 0) return {scale_x, 0, 0, scale_y, x, y};
  double radians = rotation_degrees * std::numbers::pi / 180;
  double cosine = std::cos(radians);
  double sine = std::sin(radians);
  // Scales 2 and 3 turned by 90 degrees give about a=0, b=2, c=-3, d=0: (1, 0) goes to (0, 2),
  // downwards.
  return {cosine * scale_x, sine * scale_x, -sine * scale_y, cosine * scale_y, x, y};
}

Point Matrix::apply(Point p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect Matrix::apply(const Rect& r) const {
  // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
  Point corners[] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                     apply(Point{r.right(), r.bottom()})};
  double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Point& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  return {left, top, right - left, bottom - top};
}

Matrix Matrix::then(const Matrix& after) const {
  return {after.a * a + after.c * b,
          after.b * a + after.d * b,
          after.a * c + after.c * d,
          after.b * c + after.d * d,
          after.a * tx + after.c * ty + after.tx,
          after.b * tx + after.d * ty + after.ty};
}

std::optional<Matrix> Matrix::inverted() const {
  double determinant = a * d - b * c;
  // Wider than flattens(), which tests for exactly 0: scales of 1e-7 on both axes give 1e-14, so
  // there is no inverse although flattens() is false.
  if (std::abs(determinant) < 1e-12) return std::nullopt;
  double ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
  return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace rt
