/*
 * Paints a shared image with its top-left corner at the local origin; with no image the bounds are
 * a default Rect and draw() does nothing.
 */
#include "runtime/display/bitmap.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<const Image> image, bool smoothing) : image_(std::move(image)), smoothing_(smoothing) {}

void Bitmap::set_image(std::shared_ptr<const Image> image) {
  image_ = std::move(image);
  invalidate();
}

void Bitmap::set_smoothing(bool value) {
  if (smoothing_ == value) return;
  smoothing_ = value;
  invalidate();
}

Rect Bitmap::local_bounds() const {
  if (!image_) return {};
  return {0, 0, double(image_->width()), double(image_->height())};
}

void Bitmap::draw(cairo_t* cr) const {
  if (!image_) return;
  cairo_set_source_surface(cr, image_->surface(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // cairo_set_source_surface() makes a new pattern on each call, so the filter and extend mode
  // have to be set after it, on every draw.
  cairo_pattern_set_filter(pattern, smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Edge pixels keep their colour instead of fading into the transparency around the picture.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, image_->width(), image_->height());
  cairo_fill(cr);
}

}  // namespace rt
