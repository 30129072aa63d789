#include "runtime/render/damage_tracker.h"

namespace rt {

namespace {

bool same_place(const std::optional<Matrix>& one, const std::optional<Matrix>& other) {
  if (!one || !other) return one.has_value() == other.has_value();
  return one->a == other->a && one->b == other->b && one->c == other->c && one->d == other->d &&
         one->tx == other->tx && one->ty == other->ty;
}

}  // namespace

DamageTracker::DamageTracker() : damage_(cairo_region_create()) {}

DamageTracker::~DamageTracker() { cairo_region_destroy(damage_); }

const cairo_region_t* DamageTracker::next_frame(const OcclusionPlan& plan) {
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
        add(was.pixels);
        add(now.pixels);
      }
      shown_.erase(before);
    }
    next_.emplace(&object, now);
  }
  // Shown before, not now.
  for (const auto& [object, was] : shown_) add(was.pixels);
  shown_.swap(next_);
  return damage_;
}

void DamageTracker::add(const Rect& pixels) {
  if (pixels.empty()) return;
  const cairo_rectangle_int_t box{int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height)};
  cairo_region_union_rectangle(damage_, &box);
}

}  // namespace rt
