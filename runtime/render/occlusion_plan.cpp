#include "runtime/render/occlusion_plan.h"

#include <cmath>

#include "runtime/display/container.h"

namespace rt {

namespace {

// Drawn into a group of its own that is then faded or masked onto what lies beneath.
bool groups(const DisplayObject& object) { return object.mask() != nullptr || object.alpha() < 1; }

// The whole pixels that what draws inside the box, smoothed edges included, may change.
Rect reach_of(const Rect& box) {
  const double margin = OcclusionPlan::edge_margin;
  const double left = std::floor(box.x - margin), top = std::floor(box.y - margin);
  return {left, top, std::ceil(box.right() + margin) - left, std::ceil(box.bottom() + margin) - top};
}

// The part of `seen` that the object's mask lets through.
Rect seen_through_mask(const DisplayObject& object, const Rect& seen) {
  if (!object.mask()) return seen;
  const Matrix mask_to_picture = object.mask_to_root();
  if (mask_to_picture.flattens()) return {};
  return seen.intersected(reach_of(mask_to_picture.apply(object.mask()->local_bounds())));
}

bool encloses(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
         outer.bottom() >= inner.bottom();
}

}  // namespace

bool OcclusionPlan::shows(const DisplayObject& object) {
  if (!object.visible() || object.is_mask() || object.alpha() <= 0) return false;
  // An object scaled to nothing covers no pixel. Cairo cannot take its transform: it would stop drawing the
  // rest of the frame.
  return !object.local_matrix().flattens();
}

void OcclusionPlan::plan(const DisplayObject& root, int width, int height) {
  entries_.clear();
  covers_.clear();
  next_ = 0;
  if (!shows(root)) return;
  visit(root, Matrix{}, Rect{0, 0, double(width), double(height)}, std::nullopt);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].left_out = entries_[i].pixels.empty() || covered(i);
  }
}

std::optional<Rect> OcclusionPlan::next_reach() {
  if (next_ >= entries_.size()) return std::nullopt;
  const Entry& entry = entries_[next_];
  next_ = entry.left_out ? entry.end : next_ + 1;
  if (entry.left_out) return std::nullopt;
  return entry.pixels;
}

std::optional<Rect> OcclusionPlan::largest_cover() const {
  std::optional<Rect> largest;
  for (const Cover& cover : covers_) {
    const Rect& box = cover.pixels;
    if (!cover.group && (!largest || box.width * box.height > largest->width * largest->height)) largest = box;
  }
  return largest;
}

Rect OcclusionPlan::visit(const DisplayObject& object, const Matrix& parent_to_picture, const Rect& seen,
                          std::optional<std::size_t> group) {
  const std::size_t index = entries_.size();
  entries_.emplace_back();
  const Matrix to_picture = object.local_matrix().then(parent_to_picture);
  const Rect seen_here = seen_through_mask(object, seen);
  Rect pixels;
  if (auto* container = dynamic_cast<const Container*>(&object)) {
    const std::optional<std::size_t> inner = groups(object) ? std::optional(index) : group;
    for (const auto& child : container->children()) {
      if (shows(*child)) pixels = pixels.united(visit(*child, to_picture, seen_here, inner));
    }
  } else {
    pixels = reach_of(to_picture.apply(object.local_bounds()));
  }
  pixels = pixels.intersected(seen_here);
  entries_[index].pixels = pixels;
  entries_[index].end = entries_.size();
  if (!groups(object)) add_cover(object, to_picture, index, group);
  return pixels;
}

void OcclusionPlan::add_cover(const DisplayObject& object, const Matrix& to_picture, std::size_t index,
                              std::optional<std::size_t> group) {
  if (to_picture.b != 0 || to_picture.c != 0) return;
  const std::optional<Rect> area = object.opaque_area();
  if (!area) return;
  // Only the pixels the rectangle wholly spans come out opaque; those along its edges are blended.
  const Rect box = to_picture.apply(*area);
  const double left = std::ceil(box.x), top = std::ceil(box.y);
  const Rect pixels{left, top, std::floor(box.right()) - left, std::floor(box.bottom()) - top};
  if (!pixels.empty()) covers_.push_back({pixels, index, group});
}

// By a cover drawn after the object and its children, onto the picture or group the object is drawn into.
bool OcclusionPlan::covered(std::size_t index) const {
  for (const Cover& cover : covers_) {
    if (cover.index < entries_[index].end) continue;
    if (cover.group && !(*cover.group < index && index < entries_[*cover.group].end)) continue;
    if (encloses(cover.pixels, entries_[index].pixels)) return true;
  }
  return false;
}

}  // namespace rt
