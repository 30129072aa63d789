#pragma once
// What the tweener animates: anything that reads and writes named numeric properties ("x", "y", "alpha",
// "scaleX", "scaleY", "rotation", "width", "height", "volume", ...). Display objects are tweenable.

#include <optional>
#include <string_view>

namespace rt {

class Tweenable {
 public:
  virtual ~Tweenable() = default;
  // The property's value, or nothing when the object has no such property.
  virtual std::optional<double> tween_get(std::string_view property) const = 0;
  virtual void tween_set(std::string_view property, double value) = 0;
};

}  // namespace rt
