#pragma once
// Shows a shared Image at its own size in local coordinates (scale it by the object's placement). Its whole
// rectangle takes pointer hits, transparent pixels too.

#include <memory>

#include "runtime/display/display_object.h"
#include "runtime/display/image.h"

namespace rt {

class Bitmap : public DisplayObject {
 public:
  Bitmap() = default;
  explicit Bitmap(std::shared_ptr<const Image> image, bool smoothing = true);

  const std::shared_ptr<const Image>& image() const { return image_; }
  void set_image(std::shared_ptr<const Image> image);
  // Smooth (bilinear and better) scaling; off draws the nearest pixel.
  bool smoothing() const { return smoothing_; }
  void set_smoothing(bool value);

  Rect local_bounds() const override;
  // A hit on the picture makes its container the target.
  bool is_interactive() const override { return false; }
  // Draws the image through cr's current transform (the renderer draws from a scaled cache instead).
  void draw(cairo_t* cr) const override;

 private:
  std::shared_ptr<const Image> image_;
  bool smoothing_ = true;
};

}  // namespace rt
