#pragma once
// Makes display objects from clip classes: a Clip whose keyframes make their children when the clip shows
// them (instances of other classes, shapes, text fields, bitmaps), and whose keyframes carry their
// soundtracks. What the keyframes keep to make children later is shared ownership of the documents, the
// class space and the picture and soundtrack caches, so a clip stays whole whatever happens to the library
// afterwards.

#include <functional>
#include <memory>
#include <string_view>

#include "runtime/assets/bitmap_cache.h"
#include "runtime/assets/class_space.h"
#include "runtime/assets/clip_document.h"
#include "runtime/assets/soundtrack_files.h"
#include "runtime/display/clip.h"

namespace rt {

class ClipBuilder {
 public:
  // `document` holds the classes being made (and is searched first for the classes they name), `space`
  // the rest.
  ClipBuilder(std::shared_ptr<const ClipDocument> document, std::shared_ptr<const ClassSpace> space,
              std::shared_ptr<BitmapCache> bitmaps, std::shared_ptr<SoundtrackFiles> soundtracks);

  // `description` is one of the document's classes.
  std::shared_ptr<Clip> make(const ClipClassDescription& description) const;
  // A class by name, from the document or the space; null when neither has it.
  std::shared_ptr<Clip> make(std::string_view class_name) const;

 private:
  using Maker = std::function<std::shared_ptr<DisplayObject>()>;
  // What makes the child, and for a text field what each keyframe gives it.
  void place_content(const ChildDescription& child, FramePlacement& placement) const;
  Maker instance_maker(const InstanceDescription& instance) const;
  Maker shape_maker(const ShapeDescription& shape) const;
  Maker bitmap_maker(const BitmapDescription& bitmap) const;
  std::shared_ptr<const KeyframeSound> soundtrack(const FrameDescription& frame) const;

  std::shared_ptr<const ClipDocument> document_;
  std::shared_ptr<const ClassSpace> space_;
  std::shared_ptr<BitmapCache> bitmaps_;
  std::shared_ptr<SoundtrackFiles> soundtracks_;
};

}  // namespace rt
