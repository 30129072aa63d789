#pragma once
// The pixels of a picture that a new frame of the same tree must draw again: wherever an object shown in
// either frame came, went, or changed its look or its place on the picture, what it covered before and
// what it covers now. Objects are told apart by address and look stamp, which no other object shares.
// The pixels come as a few boxes, each drawn under a clip of its own that cuts through no curve or slant:
// cairo rounds the edges of such paths differently where a clip cuts them, and a frame drawn in part must
// match one drawn whole.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/display/matrix.h"
#include "runtime/display/rect.h"
#include "runtime/render/occlusion_plan.h"

namespace rt {

class DamageTracker {
 public:
  DamageTracker();
  ~DamageTracker();
  DamageTracker(const DamageTracker&) = delete;
  DamageTracker& operator=(const DamageTracker&) = delete;

  // Takes the planned frame as the one the picture shows, and returns the boxes of whole pixels that differ
  // from the frame remembered before, apart from each other.
  const std::vector<Rect>& next_frame(const OcclusionPlan& plan);

 private:
  struct Look {
    Rect pixels;
    std::uint64_t stamp = 0;
    // Where its mask stands: a mask moved by an ancestor of its own changes no stamp of the masked object.
    std::optional<Matrix> mask;
  };

  void add(const Rect& pixels);
  // Few boxes over the damage (its bounding box unless that is much larger), apart from each other and
  // widened so that no clip-sensitive object is cut by one.
  void box_damage(const OcclusionPlan& plan);

  std::unordered_map<const DisplayObject*, Look> shown_;
  std::unordered_map<const DisplayObject*, Look> next_;
  cairo_region_t* damage_;
  std::vector<Rect> boxes_;
};

}  // namespace rt
