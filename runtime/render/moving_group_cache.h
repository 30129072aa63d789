#pragma once
// The content of a faded or masked container that moves across the picture by whole pixels while what it
// holds stays as it was (a dragged list, a sliding page): drawn once into a surface that reaches a little
// past what shows, in the way it moves, then copied at each new place instead of drawing its children
// again. A group is first seen, then cached from the frame it has moved as one; what is not drawn for a
// while is dropped.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "runtime/display/display_object.h"
#include "runtime/display/matrix.h"
#include "runtime/display/rect.h"

namespace rt {

class MovingGroupCache {
 public:
  // How far past what shows a surface reaches in the way its group moves, in pixels.
  static constexpr int lead = 256;
  // Draws the group's content onto cr through its current transform; `area` is the part that matters.
  using DrawContent = std::function<void(cairo_t* cr, const Rect& area)>;

  // A surface to copy and where its top-left pixel goes on the picture.
  struct Placed {
    cairo_surface_t* surface;
    int x;
    int y;
  };

  MovingGroupCache() = default;
  ~MovingGroupCache();
  MovingGroupCache(const MovingGroupCache&) = delete;
  MovingGroupCache& operator=(const MovingGroupCache&) = delete;

  // The group's content for the `needed` pixels of the picture, when it has moved as one since it was last
  // drawn; else nothing, and the group is to be drawn as usual.
  std::optional<Placed> content(const DisplayObject& group, const Matrix& to_picture, const Rect& needed,
                                const DrawContent& draw);
  void end_frame();
  std::size_t surfaces() const;

 private:
  struct Entry {
    std::uint64_t content_stamp = 0;
    Matrix last;     // the group's transform when last drawn
    Matrix made_at;  // its transform when the surface was drawn
    Rect area;       // the pixels the surface holds, at made_at
    Rect reach;      // the pixels its content may change, at made_at
    cairo_surface_t* surface = nullptr;
    std::uint64_t last_used = 0;
  };

  // Whether `to` is `from` moved by whole pixels; the move when it is.
  static std::optional<Point> whole_pixel_move(const Matrix& from, const Matrix& to);
  static void release(Entry& entry);
  bool make(Entry& entry, const DisplayObject& group, const Matrix& to_picture, const Rect& needed,
            Point move, const DrawContent& draw);

  std::unordered_map<const DisplayObject*, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace rt
