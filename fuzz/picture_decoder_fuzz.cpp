// Any bytes given to the picture decoder (PNG through the display's reader, JPEG through libturbojpeg):
// refused with a reason, or a picture within the side limit whose every corner can be read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>

#include "runtime/load/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto result = rt::PictureDecoder::decode(std::span<const std::uint8_t>(data, size));
  const auto* image = std::get_if<std::shared_ptr<rt::Image>>(&result);
  if (!image) {
    if (std::get<std::string>(result).empty()) __builtin_trap();
    return 0;
  }
  const rt::Image& picture = **image;
  if (picture.width() <= 0 || picture.height() <= 0) __builtin_trap();
  if (picture.width() > rt::Image::max_side || picture.height() > rt::Image::max_side) __builtin_trap();
  volatile std::uint32_t sum = picture.pixel(0, 0) + picture.pixel(picture.width() - 1, picture.height() - 1);
  (void)sum;
  return 0;
}
