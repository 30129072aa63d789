/*
 * Works out which objects of a tree show, where, and which are hidden by opaque ones drawn later.
 * visit walks the tree in drawing order, writing entries_ so that an object's descendants run from
 * its index + 1 up to its `end`, and collecting opaque rectangles in covers_; leave_out_unseen
 * then marks the hidden entries. Drawing follows the same order, calling next_reach for one object
 * after another, so next_ must stay in step with the walk. The clip methods widen boxes until they
 * cut no sensitive path, and draw_only_inside and redraw_children_inside limit a pass to a box.
 */
#include "runtime/render/occlusion_plan.h"

#include <cmath>
#include <utility>

#include "runtime/display/container.h"
#include "runtime/display/shape.h"

namespace rt {

namespace {

// Drawn into a group of its own that is then faded or masked onto what lies beneath.
bool groups(const DisplayObject& object) { return object.mask() != nullptr || object.alpha() < 1; }

// The part of `seen` that the object's mask lets through.
Rect seen_through_mask(const DisplayObject& object, const Rect& seen) {
  // No mask lets everything through; a mask scaled to nothing lets nothing through.
  if (!object.mask()) return seen;
  const Matrix mask_to_picture = object.mask_to_root();
  if (mask_to_picture.flattens()) return {};
  return seen.intersected(OcclusionPlan::pixels_reached(mask_to_picture.apply(object.mask()->local_bounds())));
}

bool encloses(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
         outer.bottom() >= inner.bottom();
}

// Text, pictures and upright rectangles blend pixel by pixel: a clip changes none of their pixels.
bool rasterises_clip_sensitive_paths(const DisplayObject& object, const Matrix& to_picture) {
  // A container is as sensitive as its children, tested under their full transforms. For the rest,
  // a turn or skew is enough to make even text or a picture sensitive.
  if (auto* container = dynamic_cast<const Container*>(&object)) {
    for (const auto& child : container->children()) {
      if (rasterises_clip_sensitive_paths(*child, child->local_matrix().then(to_picture))) return true;
    }
    return false;
  }
  if (to_picture.b != 0 || to_picture.c != 0) return true;
  auto* shape = dynamic_cast<const Shape*>(&object);
  return shape && !shape->only_upright_rectangles();
}

}  // namespace

Rect OcclusionPlan::pixels_reached(const Rect& box) {
  const double left = std::floor(box.x - edge_margin), top = std::floor(box.y - edge_margin);
  return {left, top, std::ceil(box.right() + edge_margin) - left, std::ceil(box.bottom() + edge_margin) - top};
}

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
  leave_out_unseen();
}

// Plans the group's children without an entry for the group itself: its own alpha and mask play no
// part, and covers among the children count as lying directly on the target. Returns the pixels
// the children reach within `seen`.
Rect OcclusionPlan::plan_content(const DisplayObject& group, const Matrix& group_to_picture, const Rect& seen) {
  entries_.clear();
  covers_.clear();
  next_ = 0;
  Rect pixels;
  if (auto* container = dynamic_cast<const Container*>(&group)) {
    for (const auto& child : container->children()) {
      if (shows(*child)) pixels = pixels.united(visit(*child, group_to_picture, seen, std::nullopt));
    }
  }
  leave_out_unseen();
  return pixels;
}

// Runs after the whole walk, because what hides an object is planned later than the object.
// `unseen` holds for the plan, while `left_out` is set again for each partial drawing.
void OcclusionPlan::leave_out_unseen() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].unseen = entries_[i].pixels.empty() || covered(i);
    entries_[i].left_out = entries_[i].unseen;
  }
}

// Starts again from `unseen`, so calls for several boxes in turn do not build on one another.
void OcclusionPlan::draw_only_inside(const Rect& box) {
  next_ = 0;
  for (Entry& entry : entries_) entry.left_out = entry.unseen || !entry.pixels.intersects(box);
}

std::optional<Rect> OcclusionPlan::next_reach() {
  if (next_ >= entries_.size()) return std::nullopt;
  last_ = next_;
  const Entry& entry = entries_[next_];
  // A left-out object takes its descendants with it: entry 2 with end 6 moves next_ to 6. The
  // caller must then not descend into it, or the two would fall out of step.
  next_ = entry.left_out ? entry.end : next_ + 1;
  if (entry.left_out) return std::nullopt;
  return entry.pixels;
}

// Widening can make boxes meet, and a merged box can cut an object that neither cut before, so
// both steps repeat until nothing merges. Each merge removes a box, which bounds the rounds.
std::vector<Rect> OcclusionPlan::widened_for_clip(std::vector<Rect> boxes, std::size_t begin, std::size_t end) const {
  for (bool merged = true; merged;) {
    merged = false;
    for (Rect& box : boxes) box = widened_for_clip(box, begin, end);
    for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
        if (!boxes[i].intersects(boxes[j])) continue;
        boxes[i] = boxes[i].united(boxes[j]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(j));
        merged = true;
      }
    }
  }
  return boxes;
}

