/*
 * Draws a tree of display objects with cairo into one image surface and hands the result out as
 * pixels or PNG bytes. A frame is planned first; then draw_object and draw_content call each other
 * down the tree, taking one answer from the plan for each object that shows, so both must walk the
 * tree in the same order. Faded or masked objects go through a cairo group, while bitmaps take
 * their scaled copies from the cache, which is told when the frame ends. The remembered stage and
 * its change count let an unchanged frame be skipped, so whatever spoils the picture must clear
 * them.
 */
#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"

namespace rt {

namespace {

// Adds to the current transform instead of replacing it, so a child is placed within its parent;
// callers save and restore around it.
void apply(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cr, &matrix);
}

// Keeps a group as small as what the object may change (whole pixels of the picture), not the whole
// picture: a faded divider then costs a strip, not a screen.
void clip_to(cairo_t* cr, const Rect& pixels) {
  // The box is in picture pixels, so the object's transform is set aside while the clip is made.
  // Cairo keeps a clip where it was set, so putting the transform back does not move it; the clip
  // lasts until the caller's cairo_restore.
  cairo_matrix_t placement;
  cairo_get_matrix(cr, &placement);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, pixels.x, pixels.y, pixels.width, pixels.height);
  cairo_clip(cr);
  cairo_set_matrix(cr, &placement);
}

// The filled area of a mask and its descendants, in the current source.
void paint_mask_area(cairo_t* cr, const DisplayObject& object) {
  object.paint_filled_area(cr);
  auto* container = dynamic_cast<const Container*>(&object);
  if (!container) return;
  for (const auto& child : container->children()) {
    // Cairo puts a context given a transform without an inverse into an error state, and nothing
    // drawn after that would appear.
    if (child->local_matrix().flattens()) continue;
    cairo_save(cr);
    apply(cr, child->local_matrix());
    paint_mask_area(cr, *child);
    cairo_restore(cr);
  }
}

// Cairo hands over the PNG in pieces, in order, so each is appended to the vector passed as
// closure.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64) /
// 128 = 128. A premultiplied channel is at most its alpha, so the result fits a byte.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return alpha == 0 ? 0 : static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

Renderer::Renderer(int width, int height, std::uint32_t background_rgb) : background_(background_rgb) {
  resize(width, height);
}

Renderer::~Renderer() { cairo_surface_destroy(surface_); }

// Also makes the constructor's first surface, when there is none to destroy yet, which cairo
// accepts. Sizes below 1 become 1, so there is at least one pixel and later divisions by the size
// hold.
void Renderer::resize(int width, int height) {
  cairo_surface_destroy(surface_);
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  drawn_stage_.reset();
}

void Renderer::set_background(std::uint32_t rgb) {
  if (background_ != rgb) drawn_stage_.reset();
  background_ = rgb;
}

bool Renderer::render_changes(const Stage& stage) {
  if (drawn_stage_.lock().get() == &stage && drawn_changes_ == stage.changes()) return false;
  render(stage);
  // Noted only after render(), which forgets the stage; noted before, it would be lost and the
  // next call would draw again.
  drawn_stage_ = stage.weak_from_this();
  drawn_changes_ = stage.changes();
  return true;
}

