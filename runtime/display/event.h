#pragma once
// An event sent to a dispatcher's listeners. Types are texts, so app code adds its own; the display tree's
// types are below. A bubbling event dispatched on a display object goes to the target, then up through its
// ancestors, each in turn the current target, until a listener stops it.

#include <string>
#include <string_view>

namespace rt {

class EventDispatcher;

namespace event_type {
inline constexpr std::string_view added_to_stage = "addedToStage";
inline constexpr std::string_view removed_from_stage = "removedFromStage";
inline constexpr std::string_view enter_frame = "enterFrame";
inline constexpr std::string_view pointer_down = "pointerDown";  // PointerEvent, bubbles
inline constexpr std::string_view pointer_up = "pointerUp";      // PointerEvent, bubbles
inline constexpr std::string_view pointer_move = "pointerMove";  // PointerEvent, bubbles
inline constexpr std::string_view click = "click";               // PointerEvent, bubbles
inline constexpr std::string_view focus_in = "focusIn";          // bubbles
inline constexpr std::string_view focus_out = "focusOut";        // bubbles
inline constexpr std::string_view change = "change";             // bubbles
inline constexpr std::string_view key_down = "keyDown";          // KeyEvent, bubbles
inline constexpr std::string_view keyboard_shown = "keyboardShown";    // bubbles
inline constexpr std::string_view keyboard_hidden = "keyboardHidden";  // bubbles
}  // namespace event_type

class Event {
 public:
  explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }

  // The object the event was dispatched on, and the one whose listeners run now.
  EventDispatcher* target() const { return target_; }
  EventDispatcher* current_target() const { return current_target_; }
  template <class T>
  T* target_as() const { return dynamic_cast<T*>(target_); }
  template <class T>
  T* current_target_as() const { return dynamic_cast<T*>(current_target_); }

  // Stops bubbling after the current target's listeners; the immediate form skips its remaining ones too.
  void stop_propagation() { propagation_stopped_ = true; }
  void stop_immediate_propagation() { propagation_stopped_ = immediate_stopped_ = true; }
  bool propagation_stopped() const { return propagation_stopped_; }
  bool immediate_propagation_stopped() const { return immediate_stopped_; }

  // Asks the sender to skip what it would do after the dispatch (a key reaching a text field).
  void prevent_default() { default_prevented_ = true; }
  bool default_prevented() const { return default_prevented_; }

  // Typed access to a subclass: null when the event is of another kind.
  template <class T>
  T* as() { return dynamic_cast<T*>(this); }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* current_target_ = nullptr;
  bool propagation_stopped_ = false;
  bool immediate_stopped_ = false;
  bool default_prevented_ = false;
};

}  // namespace rt
