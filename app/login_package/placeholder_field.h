#pragma once
// An input field that shows a placeholder while empty: taking focus clears the placeholder, leaving the
// field empty (or with one blank) brings it back. A password field is masked from its first focus on and
// unmasked only while it shows its placeholder, so a typed password is never shown.

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/text_field.h"

namespace app {

class placeholder_field {
 public:
  enum class kind { plain, password };

  placeholder_field(std::shared_ptr<rt::TextField> field, std::string placeholder, kind kind_);
  ~placeholder_field();
  placeholder_field(const placeholder_field&) = delete;
  placeholder_field& operator=(const placeholder_field&) = delete;

  // Runs after the field's own focus handling, while the handling is attached.
  std::function<void()> on_focus_in;
  std::function<void()> on_focus_out;

  // Shows the placeholder, unmasked.
  void show_placeholder();
  // A password field shows its placeholder only while unmasked: a typed "Enter Password" is a password.
  bool shows_placeholder() const;
  std::string text() const;
  // Whether focus changes are handled.
  void set_attached(bool attached) { attached_ = attached; }
  // Empties the field, for a screen that goes: what was typed does not outlive it.
  void clear();
  const std::shared_ptr<rt::TextField>& field() const { return field_; }

 private:
  void focus_in();
  void focus_out();

  std::shared_ptr<rt::TextField> field_;
  std::string placeholder_;
  kind kind_;
  bool attached_ = true;
  rt::EventDispatcher::ListenerId focus_in_id_ = 0;
  rt::EventDispatcher::ListenerId focus_out_id_ = 0;
};

}  // namespace app