// Growing over one object can cut into an earlier one, hence the repeated passes. A box from 0 to
// 10 that cuts an object at 8 to 20 grows to 20, then cuts one at 18 to 30 and grows to 30.
Rect OcclusionPlan::widened_for_clip(Rect box, std::size_t begin, std::size_t end) const {
  for (bool widened = true; widened;) {
    widened = false;
    for (std::size_t i = begin; i < end; ++i) {
      const Entry& entry = entries_[i];
      if (!entry.clip_sensitive || entry.unseen || !entry.pixels.intersects(box) || encloses(box, entry.pixels)) {
        continue;
      }
      box = box.united(entry.pixels);
      widened = true;
    }
  }
  return box;
}

// Boxes around the descendants of `index` that are sensitive and were cut by what is seen; the
// widening looks at those descendants alone.
std::vector<Rect> OcclusionPlan::cut_sensitive_below(std::size_t index) const {
  const std::size_t begin = index + 1, end = entries_[index].end;
  std::vector<Rect> boxes;
  for (std::size_t i = begin; i < end; ++i) {
    const Entry& entry = entries_[i];
    if (entry.clip_sensitive && entry.cut && !entry.unseen && !entry.pixels.empty()) boxes.push_back(entry.pixels);
  }
  return widened_for_clip(std::move(boxes), begin, end);
}

// Sets next_ back to the first child, so the children can be walked a second time; skip_children
// is the counterpart that passes over them.
void OcclusionPlan::redraw_children_inside(std::size_t index, const Rect& box) {
  next_ = index + 1;
  for (std::size_t i = index + 1; i < entries_[index].end; ++i) {
    entries_[i].left_out = entries_[i].unseen || !entries_[i].pixels.intersects(box);
  }
}

void OcclusionPlan::skip_children(std::size_t index) { next_ = entries_[index].end; }

// Asks about the object next_reach last dealt with, so it must be called before the walk moves on.
// A mask without a parent does not count as outside.
bool OcclusionPlan::masked_from_outside_below() const {
  auto* top = dynamic_cast<const Container*>(entries_[last_].object);
  if (!top) return false;
  for (std::size_t i = last_ + 1; i < entries_[last_].end; ++i) {
    const DisplayObject* mask = entries_[i].object->mask().get();
    if (mask && mask->parent() && !top->contains(*mask)) return true;
  }
  return false;
}

std::optional<Rect> OcclusionPlan::largest_cover() const {
  std::optional<Rect> largest;
  for (const Cover& cover : covers_) {
    const Rect& box = cover.pixels;
    // Covers inside a group are passed over, since the group is faded or masked afterwards and
    // need not end up opaque. Of equal areas the first is kept.
    if (!cover.group && (!largest || box.width * box.height > largest->width * largest->height)) largest = box;
  }
  return largest;
}

Rect OcclusionPlan::visit(const DisplayObject& object, const Matrix& parent_to_picture, const Rect& seen,
                          std::optional<std::size_t> group) {
  // Kept as an index, not a reference: visiting children grows entries_ and may move its elements.
  const std::size_t index = entries_.size();
  entries_.emplace_back().object = &object;
  const Matrix to_picture = object.local_matrix().then(parent_to_picture);
  const Rect seen_here = seen_through_mask(object, seen);
  Rect pixels;
  if (auto* container = dynamic_cast<const Container*>(&object)) {
    // Children of a faded or masked object carry its index as their group, so their covers hide
    // things within that group alone.
    const std::optional<std::size_t> inner = groups(object) ? std::optional(index) : group;
    for (const auto& child : container->children()) {
      if (shows(*child)) pixels = pixels.united(visit(*child, to_picture, seen_here, inner));
    }
  } else {
    pixels = OcclusionPlan::pixels_reached(to_picture.apply(object.local_bounds()));
    entries_[index].clip_sensitive = rasterises_clip_sensitive_paths(object, to_picture);
  }
  if (object.mask() && rasterises_clip_sensitive_paths(*object.mask(), object.mask_to_root())) {
    entries_[index].clip_sensitive = true;
  }
  // Compared before the intersection, after which nothing would stick out.
  entries_[index].cut = !encloses(seen_here, pixels);
  pixels = pixels.intersected(seen_here);
  entries_[index].pixels = pixels;
  entries_[index].end = entries_.size();
  // A faded or masked object is no cover, as what lies beneath may show through it.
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
  // Rounds inwards, the opposite of pixels_reached: an area from 0.5 to 10.5 covers pixels 1 to
  // 10, a width of 9.
  const double left = std::ceil(box.x), top = std::ceil(box.y);
  const Rect pixels{left, top, std::floor(box.right()) - left, std::floor(box.bottom()) - top};
  if (!pixels.empty()) covers_.push_back({pixels, index, group});
}

// By a cover drawn after the object and its children, onto the picture or group the object is drawn into.
bool OcclusionPlan::covered(std::size_t index) const {
  for (const Cover& cover : covers_) {
    // For an object at 3 with end 5, covers from 0 to 4 are drawn before it, by it or by its
    // descendants and hide nothing of it; those from 5 on may.
    if (cover.index < entries_[index].end) continue;
    // A cover in a group counts just for that group's descendants. One without a group also hides
    // objects inside earlier groups, as it is painted over the finished result.
    if (cover.group && !(*cover.group < index && index < entries_[*cover.group].end)) continue;
    if (encloses(cover.pixels, entries_[index].pixels)) return true;
  }
  return false;
}

}  // namespace rt
