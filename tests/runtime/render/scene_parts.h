#pragma once
// Small display objects the renderer tests build their scenes of.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/clip.h"
#include "runtime/display/image.h"
#include "runtime/display/shape.h"

namespace scene_parts {

inline std::shared_ptr<rt::Shape> square(double x, double y, double side, std::uint32_t rgb) {
  auto shape = std::make_shared<rt::Shape>();
  shape->begin_fill(rgb);
  shape->draw_rect(0, 0, side, side);
  shape->set_position(x, y);
  return shape;
}

inline std::shared_ptr<const rt::Image> plain_image(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  std::vector<std::uint8_t> rgba;
  for (int pixel = 0; pixel < 16; ++pixel) rgba.insert(rgba.end(), {red, green, blue, 255});
  return std::get<std::shared_ptr<rt::Image>>(rt::Image::from_rgba(4, 4, rgba));
}

// A clip stopped on its first frame, whose square stands further right on the second.
inline std::shared_ptr<rt::Clip> sliding_clip() {
  std::vector<rt::ClipKeyframe> frames(2);
  for (int frame = 0; frame < 2; ++frame) {
    rt::FramePlacement placement;
    placement.name = "slider";
    placement.content_key = "square";
    placement.x = 60 + 20 * frame;
    placement.y = 50;
    placement.make = [] { return square(0, 0, 10, 0x808000); };
    frames[frame].children.push_back(placement);
  }
  auto clip = std::make_shared<rt::Clip>(std::move(frames));
  clip->stop();
  return clip;
}

}  // namespace scene_parts
