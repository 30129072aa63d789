#pragma once
// A key press, sent as key_down to the focused object (or the stage when nothing has focus) and bubbling.
// Typed characters arrive separately as text input (Stage::text_input).

#include <cstdint>

#include "runtime/display/event.h"

namespace rt {

enum class Key { other, enter, backspace, delete_forward, tab, escape, left, right, up, down, home, end, back };

struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

class KeyEvent : public Event {
 public:
  KeyEvent(Key key, std::uint32_t char_code = 0, KeyModifiers modifiers = {})
      : Event(event_type::key_down, true), key_(key), char_code_(char_code), modifiers_(modifiers) {}

  Key key() const { return key_; }
  // The Unicode character the key stands for, or 0.
  std::uint32_t char_code() const { return char_code_; }
  const KeyModifiers& modifiers() const { return modifiers_; }

 private:
  Key key_;
  std::uint32_t char_code_;
  KeyModifiers modifiers_;
};

}  // namespace rt
