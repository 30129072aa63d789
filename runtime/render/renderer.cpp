#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"

namespace rt {

namespace {

void apply(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cr, &matrix);
}

// Keeps a group as small as what the object may change (whole pixels of the picture), not the whole
// picture: a faded divider then costs a strip, not a screen.
void clip_to(cairo_t* cr, const Rect& pixels) {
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
    if (child->local_matrix().flattens()) continue;
    cairo_save(cr);
    apply(cr, child->local_matrix());
    paint_mask_area(cr, *child);
    cairo_restore(cr);
  }
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return alpha == 0 ? 0 : static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

Renderer::Renderer(int width, int height, std::uint32_t background_rgb) : background_(background_rgb) {
  resize(width, height);
}

Renderer::~Renderer() { cairo_surface_destroy(surface_); }

void Renderer::resize(int width, int height) {
  cairo_surface_destroy(surface_);
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  drawn_stage_.reset();
  tracked_root_.reset();
}

void Renderer::set_background(std::uint32_t rgb) {
  if (background_ != rgb) {
    drawn_stage_.reset();
    tracked_root_.reset();
  }
  background_ = rgb;
}

bool Renderer::render_changes(const Stage& stage) {
  if (drawn_stage_.lock().get() == &stage && drawn_changes_ == stage.changes()) return false;
  bool drew = true;
  if (tracked_root_.lock().get() == &stage) {
    occlusion_.plan(stage, width_, height_);
    const std::vector<Rect>& damage = damage_.next_frame(occlusion_);
    drew = !damage.empty();
    if (drew) draw_frame(stage, damage, true);
  } else {
    render(stage);
  }
  drawn_stage_ = stage.weak_from_this();
  drawn_changes_ = stage.changes();
  return drew;
}

void Renderer::render(const DisplayObject& root) {
  drawn_stage_.reset();
  occlusion_.plan(root, width_, height_);
  damage_.next_frame(occlusion_);
  tracked_root_ = root.weak_from_this();
  draw_frame(root, {Rect{0, 0, double(width_), double(height_)}}, false);
}

void Renderer::draw_frame(const DisplayObject& root, const std::vector<Rect>& boxes, bool from_moved_groups) {
  ++frames_drawn_;
  from_moved_groups_ = from_moved_groups;
  for (const Rect& box : boxes) {
    occlusion_.draw_only_inside(box);
    cairo_t* cr = cairo_create(surface_);
    if (!(box == Rect{0, 0, double(width_), double(height_)})) {
      cairo_rectangle(cr, box.x, box.y, box.width, box.height);
      cairo_clip(cr);
    }
    cairo_set_source_rgb(cr, ((background_ >> 16) & 0xff) / 255.0, ((background_ >> 8) & 0xff) / 255.0,
                         (background_ & 0xff) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The background, but for where the tree paints opaque anyway.
    cairo_rectangle(cr, 0, 0, width_, height_);
    if (const std::optional<Rect> covered = occlusion_.largest_cover()) {
      cairo_rectangle(cr, covered->x, covered->y, covered->width, covered->height);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    draw_object(cr, root, occlusion_);
    cairo_destroy(cr);
  }
  cairo_surface_flush(surface_);
  cache_.end_frame();
  moving_.end_frame();
}

void Renderer::draw_object(cairo_t* cr, const DisplayObject& object, OcclusionPlan& plan) {
  if (!OcclusionPlan::shows(object)) return;
  const std::optional<Rect> reach = plan.next_reach();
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
    clip_to(cr, *reach);
    cairo_pattern_t* content = container ? moved_content(cr, object, plan) : nullptr;
    if (!content) {
      cairo_push_group(cr);
      draw_content(cr, object, plan);
      content = cairo_pop_group(cr);
    }
    if (masked) {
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
    draw_content(cr, object, plan);
  }
  cairo_restore(cr);
}

void Renderer::draw_content(cairo_t* cr, const DisplayObject& object, OcclusionPlan& plan) {
  if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    draw_bitmap(cr, *bitmap, 1);
  } else {
    cairo_save(cr);
    object.draw(cr);
    cairo_restore(cr);
  }
  if (auto* container = dynamic_cast<const Container*>(&object)) {
    for (const auto& child : container->children()) draw_object(cr, *child, plan);
  }
}

cairo_pattern_t* Renderer::moved_content(cairo_t* cr, const DisplayObject& group, OcclusionPlan& plan) {
  // The content plan is not for nesting.
  if (!from_moved_groups_ || &plan != &occlusion_ || plan.masked_from_outside_below()) return nullptr;
  const std::size_t group_at = plan.last();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const Matrix to_picture{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  double left, top, right, bottom;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  cairo_restore(cr);
  const Rect needed{left, top, right - left, bottom - top};
  const auto placed = moving_.content(group, to_picture, needed, [&](cairo_t* surface_cr, const Rect& area) {
    content_plan_.plan_content(group, to_picture, area);
    draw_content(surface_cr, group, content_plan_);
  });
  if (!placed) return nullptr;
  cairo_pattern_t* copy = cairo_pattern_create_for_surface(placed->surface);
  cairo_matrix_t to_surface;
  cairo_matrix_init_translate(&to_surface, -placed->x, -placed->y);
  // The pattern is read in the picture's pixels, as a popped group is.
  cairo_matrix_multiply(&to_surface, &m, &to_surface);
  cairo_pattern_set_matrix(copy, &to_surface);
  cairo_pattern_set_filter(copy, CAIRO_FILTER_NEAREST);
  const std::vector<Rect> cut = plan.cut_sensitive_below(group_at);
  if (cut.empty()) {
    plan.skip_children(group_at);
    return copy;
  }
  cairo_push_group(cr);
  cairo_set_source(cr, copy);
  cairo_paint(cr);
  cairo_pattern_destroy(copy);
  // What the mask's bounds or the picture's edge cut now is drawn afresh, under the clip a whole frame has.
  for (const Rect& box : cut) {
    cairo_save(cr);
    clip_to(cr, box);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    plan.redraw_children_inside(group_at, box);
    draw_content(cr, group, plan);
    cairo_restore(cr);
  }
  plan.skip_children(group_at);
  return cairo_pop_group(cr);
}

void Renderer::draw_bitmap(cairo_t* cr, const Bitmap& bitmap, double alpha) {
  const auto& image = bitmap.image();
  if (!image) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0) {
    // Shown upright: copy from a picture already scaled to the on-screen size, at a whole pixel.
    int width = int(std::lround(image->width() * m.xx));
    int height = int(std::lround(image->height() * m.yy));
    if (width <= 0 || height <= 0) return;
    cairo_surface_t* source = width == image->width() && height == image->height()
                                  ? image->surface()
                                  : cache_.scaled(image, width, height, bitmap.smoothing());
    if (source) {
      double x = std::round(m.x0), y = std::round(m.y0);
      cairo_save(cr);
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
  cairo_push_group(cr);
  bitmap.draw(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

cairo_pattern_t* Renderer::mask_pattern(cairo_t* cr, const DisplayObject& masked, double alpha) {
  // Popped under the same transform as the content, so that the two line up.
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  cairo_save(cr);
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
  std::uint32_t word = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y)[x];
  std::uint32_t alpha = word >> 24;
  return {unpremultiply((word >> 16) & 0xff, alpha), unpremultiply((word >> 8) & 0xff, alpha),
          unpremultiply(word & 0xff, alpha), static_cast<std::uint8_t>(alpha)};
}

std::vector<std::uint8_t> Renderer::png(std::optional<Rect> region) const {
  Rect whole{0, 0, double(width_), double(height_)};
  Rect area = region ? region->intersected(whole) : whole;
  int left = int(std::floor(area.x)), top = int(std::floor(area.y));
  int width = int(std::ceil(area.right())) - left, height = int(std::ceil(area.bottom())) - top;
  std::vector<std::uint8_t> bytes;
  if (area.empty() || width <= 0 || height <= 0) return bytes;
  // The whole picture is written as it is, without a copy of its size.
  if (left == 0 && top == 0 && width == width_ && height == height_) {
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, &append_bytes, &bytes);
    return bytes;
  }
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(part);
  cairo_set_source_surface(cr, surface_, -left, -top);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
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
  if (!out) return "cannot write " + file.string();
  return std::nullopt;
}

}  // namespace rt
