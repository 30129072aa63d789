#pragma once
// What a clip's timeline holds, as data: keyframes, each shown for `span` frames, with an optional label,
// a script run when the keyframe is entered, an optional soundtrack, and the children it places.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Clip;
class DisplayObject;
class Loop;

// A keyframe's soundtrack, played on a channel of the clip's own (see Clip for when it starts and stops).
class KeyframeSound {
 public:
  virtual ~KeyframeSound() = default;
  // Starts playing through the loop's sound output; gives back what stops that playing.
  virtual std::function<void()> start(Loop& loop) const = 0;
};

// What a keyframe gives a child beyond its place, such as a text field's text and look: the art's builder
// knows it. A child kept from the keyframe before takes only what differs from what that keyframe gave it
// (`left`, null when it gave nothing of this kind), so changes made by code survive where the art holds still.
class KeyframeContent {
 public:
  virtual ~KeyframeContent() = default;
  virtual void enter(DisplayObject& kept, const KeyframeContent* left) const = 0;
};

// One child of a keyframe. A named child that the previous keyframe also placed, under the same name and
// with the same content key, is the same instance on the new one (it keeps its state and listeners, and
// takes only the properties and content that differ between the two keyframes, so changes made by code
// survive); other children are made anew by `make`.
struct FramePlacement {
  std::string name;         // empty: unnamed, replaced on every keyframe change
  std::string content_key;  // what `make` builds (a class name, a shape's description)
  double x = 0, y = 0;
  double scale_x = 1, scale_y = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  bool visible = true;
  std::function<std::shared_ptr<DisplayObject>()> make;
  std::shared_ptr<const KeyframeContent> content;  // null: the child has nothing beyond its place
};

struct ClipKeyframe {
  std::string label;  // empty: unlabelled
  int span = 1;       // frames this keyframe lasts (at least 1)
  std::vector<FramePlacement> children;
  // Runs when the playhead enters the keyframe's first frame (a "stop here", a bubbling event).
  std::function<void(Clip&)> script;
  std::shared_ptr<const KeyframeSound> sound;  // null: none
};

}  // namespace rt
