/*
 * Turns class descriptions into clips in two stages. Making a clip walks its keyframes at once,
 * but each child gets only a maker, a function that builds it when called, so nested classes are
 * not descended into here. Makers own what they need through shared pointers and values copied
 * into them. A class found in the class space is made by a new builder bound to the document that
 * defines it.
 */
#include "runtime/assets/clip_builder.h"

#include <sstream>

#include "runtime/assets/text_keyframe.h"

#include "runtime/display/bitmap.h"
#include "runtime/display/event.h"
#include "runtime/display/shape.h"

namespace rt {
namespace {

// The indexes rely on the document reader having stored as many numbers as the op takes: two for
// move and line, four for quad, six for cubic, none for close.
void draw_path(Shape& shape, const std::vector<PathStep>& path) {
  for (const auto& step : path) {
    const auto& c = step.coordinates;
    switch (step.op) {
      case PathStep::Op::move: shape.move_to(c[0], c[1]); break;
      case PathStep::Op::line: shape.line_to(c[0], c[1]); break;
      case PathStep::Op::quad: shape.curve_to(c[0], c[1], c[2], c[3]); break;
      case PathStep::Op::cubic: shape.cubic_curve_to(c[0], c[1], c[2], c[3], c[4], c[5]); break;
      case PathStep::Op::close: shape.close_path(); break;
    }
  }
}

// Writes has_value beside each colour, because value_or(0) alone would give a shape without fill
// the same key as one filled with #00000000: the first writes "0 0", the second "0 1".
std::string shape_key(const ShapeDescription& shape) {
  std::ostringstream key;
  key << "shape " << static_cast<int>(shape.kind) << ' ' << shape.x << ' ' << shape.y << ' ' << shape.width << ' '
      << shape.height << ' ' << shape.corner_radius << ' ' << shape.fill.value_or(0) << ' ' << shape.fill.has_value()
      << ' ' << shape.stroke.value_or(0) << ' ' << shape.stroke.has_value() << ' ' << shape.stroke_width;
  for (const auto& step : shape.path) {
    key << ' ' << static_cast<int>(step.op);
    for (double c : step.coordinates) key << ',' << c;
  }
  return key.str();
}

// A named child stays the same instance from keyframe to keyframe while this stays the same: the same
// class, the same drawing, the same picture; a text field stays a text field (TextKeyframe brings it to
// each keyframe's text and look).
std::string content_key_of(const std::variant<InstanceDescription, ShapeDescription, TextDescription, BitmapDescription>& content) {
  return std::visit(
      [](const auto& description) -> std::string {
        using Content = std::decay_t<decltype(description)>;
        if constexpr (std::is_same_v<Content, InstanceDescription>) return "instance " + description.class_name;
        if constexpr (std::is_same_v<Content, ShapeDescription>) return shape_key(description);
        if constexpr (std::is_same_v<Content, TextDescription>) return "text";
        if constexpr (std::is_same_v<Content, BitmapDescription>) return "bitmap " + description.path;
      },
      content);
}

// What the keyframe does on entering its first frame: the "stop here" and the bubbling event.
std::function<void(Clip&)> script_of(const FrameDescription& frame) {
  if (!frame.stop && frame.event.empty()) return {};
  // Copies both values, so the script does not depend on the frame description. The stop comes
  // before the event so that it cannot undo what a listener does to the clip, such as starting it
  // again.
  return [stop = frame.stop, event = frame.event](Clip& clip) {
    if (stop) clip.stop();
    if (event.empty()) return;
    Event reached(event, true);
    clip.dispatch(reached);
  };
}

}  // namespace

ClipBuilder::ClipBuilder(std::shared_ptr<const ClipDocument> document, std::shared_ptr<const ClassSpace> space,
                         std::shared_ptr<BitmapCache> bitmaps, std::shared_ptr<SoundtrackFiles> soundtracks)
    : document_(std::move(document)),
      space_(std::move(space)),
      bitmaps_(std::move(bitmaps)),
      soundtracks_(std::move(soundtracks)) {}

// `description` must live inside document_: shape makers keep references into it and count on
// document_ to hold it alive.
std::shared_ptr<Clip> ClipBuilder::make(const ClipClassDescription& description) const {
  std::vector<ClipKeyframe> keyframes;
  keyframes.reserve(description.keyframes.size());
  for (const auto& frame : description.keyframes) {
    ClipKeyframe keyframe{frame.label, frame.span, {}, script_of(frame), soundtrack(frame)};
    keyframe.children.reserve(frame.children.size());
    for (const auto& child : frame.children) {
      // Only named children are matched between keyframes, so only they need a content key.
      std::string key = child.name.empty() ? std::string() : content_key_of(child.content);
      FramePlacement placement{child.name, std::move(key), child.x, child.y, child.scale_x, child.scale_y,
                               child.rotation, child.alpha, child.visible, {}, {}};
      // Sets the maker, and for a text field the content, which the two empty braces above leave
      // unset.
      place_content(child, placement);
      keyframe.children.push_back(std::move(placement));
    }
    keyframes.push_back(std::move(keyframe));
  }
  return std::make_shared<Clip>(std::move(keyframes), description.frame_rate);
}

std::shared_ptr<Clip> ClipBuilder::make(std::string_view class_name) const {
  if (document_) {
    if (const auto* own = document_->find(class_name)) return make(*own);
  }
  auto entry = space_->find(class_name);
  if (!entry.description) return nullptr;
  // entry.document takes the place of document_ here, so the names, pictures and sounds of the
  // class are looked up where it was defined, and its makers keep that document alive and not the
  // one that named it.
  return ClipBuilder(entry.document, space_, bitmaps_, soundtracks_).make(*entry.description);
}

std::shared_ptr<const KeyframeSound> ClipBuilder::soundtrack(const FrameDescription& frame) const {
  return frame.sound.empty() ? nullptr : soundtracks_->get(document_->image_folder(), frame.sound);
}

void ClipBuilder::place_content(const ChildDescription& child, FramePlacement& placement) const {
  std::visit(
      [this, &placement](const auto& content) {
        using Content = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<Content, InstanceDescription>) placement.make = instance_maker(content);
        if constexpr (std::is_same_v<Content, ShapeDescription>) placement.make = shape_maker(content);
        if constexpr (std::is_same_v<Content, TextDescription>) {
          // The maker and placement.content share this one TextKeyframe, so the field is made from
          // the same object that the keyframe carries.
          auto text = std::make_shared<const TextKeyframe>(document_, content);
          placement.make = [text] { return text->make(); };
          placement.content = std::move(text);
        }
        if constexpr (std::is_same_v<Content, BitmapDescription>) placement.make = bitmap_maker(content);
      },
      child.content);
}

