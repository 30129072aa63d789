/*
 * Keeps a child's slot in children_, its parent_ and its stage_ in step. Adding links the child
 * first and then announces the stage, while removal announces first and unlinks afterwards, so the
 * events go out with the child still attached. Their handlers can change the tree, so
 * announcements walk a snapshot of the subtree, and release() looks the child's index up again
 * once they return.
 */
#include "runtime/display/container.h"

#include <algorithm>

#include "runtime/display/stage.h"

namespace rt {

Container::~Container() {
  // Children are shared and may outlive the container, so their plain pointers back to it are
  // cleared.
  for (auto& child : children_) {
    child->parent_ = nullptr;
    // Only the stage itself dies while on the stage; what outlives it must not point to it.
    if (stage_) set_stage_of_subtree(*child, nullptr);
  }
}

bool Container::insert_child(const std::shared_ptr<DisplayObject>& child, std::size_t index) {
  if (!child) return false;
  // Walking up from here meets `child` if it is this container or an ancestor; linking it would
  // make a loop that walks along parent_ never leave.
  for (const DisplayObject* up = this; up; up = up->parent_) {
    if (up == child.get()) return false;
  }
  if (child->parent_ == this) {
    move_child(*index_of(*child), std::min(index, children_.size() - 1));
    return true;
  }
  std::shared_ptr<DisplayObject> keep = child;
  if (child->parent_) child->parent_->remove_child(*child);
  // Clamped only now, since leaving the old parent can run handlers that change this list.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
  invalidate();
  if (stage_) join_stage(child, stage_);
  return true;
}

std::shared_ptr<DisplayObject> Container::remove_child(const DisplayObject& child) {
  auto index = index_of(child);
  return index ? remove_child_at(*index) : nullptr;
}

std::shared_ptr<DisplayObject> Container::remove_child_at(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  // A copy, because release() erases the slot and the object must survive to be returned.
  std::shared_ptr<DisplayObject> child = children_[index];
  release(child);
  return child;
}

void Container::remove_children(std::size_t begin, std::size_t end) {
  end = std::min(end, children_.size());
  if (begin >= end) return;
  auto keep_alive = weak_from_this().lock();  // as in release(), for the whole sweep
  std::size_t count = end - begin;
  // Later children slide down into `begin`: removing 1 to 3 from A, B, C, D takes B, then C, and
  // leaves A, D. The size is tested on each turn because handlers may remove children too.
  for (std::size_t i = 0; i < count && begin < children_.size(); ++i) remove_child_at(begin);
}

void Container::release(const std::shared_ptr<DisplayObject>& child) {
  // The subtree hears removed_from_stage while still on the stage; its handlers may change this container,
  // or drop it, so it is kept until they are done.
  auto keep_alive = weak_from_this().lock();
  if (child->stage_) leave_stage(child);
  auto index = index_of(*child);
  // A removed_from_stage handler may already have taken the child out.
  if (!index) return;
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*index));
  child->parent_ = nullptr;
  set_stage_of_subtree(*child, nullptr);
  invalidate();
}

// `to` is a position in the list after the child is taken out, so it may be at most size - 1:
// moving A to 2 in A, B, C gives B, C, A. No stage events are sent.
void Container::move_child(std::size_t from, std::size_t to) {
  if (from == to) return;
  auto child = children_[from];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(to), child);
  invalidate();
}

std::shared_ptr<DisplayObject> Container::child_at(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

std::optional<std::size_t> Container::index_of(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return i;
  }
  return std::nullopt;
}

bool Container::contains(const DisplayObject& object) const {
  for (const DisplayObject* up = &object; up; up = up->parent_) {
    if (up == this) return true;
  }
  return false;
}

bool Container::set_child_index(const DisplayObject& child, std::size_t index) {
  auto from = index_of(child);
  if (!from) return false;
  move_child(*from, std::min(index, children_.size() - 1));
  return true;
}

bool Container::bring_to_top(const DisplayObject& child) { return set_child_index(child, children_.size()); }

std::shared_ptr<DisplayObject> Container::get_child_by_name(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

std::shared_ptr<DisplayObject> Container::find_by_name(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name() == name) return child;
    if (auto* container = dynamic_cast<const Container*>(child.get())) {
      if (auto found = container->find_by_name(name)) return found;
    }
  }
  return nullptr;
}

std::shared_ptr<DisplayObject> Container::find_by_path(std::string_view path) const {
  const Container* here = this;
  std::shared_ptr<DisplayObject> found;
  // For "panel.login_btn" this finds panel, then login_btn inside it. A further step below an
  // object that is no container gives null, as does an empty path; a single trailing separator has
  // no effect.
  while (!path.empty()) {
    std::size_t cut = path.find_first_of("./");
    std::string_view step = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    if (!here) return nullptr;
    found = here->get_child_by_name(step);
    if (!found) return nullptr;
    here = dynamic_cast<const Container*>(found.get());
  }
  return found;
}

Rect Container::local_bounds() const {
  Rect bounds;
  for (const auto& child : children_) bounds = bounds.united(child->bounds_in_parent());
  return bounds;
}

std::vector<std::shared_ptr<DisplayObject>> Container::subtree(const std::shared_ptr<DisplayObject>& top) {
  std::vector<std::shared_ptr<DisplayObject>> order{top};
  if (auto* container = dynamic_cast<Container*>(top.get())) {
    for (auto& child : container->children_) {
      auto below = subtree(child);
      order.insert(order.end(), below.begin(), below.end());
    }
  }
  return order;
}

void Container::set_stage_of_subtree(DisplayObject& top, Stage* stage) {
  top.stage_ = stage;
  if (auto* container = dynamic_cast<Container*>(&top)) {
    for (auto& child : container->children_) set_stage_of_subtree(*child, stage);
  }
}

void Container::join_stage(const std::shared_ptr<DisplayObject>& child, Stage* stage) {
  set_stage_of_subtree(*child, stage);
  stage->mark_changed();
  // The whole subtree has its stage before the first handler runs. An object that a handler adds
  // is not in this list; its own insert_child() announces it.
  for (auto& object : subtree(child)) {
    // A handler before may have taken this one off again.
    if (object->stage_ != stage) continue;
    object->stage_entered();
    object->dispatch(event_type::added_to_stage);
  }
}

// Parents go first, so a child hears the event with its own stage_ still set, though its parent's
// is already null. leaving_stage_ stops a handler that removes the same object again from
// announcing it twice.
void Container::leave_stage(const std::shared_ptr<DisplayObject>& child) {
  for (auto& object : subtree(child)) {
    if (!object->stage_ || object->leaving_stage_) continue;  // already told, or being told
    object->leaving_stage_ = true;
    object->stage_leaving();
    object->dispatch(event_type::removed_from_stage);
    object->leaving_stage_ = false;
    object->stage_ = nullptr;
  }
}

}  // namespace rt
