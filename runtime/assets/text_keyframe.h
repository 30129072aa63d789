#pragma once
// A text field as one keyframe of a clip class describes it: makes the field, and brings a field kept from
// the keyframe before to this one. A kept field takes the text, format, box and options of this keyframe
// where they differ from the keyframe it leaves, so every frame shows its own text while a text that code
// gave the field survives frames whose art does not change it.

#include <memory>

#include "runtime/assets/clip_document.h"
#include "runtime/display/clip_frame.h"
#include "runtime/display/text_field.h"

namespace rt {

class TextKeyframe : public KeyframeContent {
 public:
  // `description` lies in `document`, which this keeps.
  TextKeyframe(std::shared_ptr<const ClipDocument> document, const TextDescription& description);

  std::shared_ptr<TextField> make() const;
  void enter(DisplayObject& kept, const KeyframeContent* left) const override;

 private:
  // Everything when `left` is null.
  void apply(TextField& field, const TextDescription* left) const;

  std::shared_ptr<const ClipDocument> document_;
  const TextDescription& description_;
};

}  // namespace rt
