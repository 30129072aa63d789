/*
 * Swaps a text field between its placeholder and typed text as focus comes and goes. No flag
 * records which is showing: it is read back from the field's text and mask, so both must be
 * changed together.
 */
#include "app/login_package/placeholder_field.h"

namespace app {

placeholder_field::placeholder_field(std::shared_ptr<rt::TextField> field, std::string placeholder,
                                     kind kind_)
    : field_(std::move(field)), placeholder_(std::move(placeholder)), kind_(kind_) {
  focus_in_id_ = field_->add_listener(rt::event_type::focus_in, [this](rt::Event&) { focus_in(); });
  focus_out_id_ = field_->add_listener(rt::event_type::focus_out, [this](rt::Event&) { focus_out(); });
  show_placeholder();
}

placeholder_field::~placeholder_field() {
  // The field is shared and may outlive this object, while its listeners capture this.
  field_->remove_listener(focus_in_id_);
  field_->remove_listener(focus_out_id_);
}

void placeholder_field::show_placeholder() {
  field_->set_display_as_password(false);
  field_->set_text(placeholder_);
}

bool placeholder_field::shows_placeholder() const {
  return field_->text() == placeholder_ && !field_->display_as_password();
}

std::string placeholder_field::text() const { return field_->text(); }

void placeholder_field::clear() {
  // Does not bring the placeholder back, so shows_placeholder is false afterwards.
  field_->set_text("");
}

void placeholder_field::focus_in() {
  if (!attached_) return;
  if (shows_placeholder()) field_->set_text("");
  if (kind_ == kind::password) field_->set_display_as_password(true);
  // Read after the placeholder is removed, so an emptied field gets caret 0.
  field_->set_caret_index(field_->length());
  if (on_focus_in) on_focus_in();
}

void placeholder_field::focus_out() {
  if (!attached_) return;
  const std::string typed = field_->text();
  if (typed.empty() || typed == " ") show_placeholder();
  if (on_focus_out) on_focus_out();
}

}  // namespace app
