#pragma once
// The root of the display tree, one per app: the full-screen size, the visible bounds within it, pointer,
// text and key input from a host, the input gate, focus, the on-screen keyboard and dragging.
//
// Every loop frame the stage moves its playing clips on and then sends enter_frame to every object on it
// that listens (a snapshot: objects added by a handler hear the next frame).
//
// Pointer input goes to the topmost object under the point that takes input: invisible objects (or inside
// invisible ancestors), masks and the parts of masked objects outside their mask take none, alpha 0 does;
// mouse_enabled false lets the point through an object (its children still take input); mouse_children
// false makes the container the target of hits on its children; a hit on plain graphics (shapes, bitmaps)
// makes their container the target. With no such object the stage itself is the target. A click follows
// an up on the object the down hit.
//
// Made with std::make_shared, like every display object.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/container.h"
#include "runtime/display/key_event.h"
#include "runtime/loop/loop.h"

namespace rt {

enum class Orientation { landscape, portrait };

class Stage : public Container {
 public:
  Stage(Loop& loop, int width, int height);
  ~Stage() override;

  Loop& loop() const { return loop_; }

  // The full-screen size, which the app lays itself out in.
  int stage_width() const { return width_; }
  int stage_height() const { return height_; }
  void set_size(int width, int height);
  // The part of the screen the app may use (the full screen unless a host says otherwise).
  const Rect& visible_bounds() const { return visible_bounds_; }
  void set_visible_bounds(const Rect& bounds);
  Orientation orientation() const;  // landscape when width >= height

  // Pointer input from the host, in stage coordinates.
  void pointer_down(double x, double y);
  void pointer_move(double x, double y);
  void pointer_up(double x, double y);
  Point pointer_position() const { return pointer_; }
  // The object that would take a pointer event at the point (the stage itself when nothing else does).
  std::shared_ptr<DisplayObject> hit_target(double x, double y);

  // The input gate: while closed every pointer event is refused (the pointer position is still followed,
  // and a press still moves the focus); closing it also forgets a press under way, so that no click
  // completes across a transition.
  void set_input_enabled(bool enabled);
  bool input_enabled() const { return input_enabled_; }

  // Focus: the object that receives typed text and keys. A pointer down gives it to the nearest object
  // under the point (or ancestor of it) that accepts focus, and takes it away when there is none.
  void set_focus(const std::shared_ptr<DisplayObject>& object);
  // Null when nothing has focus or the focused object has left the stage.
  std::shared_ptr<DisplayObject> focus() const;
  // Text and keys from the host, for the focused object. A key goes as key_down to the focused object (or
  // the stage), bubbling, and then to the object's on_key unless a listener prevented its default.
  void text_input(std::string_view utf8);
  void key_down(Key key, std::uint32_t char_code = 0, KeyModifiers modifiers = {});

  // The on-screen keyboard: shown when an object that wants it takes focus (or on request), hidden when
  // focus leaves it. keyboard_shown / keyboard_hidden go to that object and bubble to the stage.
  void request_soft_keyboard();
  bool soft_keyboard_shown() const { return keyboard_shown_; }
  // The keyboard's area on the stage while it is shown (a band at the bottom), else empty.
  Rect soft_keyboard_rect() const;
  void set_soft_keyboard_height(double height) { keyboard_height_ = height; }

  // Dragging: pointer moves place the object (its registration point under the pointer when lock_centre,
  // else keeping its offset), clamped to `bounds` in its parent's space. One drag at a time.
  void start_drag(const std::shared_ptr<DisplayObject>& object, bool lock_centre = false,
                  std::optional<Rect> bounds = std::nullopt);
  void stop_drag();
  std::shared_ptr<DisplayObject> dragged() const;

  // Counts the changes to anything shown: a picture drawn at one count is still right while the count
  // stays. Several pictures of one stage (a window and a snapshot's) can each tell what they missed.
  std::uint64_t changes() const { return changes_; }
  void mark_changed() { ++changes_; }

 private:
  struct Drag {
    std::weak_ptr<DisplayObject> object;
    Point offset;  // object position minus pointer, in the parent's space
    std::optional<Rect> bounds;
  };

  void run_frame();
  void dispatch_pointer(std::string_view type, const std::shared_ptr<DisplayObject>& target);
  void move_focus_for_tap(const std::shared_ptr<DisplayObject>& target);
  // The object if it is still on this stage, else null.
  std::shared_ptr<DisplayObject> if_on_stage(const std::weak_ptr<DisplayObject>& object) const;
  void show_keyboard(const std::shared_ptr<DisplayObject>& owner, bool shown);
  void follow_drag();

  Loop& loop_;
  Loop::Id frame_listener_ = 0;
  int width_;
  int height_;
  Rect visible_bounds_;
  Point pointer_;
  bool input_enabled_ = true;
  std::weak_ptr<DisplayObject> pressed_;
  std::weak_ptr<DisplayObject> focus_;
  bool keyboard_shown_ = false;
  double keyboard_height_ = 0;  // 0: 40 % of the stage height
  Drag drag_;
  std::uint64_t changes_ = 0;
};

}  // namespace rt