void Renderer::render(const DisplayObject& root) {
  // The root may be some other tree, after which the picture no longer shows the remembered stage.
  drawn_stage_.reset();
  ++frames_drawn_;
  occlusion_.plan(root, width_, height_);
  cairo_t* cr = cairo_create(surface_);
  cairo_set_source_rgb(cr, ((background_ >> 16) & 0xff) / 255.0, ((background_ >> 8) & 0xff) / 255.0,
                       (background_ & 0xff) / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The background, but for where the tree paints opaque anyway.
  cairo_rectangle(cr, 0, 0, width_, height_);
  if (const std::optional<Rect> covered = occlusion_.largest_cover()) {
    // Under the even-odd rule a point inside both rectangles is left unfilled. With a picture of
    // 800x600 and a cover of 800x500 at its top, only the lower 100 rows are painted.
    cairo_rectangle(cr, covered->x, covered->y, covered->width, covered->height);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  // Back to cairo's default before the objects draw, as their own paths would otherwise be filled
  // even-odd.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  draw_object(cr, root);
  cairo_destroy(cr);
  // Needed before the surface's memory is read directly, as pixel() does.
  cairo_surface_flush(surface_);
  // Comes after the drawing, since it may destroy scaled copies that the frame was still using.
  cache_.end_frame();
}

void Renderer::draw_object(cairo_t* cr, const DisplayObject& object) {
  // Tested before asking the plan, which answers only for objects that show: asking for a hidden
  // one would shift the answers of all objects after it.
  if (!OcclusionPlan::shows(object)) return;
  const std::optional<Rect> reach = occlusion_.next_reach();
  if (!reach) return;
  cairo_save(cr);
  apply(cr, object.local_matrix());
  double alpha = object.alpha();
  bool masked = object.mask() != nullptr;
  auto* container = dynamic_cast<const Container*>(&object);
  bool lone_picture = !masked && !container && dynamic_cast<const Bitmap*>(&object);
  if (lone_picture) {
    // A picture fades by itself: no group needed.
    draw_bitmap(cr, static_cast<const Bitmap&>(object), alpha);
  } else if (masked || alpha < 1) {
    // Clipping must come before the push, because cairo sizes the group's surface by the clip in
    // force.
    clip_to(cr, *reach);
    cairo_push_group(cr);
    draw_content(cr, object);
    cairo_pattern_t* content = cairo_pop_group(cr);
    if (masked) {
      // The mask already carries the object's alpha, so cairo_mask cuts and fades in one step and
      // no further alpha is applied.
      cairo_pattern_t* mask = mask_pattern(cr, object, alpha);
      cairo_set_source(cr, content);
      cairo_mask(cr, mask);
      cairo_pattern_destroy(mask);
    } else {
      cairo_set_source(cr, content);
      cairo_paint_with_alpha(cr, alpha);
    }
    cairo_pattern_destroy(content);
  } else {
    draw_content(cr, object);
  }
  cairo_restore(cr);
}

// Draws at full strength, since any fading is done by the caller's group. The object's own drawing
// is bracketed so that state it changes does not reach its children, which are painted after it
// and so on top.
void Renderer::draw_content(cairo_t* cr, const DisplayObject& object) {
  if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    draw_bitmap(cr, *bitmap, 1);
  } else {
    cairo_save(cr);
    object.draw(cr);
    cairo_restore(cr);
  }
  if (auto* container = dynamic_cast<const Container*>(&object)) {
    for (const auto& child : container->children()) draw_object(cr, *child);
  }
}

void Renderer::draw_bitmap(cairo_t* cr, const Bitmap& bitmap, double alpha) {
  const auto& image = bitmap.image();
  if (!image) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0) {
    // Shown upright: copy from a picture already scaled to the on-screen size, at a whole pixel.
    int width = int(std::lround(image->width() * m.xx));
    // Rounded to whole pixels: an image 101 wide at scale 1.5 is shown 152 wide, and one that
    // rounds to 0 is not drawn.
    int height = int(std::lround(image->height() * m.yy));
    if (width <= 0 || height <= 0) return;
    cairo_surface_t* source = width == image->width() && height == image->height()
                                  ? image->surface()
                                  : cache_.scaled(image, width, height, bitmap.smoothing());
    // The cache gives null for a picture that is changing size or too large; it is then drawn
    // through the transform below.
    if (source) {
      double x = std::round(m.x0), y = std::round(m.y0);
      cairo_save(cr);
      // The copy already has its on-screen size, so the scale must not apply a second time.
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, source, x, y);
      cairo_rectangle(cr, x, y, width, height);
      cairo_clip(cr);
      cairo_paint_with_alpha(cr, alpha);
      cairo_restore(cr);
      return;
    }
  }
  // Turned, mirrored or changing size: scaled while drawing.
  if (alpha >= 1) return bitmap.draw(cr);
  // Bitmap drawing takes no alpha, so the picture is drawn whole into a group and the group is
  // faded.
  cairo_push_group(cr);
  bitmap.draw(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// Returns the mask's area as an alpha-only pattern that the caller must destroy.
cairo_pattern_t* Renderer::mask_pattern(cairo_t* cr, const DisplayObject& masked, double alpha) {
  // Popped under the same transform as the content, so that the two line up.
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  cairo_save(cr);
  // mask_to_root is the mask's whole placement, so it must not be added to that of the masked
  // object.
  cairo_identity_matrix(cr);
  // A mask scaled to nothing shows nothing of what it masks.
  if (!masked.mask_to_root().flattens()) {
    apply(cr, masked.mask_to_root());
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    paint_mask_area(cr, *masked.mask());
  }
  cairo_restore(cr);
  return cairo_pop_group(cr);
}

PixelColor Renderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  // The stride is in bytes and may exceed four times the width, so the row is found in bytes
  // before indexing by pixel.
  std::uint32_t word = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y)[x];
  std::uint32_t alpha = word >> 24;
  return {unpremultiply((word >> 16) & 0xff, alpha), unpremultiply((word >> 8) & 0xff, alpha),
          unpremultiply(word & 0xff, alpha), static_cast<std::uint8_t>(alpha)};
}

std::vector<std::uint8_t> Renderer::png(std::optional<Rect> region) const {
  Rect whole{0, 0, double(width_), double(height_)};
  Rect area = region ? region->intersected(whole) : whole;
  int left = int(std::floor(area.x)), top = int(std::floor(area.y));
  // Grows outward to whole pixels: a region from 10.2 to 20.5 becomes pixels 10 up to 21, 11 wide.
  int width = int(std::ceil(area.right())) - left, height = int(std::ceil(area.bottom())) - top;
  std::vector<std::uint8_t> bytes;
  if (area.empty() || width <= 0 || height <= 0) return bytes;
  // The whole picture is written as it is, without a copy of its pixels.
  bool whole_picture = left == 0 && top == 0 && width == width_ && height == height_;
  // Taking a reference here lets the one destroy below serve both cases without freeing the
  // renderer's own surface.
  cairo_surface_t* part = whole_picture ? cairo_surface_reference(surface_)
                                        : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (!whole_picture) {
    cairo_t* cr = cairo_create(part);
    // The negative offset brings the region's corner to the part's origin.
    cairo_set_source_surface(cr, surface_, -left, -top);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_write_to_png_stream(part, &append_bytes, &bytes);
  cairo_surface_destroy(part);
  return bytes;
}

std::optional<std::string> Renderer::write_png(const std::filesystem::path& file, std::optional<Rect> region) const {
  std::vector<std::uint8_t> bytes = png(region);
  if (bytes.empty()) return "the region holds no pixel";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after close(), which flushes the buffer, so a failure in the last write is reported
  // too.
  if (!out) return "cannot write " + file.string();
  return std::nullopt;
}

}  // namespace rt
