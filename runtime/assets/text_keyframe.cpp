/*
 * Applies a keyframe's text description to a field, either whole or as the difference from the
 * keyframe being left. A new field goes through the same path as a kept one, with no description
 * to compare against, so both end up with the same settings. The comparison is between the two
 * descriptions and never reads the field's present state.
 */
#include "runtime/assets/text_keyframe.h"

namespace rt {
namespace {

TextFormat format_of(const TextDescription& description) {
  TextFormat format;
  format.font = description.font;
  format.size = description.size;
  format.color = rgb_of(description.color);
  format.bold = description.bold;
  format.align = description.align;
  return format;
}

}  // namespace

TextKeyframe::TextKeyframe(std::shared_ptr<const ClipDocument> document, const TextDescription& description)
    : document_(std::move(document)), description_(description) {}

std::shared_ptr<TextField> TextKeyframe::make() const {
  auto field = std::make_shared<TextField>();
  apply(*field, nullptr);
  return field;
}

void TextKeyframe::enter(DisplayObject& kept, const KeyframeContent* left) const {
  auto* field = dynamic_cast<TextField*>(&kept);
  if (!field) return;
  // Null when there is no keyframe before or when it held another kind of content; either way
  // everything is applied.
  const auto* left_text = dynamic_cast<const TextKeyframe*>(left);
  apply(*field, left_text ? &left_text->description_ : nullptr);
}

void TextKeyframe::apply(TextField& field, const TextDescription* left) const {
  const TextDescription& to = description_;
  auto differs = [left, &to](auto member) { return !left || left->*member != to.*member; };
  const TextFormat format = format_of(to);
  // The format is compared and set as a whole: going from size 12 to 14 with the same text sets
  // the format again but leaves the text alone.
  if (!left || format_of(*left) != format) {
    field.set_default_format(format);
    field.set_format(format);
  }
  if (differs(&TextDescription::width) || differs(&TextDescription::height)) field.set_size(to.width, to.height);
  if (differs(&TextDescription::wrap)) field.set_word_wrap(to.wrap);
  if (differs(&TextDescription::multiline)) field.set_multiline(to.multiline);
  if (differs(&TextDescription::input)) field.set_type(to.input ? TextFieldType::input : TextFieldType::dynamic);
  if (differs(&TextDescription::restrict)) field.set_restrict(to.restrict);
  if (differs(&TextDescription::max_chars)) field.set_max_chars(static_cast<std::size_t>(to.max_chars));
  if (differs(&TextDescription::password)) field.set_display_as_password(to.password);
  // Two empty optionals count as equal. Going from a colour to none switches the background off
  // and leaves its colour as it was.
  if (differs(&TextDescription::background)) {
    field.set_background(to.background.has_value());
    if (to.background) field.set_background_color(rgb_of(*to.background));
  }
  if (differs(&TextDescription::border)) {
    field.set_border(to.border.has_value());
    if (to.border) field.set_border_color(rgb_of(*to.border));
  }
  if (differs(&TextDescription::text)) field.set_text(to.text);
}

}  // namespace rt
