#pragma once
// A node of the display tree: placement in its parent (x, y, scale, rotation in degrees), alpha, visibility,
// a name for look-ups, an optional mask and the pointer-input switch. Owned by its parent through shared_ptr;
// the parent link is a plain pointer that the parent clears when it lets go of the child.
//
// Subclasses draw their own content in local coordinates (draw) and report its extent (local_bounds) and
// filled area (hits_content for exact hit tests, paint_filled_area for masks).

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/tweenable.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/matrix.h"
#include "runtime/display/point.h"
#include "runtime/display/rect.h"

namespace rt {

class Container;
class KeyEvent;
class Stage;

class DisplayObject : public EventDispatcher, public Tweenable, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  Container* parent() const { return parent_; }
  // The stage this object is shown on, or null when its tree is not on a stage.
  Stage* stage() const { return stage_; }
  bool on_stage() const { return stage_ != nullptr; }
  // The topmost ancestor (this object when it has no parent).
  DisplayObject& root();
  // Takes this object off its parent, if it has one.
  void remove_from_parent();

  double x() const { return x_; }
  double y() const { return y_; }
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }
  double rotation() const { return rotation_; }  // degrees, clockwise
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void set_x(double value);
  void set_y(double value);
  void set_position(double x, double y);
  void set_scale_x(double value);
  void set_scale_y(double value);
  void set_scale(double value);
  void set_rotation(double value);
  void set_alpha(double value);  // kept within 0..1
  void set_visible(bool value);

  // Width and height of the bounds in the parent's space; setting one rescales the object to it (objects
  // with a size of their own, such as text fields, resize instead).
  double width() const;
  double height() const;
  virtual void set_width(double value);
  virtual void set_height(double value);

  // Pointer input: when false the object is never the target of a pointer event; the point passes through
  // to what lies beneath (a container's children still take input unless mouse_children is off).
  bool mouse_enabled() const { return mouse_enabled_; }
  void set_mouse_enabled(bool value) { mouse_enabled_ = value; }
  // Shows a hand cursor on pointer hosts; no effect on input.
  bool button_mode() const { return button_mode_; }
  void set_button_mode(bool value) { button_mode_ = value; }

  // The mask's filled area (in its own place on the stage, or in this object's parent space when the mask
  // is in no tree) clips this object; a mask is not drawn itself. Null removes the mask.
  void set_mask(std::shared_ptr<DisplayObject> mask);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  bool is_mask() const { return !masked_objects_.empty(); }
  // The transform from the mask's space to root space (identity when there is no mask).
  Matrix mask_to_root() const;
  // Whether a point in root space lies inside the mask's filled area (true when there is no mask).
  bool mask_admits(Point global) const;

  // Transforms: local -> parent, and local -> stage (through every ancestor).
  Matrix local_matrix() const;
  Matrix global_matrix() const;
  Point local_to_global(Point local) const;
  // Nothing when a scale of 0 on the way makes the point unreachable.
  std::optional<Point> global_to_local(Point global) const;

  // The extent of what the object shows, in its own space (children included for containers).
  virtual Rect local_bounds() const { return {}; }
  // The bounds in another object's space; null means the root's space (the stage's, when on a stage).
  Rect bounds_in(const DisplayObject* space) const;
  Rect bounds_in_parent() const;

  // Bounds test (shape_flag false) or exact test of the filled area of the object and its descendants
  // (true), at a point in root (stage) space. Neither looks at visibility, so hidden markers can serve as
  // drop zones; the exact test respects masks.
  bool hit_test_point(double stage_x, double stage_y, bool shape_flag = false) const;
  // Whether the two objects' bounds in root space overlap.
  bool hit_test_object(const DisplayObject& other) const;

  // Draws the object's own content (not its children) in local coordinates.
  virtual void draw(cairo_t* cr) const {}
  // Fills the object's own filled area with cr's current source, in local coordinates (masks are made of
  // it); by default its bounds.
  virtual void paint_filled_area(cairo_t* cr) const;
  // Whether a point in local coordinates lies on the object's own filled area.
  virtual bool hits_content(Point local) const;
  // A rectangle in local coordinates that the object's own content paints wholly opaque, so that what lies
  // beneath it need not be drawn; none by default.
  virtual std::optional<Rect> opaque_area() const { return std::nullopt; }
  // Whether the object can be the target of pointer events. Plain graphics (shapes, bitmaps) cannot: a hit
  // on them makes their container the target, as on the original display list.
  virtual bool is_interactive() const { return true; }
  // Exact test of this object's filled area and its descendants' at a point in root space, through the
  // given transform from this object's space to root space; visibility does not matter, masks do.
  bool filled_area_contains(const Matrix& to_root, Point global) const;

  // Focus and keyboard, for objects that take typed input (text fields).
  virtual bool accepts_focus() const { return false; }
  // Whether taking focus should bring up the on-screen keyboard.
  virtual bool wants_soft_keyboard() const { return false; }
  // Typed text (UTF-8) and key presses, given by the stage while this object has focus. A key reaches
  // on_key only when no key_down listener prevented its default.
  virtual void on_text_input(std::string_view text) {}
  virtual void on_key(const KeyEvent& key) {}

  // Dispatches to this object's listeners and, for a bubbling event, to each ancestor's in turn. The target
  // and its ancestors are kept alive until the dispatch returns.
  void dispatch(Event& event) override;
  using EventDispatcher::dispatch;

  // Tweenable: "x", "y", "scaleX", "scaleY", "rotation", "alpha", "width", "height".
  std::optional<double> tween_get(std::string_view property) const override;
  void tween_set(std::string_view property, double value) override;

  // Marks the stage's picture as out of date (for a mask, the picture of what it masks); subclasses call it
  // when their content changes.
  void invalidate() const;

  // Stamps of the last change, never the same for two changes nor for two objects (a new object takes a
  // fresh one), so that a renderer can tell what changed since it drew without being told by whom: the look
  // stamp covers the object itself (placement, alpha, visibility, mask, own content, the list of its
  // children), the content stamp what it draws in its own space (own content and its whole subtree).
  std::uint64_t look_stamp() const { return look_stamp_; }
  std::uint64_t content_stamp() const { return content_stamp_; }

 protected:
  // Told just before the added_to_stage event, and before removed_from_stage while still on the stage.
  virtual void stage_entered() {}
  virtual void stage_leaving() {}

 private:
  friend class Container;
  friend class Stage;

  // After a change of placement, alpha or visibility (own_content false) or of what the object draws.
  void note_change(bool own_content) const;
  // Stamps the ancestors' content and tells their stage.
  void note_change_below(std::uint64_t stamp) const;

  std::string name_;
  Container* parent_ = nullptr;
  Stage* stage_ = nullptr;
  // Hearing removed_from_stage: a removal its handlers cause around it does not tell it again.
  bool leaving_stage_ = false;
  double x_ = 0, y_ = 0, scale_x_ = 1, scale_y_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouse_enabled_ = true;
  bool button_mode_ = false;
  std::shared_ptr<DisplayObject> mask_;
  // The objects that use this one as their mask: a mask in no stage's tree tells theirs of its changes.
  std::vector<const DisplayObject*> masked_objects_;
  mutable std::uint64_t look_stamp_;
  mutable std::uint64_t content_stamp_;
};

}  // namespace rt
