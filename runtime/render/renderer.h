#pragma once
// Draws a stage's tree into an ARGB32 picture of the stage's size: placements, alpha (in groups, so that
// overlapping children fade as one), masks (the mask's filled area, also under alpha), visibility. Bitmaps
// shown without rotation are drawn from copies scaled to their on-screen size, kept across frames. What
// cannot be seen (off the picture, or beneath an opaque rectangle drawn later) is left out.
// A stage is drawn again only when something shown on it changed, and then only where it changed: the
// rest of the picture stays as it is. A faded or masked container that moves by whole pixels with the same
// content is copied from a surface of its content instead of drawn again.
// Snapshots are PNGs of the whole picture or of a region; pixels can be read back.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/bitmap.h"
#include "runtime/display/display_object.h"
#include "runtime/display/rect.h"
#include "runtime/display/stage.h"
#include "runtime/render/damage_tracker.h"
#include "runtime/render/moving_group_cache.h"
#include "runtime/render/occlusion_plan.h"
#include "runtime/render/scaled_image_cache.h"

namespace rt {

// A pixel with straight (not premultiplied) channels.
struct PixelColor {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const PixelColor&, const PixelColor&) = default;
};

class Renderer {
 public:
  Renderer(int width, int height, std::uint32_t background_rgb = 0xffffff);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Makes a new picture of the size (the old content is lost).
  void resize(int width, int height);
  void set_background(std::uint32_t rgb);

  // Draws the whole tree afresh: the background, then the stage and its children.
  void render(const DisplayObject& root);
  // Draws what changed on the stage since the picture showed it (all of it the first time). Returns
  // whether it drew.
  bool render_changes(const Stage& stage);
  // How many frames of a tree were drawn, in whole or in part.
  long frames_drawn() const { return frames_drawn_; }
  cairo_surface_t* surface() const { return surface_; }

  // Outside the picture: a transparent black pixel.
  PixelColor pixel(int x, int y) const;
  // The picture, or the part of it inside `region`, as PNG bytes; empty when the region holds no pixel.
  std::vector<std::uint8_t> png(std::optional<Rect> region = std::nullopt) const;
  // Nothing on success, else the reason.
  std::optional<std::string> write_png(const std::filesystem::path& file,
                                       std::optional<Rect> region = std::nullopt) const;

  const ScaledImageCache& image_cache() const { return cache_; }
  const MovingGroupCache& moving_groups() const { return moving_; }

 private:
  // Draws the planned tree inside the boxes (whole pixels of the picture, apart from each other), moving
  // groups from their surfaces or not.
  void draw_frame(const DisplayObject& root, const std::vector<Rect>& boxes, bool from_moved_groups);
  void draw_object(cairo_t* cr, const DisplayObject& object, OcclusionPlan& plan);
  // The object's own content, then its children.
  void draw_content(cairo_t* cr, const DisplayObject& object, OcclusionPlan& plan);
  // The content of a faded or masked group from a surface, when it moved as one; else null.
  cairo_pattern_t* moved_content(cairo_t* cr, const DisplayObject& group, OcclusionPlan& plan);
  void draw_bitmap(cairo_t* cr, const Bitmap& bitmap, double alpha);
  cairo_pattern_t* mask_pattern(cairo_t* cr, const DisplayObject& masked, double alpha);

  int width_;
  int height_;
  std::uint32_t background_;
  cairo_surface_t* surface_ = nullptr;
  ScaledImageCache cache_;
  OcclusionPlan occlusion_;
  // The plan of a moving group's content, drawn onto a surface of its own.
  OcclusionPlan content_plan_;
  DamageTracker damage_;
  MovingGroupCache moving_;
  // The tree whose last frame the picture shows and the damage tracker remembers.
  std::weak_ptr<const DisplayObject> tracked_root_;
  bool from_moved_groups_ = false;
  long frames_drawn_ = 0;
  // The stage and its count of changes that the picture shows; none after a resize or another tree. Held
  // weakly, so that a new stage made where a dead one was is not taken for it.
  std::weak_ptr<const DisplayObject> drawn_stage_;
  std::uint64_t drawn_changes_ = 0;
};

}  // namespace rt
