/*
 * Makes scaled copies of images and keeps them by image address, size and smoothing. scaled()
 * finds or makes a copy and stamps it with the current frame; end_frame(), due once after the
 * drawing, uses those stamps to discard old copies and then moves the frame count on. A second map
 * remembers recent misses, which is how a picture in the middle of a resize is told from a new
 * one.
 */
#include "runtime/render/scaled_image_cache.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {

// The caller owns the surface returned; null means cairo could not make it.
cairo_surface_t* scale_image(const Image& image, int width, int height, bool smoothing) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, double(width) / image.width(), double(height) / image.height());
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // Padding keeps the edge pixels from blending with transparency outside the picture.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

}  // namespace

ScaledImageCache::ScaledImageCache(std::size_t byte_budget, std::uint64_t idle_frames)
    : byte_budget_(byte_budget), idle_frames_(idle_frames) {}

ScaledImageCache::~ScaledImageCache() {
  for (auto& [key, entry] : entries_) cairo_surface_destroy(entry.surface);
}

cairo_surface_t* ScaledImageCache::scaled(const std::shared_ptr<const Image>& image, int width, int height,
                                          bool smoothing) {
  Key key{image.get(), width, height, smoothing};
  auto found = entries_.find(key);
  // A dead picture's address may have been given to a new one.
  if (found != entries_.end() && found->second.image.lock() != image) {
    drop(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    auto [miss, first] = misses_.try_emplace(image.get(), Miss{frame_, width, height});
    // A size first missed is copied at once. If width 100 is missed in frame 7 and 104 in frame 8,
    // frame 8 gets null; 104 again in frame 9 matches the record and is copied.
    bool resizing = !first && miss->second.frame + 1 >= frame_ &&
                    (miss->second.width != width || miss->second.height != height);
    // Updated before the early return, or the next frame would compare with an outdated size.
    miss->second = {frame_, width, height};
    if (resizing) return nullptr;
    // A copy beyond the whole budget (a picture zoomed far past the screen) would only be dropped again.
    if (std::size_t(width) * std::size_t(height) * 4 > byte_budget_) return nullptr;
    cairo_surface_t* surface = scale_image(*image, width, height, smoothing);
    if (!surface) return nullptr;
    // The stride counts any row padding: at 400 bytes a row, 50 rows count as 20000.
    std::size_t size = std::size_t(cairo_image_surface_get_stride(surface)) * height;
    found = entries_.emplace(key, Entry{image, surface, size, frame_}).first;
    bytes_ += size;
  }
  found->second.last_used = frame_;
  return found->second.surface;
}

void ScaledImageCache::end_frame() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // Taken first because drop() erases the entry and with it the iterator.
    auto next = std::next(entry);
    if (entry->second.image.expired() || frame_ - entry->second.last_used > idle_frames_) drop(entry);
    entry = next;
  }
  // Misses older than the previous frame no longer affect the resizing test.
  std::erase_if(misses_, [this](const auto& miss) { return miss.second.frame + 1 < frame_; });
  if (bytes_ > byte_budget_) {
    std::vector<std::map<Key, Entry>::iterator> by_age;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) by_age.push_back(entry);
    std::sort(by_age.begin(), by_age.end(),
              [](const auto& a, const auto& b) { return a->second.last_used < b->second.last_used; });
    // What this frame used stays, even over budget: dropping it would only make it again next frame.
    for (auto entry : by_age) {
      // Sorted oldest first, so once one entry of this frame is met, all the rest are of this
      // frame too.
      if (bytes_ <= byte_budget_ || entry->second.last_used == frame_) break;
      drop(entry);
    }
  }
  ++frame_;
}

// Keeps the byte count in step with the map; the iterator passed in is invalid afterwards.
void ScaledImageCache::drop(std::map<Key, Entry>::iterator entry) {
  cairo_surface_destroy(entry->second.surface);
  bytes_ -= entry->second.bytes;
  entries_.erase(entry);
}

}  // namespace rt
