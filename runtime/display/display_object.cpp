/*
 * Holds a display object's placement and works out its matrices, bounds and hit tests from it on
 * demand, so no cached geometry can go stale after a set. A setter that changes something ends in
 * note_change, which stamps this object, its ancestors and whatever it masks, then tells the
 * stage. Masks are linked both ways: the masked object shares ownership of its mask, and the mask
 * lists plain pointers back, which set_mask and the destructor keep in step.
 */
#include "runtime/display/display_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/stage.h"

namespace rt {

namespace {

// Starts at 1. Relaxed order is enough because only the number itself must be unique; no other
// data is handed over with it.
std::uint64_t next_stamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

// Reading look_stamp_ for the second stamp relies on it being declared before content_stamp_ in
// the class.
DisplayObject::DisplayObject() : look_stamp_(next_stamp()), content_stamp_(look_stamp_) {}

DisplayObject::~DisplayObject() {
  // The mask may outlive this object, so its plain pointer back has to go now.
  if (mask_) std::erase(mask_->masked_objects_, this);
}

DisplayObject& DisplayObject::root() {
  DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return *top;
}

void DisplayObject::remove_from_parent() {
  // Nothing of this object is touched after the call, since the parent may have held the last
  // reference.
  if (parent_) parent_->remove_child(*this);
}

void DisplayObject::set_x(double value) {
  // An equal value returns before a stamp is taken, so a renderer comparing stamps sees no change.
  if (x_ == value) return;
  x_ = value;
  // False leaves this object's content stamp alone: moving it does not alter what it draws in its
  // own space, only what its ancestors show.
  note_change(false);
}

void DisplayObject::set_y(double value) {
  if (y_ == value) return;
  y_ = value;
  note_change(false);
}

void DisplayObject::set_position(double x, double y) {
  set_x(x);
  set_y(y);
}

void DisplayObject::set_scale_x(double value) {
  if (scale_x_ == value) return;
  scale_x_ = value;
  note_change(false);
}

void DisplayObject::set_scale_y(double value) {
  if (scale_y_ == value) return;
  scale_y_ = value;
  note_change(false);
}

void DisplayObject::set_scale(double value) {
  set_scale_x(value);
  set_scale_y(value);
}

void DisplayObject::set_rotation(double value) {
  if (rotation_ == value) return;
  rotation_ = value;
  note_change(false);
}

void DisplayObject::set_alpha(double value) {
  // Clamped before the comparison, so 1.5 on an object already at 1 counts as no change.
  value = std::clamp(value, 0.0, 1.0);
  if (alpha_ == value) return;
  alpha_ = value;
  note_change(false);
}

void DisplayObject::set_visible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  note_change(false);
}

double DisplayObject::width() const { return bounds_in_parent().width; }
double DisplayObject::height() const { return bounds_in_parent().height; }

namespace {

// The scale that gives `wanted` as the extent in the parent's space, or nothing when there is no content.
std::optional<double> scale_for(double wanted, double unscaled, double current_extent, double current_scale,
                                double rotation) {
  // Without rotation the current scale plays no part: 100 wanted from 50 unscaled gives 2, even
  // when the scale is 0 now.
  if (rotation == 0 && unscaled > 0) return wanted / unscaled;
  // Otherwise the current scale changes by the ratio of the extents: scale 2, extent 80 and 40
  // wanted give 1. An extent of 0 would divide by zero, so it yields nothing and the setters leave
  // the scale as it is.
  if (current_extent > 0) return current_scale * wanted / current_extent;
  return std::nullopt;
}

}  // namespace

void DisplayObject::set_width(double value) {
  if (auto scale = scale_for(value, local_bounds().width, width(), scale_x_, rotation_)) set_scale_x(*scale);
}

void DisplayObject::set_height(double value) {
  if (auto scale = scale_for(value, local_bounds().height, height(), scale_y_, rotation_)) set_scale_y(*scale);
}

void DisplayObject::set_mask(std::shared_ptr<DisplayObject> mask) {
  // An object masking itself would keep itself alive, and mask_admits would call itself without
  // end.
  if (mask.get() == this) return;
  // Unlinked first, because the assignment below may release the last reference to the old mask.
  // Setting the same mask again still leaves a single entry in its list.
  if (mask_) std::erase(mask_->masked_objects_, this);
  mask_ = std::move(mask);
  if (mask_) mask_->masked_objects_.push_back(this);
  note_change(false);
}

Matrix DisplayObject::mask_to_root() const {
  if (!mask_) return {};
  if (mask_->parent_) return mask_->global_matrix();
  Matrix placement = mask_->local_matrix();
  // then() applies the left matrix first: a mask at x 10 under a parent at x 100 lands at 110 in
  // root space.
  return parent_ ? placement.then(parent_->global_matrix()) : placement;
}

bool DisplayObject::mask_admits(Point global) const {
  return !mask_ || mask_->filled_area_contains(mask_to_root(), global);
}

Matrix DisplayObject::local_matrix() const {
  return Matrix::placement(x_, y_, scale_x_, scale_y_, rotation_);
}

Matrix DisplayObject::global_matrix() const {
  Matrix result = local_matrix();
  // Goes from the inside out, so each ancestor's placement acts on the result of those below it.
  for (const DisplayObject* up = parent_; up; up = up->parent_) result = result.then(up->local_matrix());
  return result;
}

Point DisplayObject::local_to_global(Point local) const { return global_matrix().apply(local); }

std::optional<Point> DisplayObject::global_to_local(Point global) const {
  auto inverse = global_matrix().inverted();
  if (!inverse) return std::nullopt;
  return inverse->apply(global);
}

Rect DisplayObject::bounds_in(const DisplayObject* space) const {
  Rect local = local_bounds();
  // Needs no inverse, so this works even when the object's own scale is 0.
  if (space == this) return local;
  Matrix to_space = global_matrix();
  if (space) {
    auto from_root = space->global_matrix().inverted();
    if (!from_root) return {};
    // Goes up to root space and down again, which is meaningful only when both objects share a
    // root.
    to_space = to_space.then(*from_root);
  }
  return to_space.apply(local);
}

Rect DisplayObject::bounds_in_parent() const { return local_matrix().apply(local_bounds()); }

bool DisplayObject::hit_test_point(double stage_x, double stage_y, bool shape_flag) const {
  Point global{stage_x, stage_y};
  if (!shape_flag) return bounds_in(nullptr).contains(global);
  return filled_area_contains(global_matrix(), global);
}

bool DisplayObject::hit_test_object(const DisplayObject& other) const {
  return bounds_in(nullptr).intersects(other.bounds_in(nullptr));
}

bool DisplayObject::filled_area_contains(const Matrix& to_root, Point global) const {
  // Tested before the content and the children, so the mask cuts off the whole subtree. The mask's
  // own mask counts too, as mask_admits comes back through this method.
  if (!mask_admits(global)) return false;
  auto inverse = to_root.inverted();
  // A matrix without an inverse flattens the object to no area, and its children with it.
  if (!inverse) return false;
  if (hits_content(inverse->apply(global))) return true;
  auto* container = dynamic_cast<const Container*>(this);
  if (!container) return false;
  return std::any_of(container->children().begin(), container->children().end(), [&](const auto& child) {
    // Children serving as masks are not drawn, so they add no area. The matrix is handed down,
    // which spares each child the climb through its ancestors.
    return !child->is_mask() && child->filled_area_contains(child->local_matrix().then(to_root), global);
  });
}

void DisplayObject::paint_filled_area(cairo_t* cr) const {
  Rect bounds = local_bounds();
  if (bounds.empty()) return;
  cairo_rectangle(cr, bounds.x, bounds.y, bounds.width, bounds.height);
  cairo_fill(cr);
}

bool DisplayObject::hits_content(Point local) const { return local_bounds().contains(local); }

void DisplayObject::dispatch(Event& event) {
  set_target(event, this);
  // Raw pointers to call, shared ones to keep every object of the path alive until the dispatch returns.
  std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>> path;
  // lock() gives null for an object no shared_ptr owns, where shared_from_this would throw; hence
  // the plain pointer beside it. The path is complete before the first listener runs, so listeners
  // that move objects do not change who hears the event.
  path.emplace_back(this, weak_from_this().lock());
  if (event.bubbles()) {
    for (DisplayObject* up = parent_; up; up = up->parent_) path.emplace_back(up, up->weak_from_this().lock());
  }
  for (auto& [object, keep_alive] : path) {
    object->notify_listeners(event);
    if (event.propagation_stopped()) break;
  }
}

std::optional<double> DisplayObject::tween_get(std::string_view property) const {
  if (property == "x") return x_;
  if (property == "y") return y_;
  if (property == "scaleX") return scale_x_;
  if (property == "scaleY") return scale_y_;
  if (property == "rotation") return rotation_;
  if (property == "alpha") return alpha_;
  if (property == "width") return width();
  if (property == "height") return height();
  return std::nullopt;
}

void DisplayObject::tween_set(std::string_view property, double value) {
  // Width and height go through virtual setters, so an override is what a tween runs. An unknown
  // name is ignored.
  if (property == "x") set_x(value);
  else if (property == "y") set_y(value);
  else if (property == "scaleX") set_scale_x(value);
  else if (property == "scaleY") set_scale_y(value);
  else if (property == "rotation") set_rotation(value);
  else if (property == "alpha") set_alpha(value);
  else if (property == "width") set_width(value);
  else if (property == "height") set_height(value);
}

void DisplayObject::invalidate() const { note_change(true); }

void DisplayObject::note_change(bool own_content) const {
  // One stamp serves the whole change, for the object, its ancestors and what they mask alike.
  const std::uint64_t stamp = next_stamp();
  look_stamp_ = stamp;
  if (own_content) content_stamp_ = stamp;
  note_change_below(stamp);
  // What a mask or a part of it lets through changes the look of what it masks.
  for (const DisplayObject* up = this; up; up = up->parent_) {
    for (const DisplayObject* masked : up->masked_objects_) {
      // Only the look stamp: what the masked object draws itself is the same, just clipped
      // differently.
      masked->look_stamp_ = stamp;
      masked->note_change_below(stamp);
    }
  }
}

void DisplayObject::note_change_below(std::uint64_t stamp) const {
  // Starts at the parent, leaving this object's own stamps to the caller. Ancestors keep their
  // look stamps, as only what lies inside them changed.
  for (const DisplayObject* up = parent_; up; up = up->parent_) up->content_stamp_ = stamp;
  if (stage_) stage_->mark_changed();
}

}  // namespace rt
