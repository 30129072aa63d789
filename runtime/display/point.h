#pragma once
// A point in some object's coordinate space (pixels; y grows downwards).

namespace rt {

struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace rt
