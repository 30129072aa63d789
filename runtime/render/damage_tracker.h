#pragma once
// The pixels of a picture that a new frame of the same tree must draw again: wherever an object shown in
// either frame came, went, or changed its look or its place on the picture, what it covered before and
// what it covers now. Objects are told apart by address and look stamp, which no other object shares.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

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

  // Takes the planned frame as the one the picture shows, and returns the pixels that differ from the frame
  // remembered before (owned by the tracker until the next call).
  const cairo_region_t* next_frame(const OcclusionPlan& plan);

 private:
  struct Look {
    Rect pixels;
    std::uint64_t stamp = 0;
    // Where its mask stands: a mask moved by an ancestor of its own changes no stamp of the masked object.
    std::optional<Matrix> mask;
  };

  void add(const Rect& pixels);

  std::unordered_map<const DisplayObject*, Look> shown_;
  std::unordered_map<const DisplayObject*, Look> next_;
  cairo_region_t* damage_;
};

}  // namespace rt