ClipBuilder::Maker ClipBuilder::instance_maker(const InstanceDescription& instance) const {
  // Looks the class up on each call and not now, so a class replaced in the space since is made in
  // its newer form, unless this builder's document defines it.
  return [builder = *this, class_name = instance.class_name]() -> std::shared_ptr<DisplayObject> {
    // Checked when the document joined; a class taken out of the space since leaves an empty clip.
    auto clip = builder.make(class_name);
    return clip ? clip : std::make_shared<Clip>();
  };
}

ClipBuilder::Maker ClipBuilder::shape_maker(const ShapeDescription& description) const {
  // The description is held by reference, and `keep` owns the document it lies in. Without that
  // capture the reference would dangle once the document's other owners let go.
  return [&description, keep = document_] {
    auto shape = std::make_shared<Shape>();
    // A stroke of 0xff000080 is split into colour 0xff0000 and alpha 128/255, about 0.5. An absent
    // stroke or fill makes no call, which differs from a fully transparent one.
    if (description.stroke) shape->line_style(description.stroke_width, rgb_of(*description.stroke), alpha_of(*description.stroke));
    if (description.fill) shape->begin_fill(rgb_of(*description.fill), alpha_of(*description.fill));
    switch (description.kind) {
      case ShapeDescription::Kind::rect: shape->draw_rect(description.x, description.y, description.width, description.height); break;
      case ShapeDescription::Kind::rounded_rect:
        shape->draw_round_rect(description.x, description.y, description.width, description.height, description.corner_radius);
        break;
      case ShapeDescription::Kind::ellipse: shape->draw_ellipse(description.x, description.y, description.width, description.height); break;
      case ShapeDescription::Kind::path: draw_path(*shape, description.path); break;
    }
    if (description.fill) shape->end_fill();
    return shape;
  };
}

ClipBuilder::Maker ClipBuilder::bitmap_maker(const BitmapDescription& description) const {
  // Folder and path are copied, so unlike a shape maker this one needs no hold on the document.
  return [bitmaps = bitmaps_, folder = document_->image_folder(), path = description.path] {
    // A picture missing from the folder shows as an empty bitmap; AssetLibrary reports it when loading.
    return std::make_shared<Bitmap>(bitmaps->get(folder, path));
  };
}

}  // namespace rt
