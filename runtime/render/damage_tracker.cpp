/*
 * Compares a planned frame with the one remembered in shown_ and gathers the differing pixels in a
 * cairo region. next_frame fills the region through add and makes the new frame the remembered
 * one; box_damage then turns the region into the few boxes returned.
 */
#include "runtime/render/damage_tracker.h"

#include <utility>

namespace rt {

namespace {

// A damage over this many boxes is drawn as its bounding box.
constexpr int most_boxes = 4;
// A bounding box is drawn in place of the boxes while it is no larger than this many times their area.
constexpr double bounding_box_slack = 2;

Rect rect_of(const cairo_rectangle_int_t& box) {
  return {double(box.x), double(box.y), double(box.width), double(box.height)};
}

// Two absent masks match, while one that came or went does not. Numbers are compared exactly, so
// the slightest move counts.
bool same_place(const std::optional<Matrix>& one, const std::optional<Matrix>& other) {
  if (!one || !other) return one.has_value() == other.has_value();
  return one->a == other->a && one->b == other->b && one->c == other->c && one->d == other->d &&
         one->tx == other->tx && one->ty == other->ty;
}

}  // namespace

DamageTracker::DamageTracker() : damage_(cairo_region_create()) {}

DamageTracker::~DamageTracker() {
  cairo_region_destroy(damage_);
}

// The returned list belongs to the tracker and is overwritten by the next call.
const std::vector<Rect>& DamageTracker::next_frame(const OcclusionPlan& plan) {
  cairo_region_destroy(damage_);
  damage_ = cairo_region_create();
  next_.clear();
  for (const OcclusionPlan::Entry& entry : plan.entries()) {
    const DisplayObject& object = *entry.object;
    Look now{entry.pixels, object.look_stamp(),
             object.mask() ? std::optional(object.mask_to_root()) : std::nullopt};
    auto before = shown_.find(&object);
    if (before == shown_.end()) {
      add(now.pixels);
    } else {
      const Look& was = before->second;
      if (was.stamp != now.stamp || !(was.pixels == now.pixels) || !same_place(was.mask, now.mask)) {
        // The old place must be drawn again to uncover what lies beneath, the new one to show the
        // object.
        add(was.pixels);
        add(now.pixels);
      }
      // Taking out what was met leaves in shown_ just the objects that are gone.
      shown_.erase(before);
    }
    next_.emplace(&object, now);
  }
  // Shown before, not now.
  for (const auto& [object, was] : shown_) add(was.pixels);
  shown_.swap(next_);
  box_damage(plan);
  return boxes_;
}

// The region merges overlapping boxes, so box_damage counts no pixel twice in its area.
void DamageTracker::add(const Rect& pixels) {
  if (pixels.empty()) return;
  const cairo_rectangle_int_t box{int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height)};
  cairo_region_union_rectangle(damage_, &box);
}

}  // namespace rt

namespace rt {

void DamageTracker::box_damage(const OcclusionPlan& plan) {
  boxes_.clear();
  const int count = cairo_region_num_rectangles(damage_);
  if (count == 0) return;
  double area = 0;
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t box;
    cairo_region_get_rectangle(damage_, i, &box);
    area += double(box.width) * box.height;
    boxes_.push_back(rect_of(box));
  }
  cairo_rectangle_int_t extents;
  cairo_region_get_extents(damage_, &extents);
  // Two 10 by 10 boxes with a gap of 10 span 30 x 10 = 300, within 2 x 200, and become one box.
  // With a gap of 30 they span 500 and stay two.
  if (count > most_boxes || double(extents.width) * extents.height <= bounding_box_slack * area) {
    boxes_.assign(1, rect_of(extents));
  }
  // Comes last, since widening can make boxes meet, and those are then merged.
  boxes_ = plan.widened_for_clip(std::move(boxes_), 0, plan.entries().size());
}

}  // namespace rt
