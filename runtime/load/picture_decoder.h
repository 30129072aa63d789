#pragma once
// PNG or JPEG bytes to a picture, told apart by their first bytes (a server's file names and types are not
// trusted). PNG goes to the display's own reader; JPEG through libturbojpeg, with its size read from the
// header and refused above Image::max_side before any pixel is decoded.

#include <cstdint>
#include <span>

#include "runtime/display/image.h"

namespace rt {

class PictureDecoder {
 public:
  static Image::Result decode(std::span<const std::uint8_t> bytes);

 private:
  static Image::Result decode_jpeg(std::span<const std::uint8_t> bytes);
};

}  // namespace rt
