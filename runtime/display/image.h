#pragma once
// A decoded picture in cairo's ARGB32 layout (premultiplied, native-endian 32-bit words), shared between
// the bitmaps that show it. Made from PNG bytes or a file here, or from raw RGBA pixels (the JPEG decoder).
// Decoding refuses pictures over max_side pixels on either side.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace rt {

class Image {
 public:
  static constexpr int max_side = 8192;

  // Either the picture or the reason it could not be made.
  using Result = std::variant<std::shared_ptr<Image>, std::string>;

  static Result from_png(std::span<const std::uint8_t> bytes);
  static Result from_png_file(const std::filesystem::path& file);
  // Straight (not premultiplied) RGBA, 4 bytes a pixel, rows `stride` bytes apart (0: width * 4).
  static Result from_rgba(int width, int height, std::span<const std::uint8_t> rgba, std::size_t stride = 0);
  // A copy of a cairo image surface's pixels (any ARGB32 or RGB24 surface).
  static Result from_surface(cairo_surface_t* surface);

  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // A cairo surface over the pixels, alive as long as the image.
  cairo_surface_t* surface() const { return surface_; }
  // The premultiplied ARGB word at (x, y); (x, y) must be inside.
  std::uint32_t pixel(int x, int y) const;

 private:
  Image(int width, int height);

  int width_;
  int height_;
  cairo_surface_t* surface_;
};

}  // namespace rt
