#pragma once
// Which objects of a tree the renderer can leave out of a frame without changing a pixel: those whose
// drawing lies wholly outside the picture or outside their masks' bounds, and those wholly beneath an opaque
// rectangle drawn later onto the same picture (not from inside a faded or masked group, which does not
// replace what lies beneath it). Planned once a frame, then asked object by object in drawing order.

#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/display/matrix.h"
#include "runtime/display/rect.h"

namespace rt {

class OcclusionPlan {
 public:
  // How far, in pixels, smoothed edges may reach outside an object's bounds.
  static constexpr double edge_margin = 2;

  // The whole pixels that what draws inside the box on the picture, smoothed edges included, may change.
  static Rect pixels_reached(const Rect& box);
  // Whether the renderer draws the object at all (its children neither when not).
  static bool shows(const DisplayObject& object);

  struct Entry {
    const DisplayObject* object = nullptr;
    Rect pixels;          // what the object and its children may change, on the picture
    std::size_t end = 0;  // the index after its last descendant
    bool left_out = false;
    bool unseen = false;  // off the picture, outside its masks or beneath a cover
    // Draws paths whose edge pixels cairo rounds differently when a clip cuts through them (curves, slants):
    // such an object is drawn under the same clip as in a whole frame, or not at all.
    bool clip_sensitive = false;
    bool cut = false;  // by the picture's edge or a mask's bounds
  };

  void plan(const DisplayObject& root, int width, int height);
  // Plans the children of `group` alone, drawn onto a picture of their own through `group_to_picture`, of
  // which only `seen` matters. Returns what they may change there.
  Rect plan_content(const DisplayObject& group, const Matrix& group_to_picture, const Rect& seen);
  // Every object shown, in drawing order.
  const std::vector<Entry>& entries() const { return entries_; }
  // Starts the drawing order again, leaving out what lies wholly outside the box: the rest of the picture
  // is kept as it is.
  void draw_only_inside(const Rect& box);
  // For the next object the renderer draws (one that shows), in drawing order: the whole pixels of the
  // picture that it and its children may change, or nothing when they can be left out (and are not asked
  // about then).
  std::optional<Rect> next_reach();
  // The boxes widened until none cuts a clip-sensitive object of those from `begin` up to, not including,
  // `end`, and those that came to overlap merged.
  std::vector<Rect> widened_for_clip(std::vector<Rect> boxes, std::size_t begin, std::size_t end) const;
  // The index of the object the last reach was of.
  std::size_t last() const { return last_; }
  // The pixels of the clip-sensitive objects below the object at `index` that the picture's edge or a mask
  // cuts, in a few boxes apart from each other that cut no other.
  std::vector<Rect> cut_sensitive_below(std::size_t index) const;
  // Goes back to the first child of the object at `index`, leaving out what lies outside the box.
  void redraw_children_inside(std::size_t index, const Rect& box);
  // Leaves out the children of the object at `index` (drawn some other way).
  void skip_children(std::size_t index);
  // Whether something below the object the last reach was of shows through a mask that stands outside
  // it: such a mask may move while the object does not.
  bool masked_from_outside_below() const;
  // The largest rectangle of whole pixels painted opaque straight onto the picture this frame: what lies
  // there before the frame is drawn does not matter.
  std::optional<Rect> largest_cover() const;

 private:
  // An opaque rectangle and the faded or masked group it is drawn in (none: the picture itself).
  struct Cover {
    Rect pixels;  // the pixels it paints wholly
    std::size_t index = 0;
    std::optional<std::size_t> group;
  };

  // `seen`: the part of the picture that the masks of the object's ancestors let through.
  Rect visit(const DisplayObject& object, const Matrix& parent_to_picture, const Rect& seen,
             std::optional<std::size_t> group);
  void leave_out_unseen();
  Rect widened_for_clip(Rect box, std::size_t begin, std::size_t end) const;
  void add_cover(const DisplayObject& object, const Matrix& to_picture, std::size_t index,
                 std::optional<std::size_t> group);
  bool covered(std::size_t index) const;

  std::vector<Entry> entries_;
  std::vector<Cover> covers_;
  std::size_t next_ = 0;
  std::size_t last_ = 0;
};

}  // namespace rt
