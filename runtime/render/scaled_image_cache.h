#pragma once
// Pictures scaled once to the size they are shown at, so that a frame copies pixels instead of filtering
// them. A picture whose size changes from frame to frame (a scale tween) is not cached until it holds a
// size for a second frame: making a copy every frame would cost more than scaling while drawing. Entries
// not used for a while, of pictures that died, or beyond the byte budget (least recently used first) are
// dropped at the end of each frame.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "runtime/display/image.h"

namespace rt {

class ScaledImageCache {
 public:
  explicit ScaledImageCache(std::size_t byte_budget = 128u << 20, std::uint64_t idle_frames = 120);
  ~ScaledImageCache();
  ScaledImageCache(const ScaledImageCache&) = delete;
  ScaledImageCache& operator=(const ScaledImageCache&) = delete;

  // The picture at width x height pixels; owned by the cache until the next end_frame() at the earliest.
  // Null when the picture is changing size or its copy would exceed the whole budget (draw it through the
  // transform), or no surface can be made.
  cairo_surface_t* scaled(const std::shared_ptr<const Image>& image, int width, int height, bool smoothing);
  void end_frame();

  std::size_t entries() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  using Key = std::tuple<const Image*, int, int, bool>;
  struct Entry {
    std::weak_ptr<const Image> image;
    cairo_surface_t* surface;
    std::size_t bytes;
    std::uint64_t last_used;
  };

  void drop(std::map<Key, Entry>::iterator entry);

  struct Miss {
    std::uint64_t frame;
    int width;
    int height;
  };

  std::map<Key, Entry> entries_;
  // The last size each picture was asked for and not found at, to tell a changing size from a new one.
  std::map<const Image*, Miss> misses_;
  std::size_t byte_budget_;
  std::uint64_t idle_frames_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace rt
