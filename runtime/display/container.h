#pragma once
// A display object with children, drawn in order (the last on top). Adding a child takes it off its old
// parent first. Joining or leaving a tree that is on the stage sends added_to_stage / removed_from_stage to
// the whole subtree, parents before children; removed_from_stage arrives while the object is still on it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/display_object.h"

namespace rt {

class Container : public DisplayObject {
 public:
  using Children = std::vector<std::shared_ptr<DisplayObject>>;

  Container() = default;
  ~Container() override;

  // Adds on top, or at `index` (clamped to 0..num_children()). Returns the child, or null when it is this
  // container or one of its ancestors (which would make a loop).
  template <class T>
  std::shared_ptr<T> add_child(std::shared_ptr<T> child) {
    return insert_child(child, num_children()) ? child : nullptr;
  }
  template <class T>
  std::shared_ptr<T> add_child_at(std::shared_ptr<T> child, std::size_t index) {
    return insert_child(child, index) ? child : nullptr;
  }
  // Returns the removed child (null when it is not a child of this container / the index is out of range).
  std::shared_ptr<DisplayObject> remove_child(const DisplayObject& child);
  std::shared_ptr<DisplayObject> remove_child_at(std::size_t index);
  // Removes the children from `begin` up to, not including, `end`.
  void remove_children(std::size_t begin = 0, std::size_t end = SIZE_MAX);

  std::size_t num_children() const { return children_.size(); }
  const Children& children() const { return children_; }
  std::shared_ptr<DisplayObject> child_at(std::size_t index) const;
  // Nothing when `child` is not a child of this container.
  std::optional<std::size_t> index_of(const DisplayObject& child) const;
  bool contains(const DisplayObject& object) const;  // this container or a descendant
  // Moves a child to `index` (clamped). Returns false when it is not a child.
  bool set_child_index(const DisplayObject& child, std::size_t index);
  // Puts a child on top of its siblings.
  bool bring_to_top(const DisplayObject& child);

  // The first direct child of that name.
  std::shared_ptr<DisplayObject> get_child_by_name(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> get_child_as(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(get_child_by_name(name));
  }
  // The first descendant of that name, depth first in drawing order.
  std::shared_ptr<DisplayObject> find_by_name(std::string_view name) const;
  // Follows names of direct children separated by "." or "/" ("panel.login_btn").
  std::shared_ptr<DisplayObject> find_by_path(std::string_view path) const;

  // When false, the children take no pointer input and the container itself becomes the target.
  bool mouse_children() const { return mouse_children_; }
  void set_mouse_children(bool value) { mouse_children_ = value; }

  Rect local_bounds() const override;
  // A container has no content of its own: only its children are hit.
  void paint_filled_area(cairo_t* cr) const override {}
  bool hits_content(Point local) const override { return false; }

 protected:
  bool insert_child(const std::shared_ptr<DisplayObject>& child, std::size_t index);

 private:
  void release(const std::shared_ptr<DisplayObject>& child);
  void move_child(std::size_t from, std::size_t to);
  // Preorder list of an object and its descendants.
  static std::vector<std::shared_ptr<DisplayObject>> subtree(const std::shared_ptr<DisplayObject>& top);
  static void set_stage_of_subtree(DisplayObject& top, Stage* stage);
  static void join_stage(const std::shared_ptr<DisplayObject>& child, Stage* stage);
  static void leave_stage(const std::shared_ptr<DisplayObject>& child);

  Children children_;
  bool mouse_children_ = true;
};

}  // namespace rt
