/*
 * Turns PNG data or rows of RGBA bytes into pictures that each own a cairo surface of
 * premultiplied ARGB32 pixels. A PNG passes a header check, is decoded by cairo and is then copied
 * by from_surface, so the decoder's surface never leaves this code. Failures come back as a text
 * in the result instead of a picture.
 */
#include "runtime/display/image.h"

#include <cstring>
#include <optional>
#include <fstream>
#include <iterator>

namespace rt {

namespace {

constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t read_big_endian(const std::uint8_t* bytes) {
  // PNG numbers start with the highest byte: 0, 0, 1, 0 is 256. The casts come before the shifts
  // so that a high first byte does not shift into the sign of an int.
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// The size the PNG header declares, checked before anything is decoded or allocated.
std::optional<std::string> check_png_header(std::span<const std::uint8_t> bytes) {
  // The 24 bytes are the signature (8), the chunk length (4), the chunk name at 12, the width at
  // 16 and the height at 20. The length test comes first and keeps the later reads inside the
  // data.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), png_signature, sizeof png_signature) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return "not a PNG picture";
  }
  std::uint32_t width = read_big_endian(bytes.data() + 16);
  std::uint32_t height = read_big_endian(bytes.data() + 20);
  if (width == 0 || height == 0 || width > Image::max_side || height > Image::max_side) {
    return "PNG picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels refused";
  }
  return std::nullopt;
}

struct PngReader {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;

  static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // The offset never passes the size, so the subtraction cannot wrap. Data that ends early fails
    // the whole request, which leaves cairo's surface in an error state that from_surface refuses.
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

std::uint8_t premultiply(std::uint8_t channel, std::uint8_t alpha) {
  // Adding 127 rounds to the nearest value: 150 at alpha 100 is 58.8 and gives 59, where plain
  // division would give 58. Alpha 255 leaves the channel as it is.
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace

// On failure cairo returns a surface in an error state, not null, so the status has to be checked
// before the pixels are used.
Image::Image(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Image::~Image() { cairo_surface_destroy(surface_); }

Image::Result Image::from_png(std::span<const std::uint8_t> bytes) {
  if (auto refusal = check_png_header(bytes)) return *refusal;
  PngReader reader{bytes};
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(&PngReader::read, &reader);
  Result result = from_surface(decoded);
  // Needed after a failed decode too; the result holds its own copy of the pixels.
  cairo_surface_destroy(decoded);
  return result;
}

Image::Result Image::from_png_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot open " + file.string();
  // The extra parentheses keep this from being read as a function declaration. An empty file gives
  // no bytes, which the header check refuses.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return from_png(bytes);
}

Image::Result Image::from_rgba(int width, int height, std::span<const std::uint8_t> rgba, std::size_t stride) {
  // Comes before the casts below, which would turn a negative side into a huge size.
  if (width <= 0 || height <= 0 || width > max_side || height > max_side) return "picture size refused";
  // A stride of 0 means rows packed without gaps.
  if (stride == 0) stride = static_cast<std::size_t>(width) * 4;
  // The last row needs only its pixels, not a full stride: width 2, height 3 and stride 12 take 12
  // * 2 + 8 = 32 bytes.
  if (stride < static_cast<std::size_t>(width) * 4 || rgba.size() < stride * (height - 1) + width * 4u) {
    return "too few pixels for the picture's size";
  }
  std::shared_ptr<Image> image(new Image(width, height));
  if (cairo_surface_status(image->surface_) != CAIRO_STATUS_SUCCESS) return "no memory for the picture";
  unsigned char* data = cairo_image_surface_get_data(image->surface_);
  int target_stride = cairo_image_surface_get_stride(image->surface_);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = rgba.data() + stride * y;
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(target_stride) * y);
    for (int x = 0; x < width; ++x, in += 4) {
      std::uint8_t alpha = in[3];
      // Cairo defines ARGB32 as a whole 32-bit word in native byte order, so it is built with
      // shifts, not byte by byte.
      out[x] = std::uint32_t(alpha) << 24 | std::uint32_t(premultiply(in[0], alpha)) << 16 |
               std::uint32_t(premultiply(in[1], alpha)) << 8 | premultiply(in[2], alpha);
    }
  }
  // Cairo must be told that the pixels were written behind its back.
  cairo_surface_mark_dirty(image->surface_);
  return image;
}

Image::Result Image::from_surface(cairo_surface_t* surface) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return "the picture could not be decoded";
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return "not an image surface";
  cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return "unsupported pixel format";
  int width = cairo_image_surface_get_width(surface);
  int height = cairo_image_surface_get_height(surface);
  if (width <= 0 || height <= 0 || width > max_side || height > max_side) return "picture size refused";
  std::shared_ptr<Image> image(new Image(width, height));
  if (cairo_surface_status(image->surface_) != CAIRO_STATUS_SUCCESS) return "no memory for the picture";
  // Finishes any pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* source = cairo_image_surface_get_data(surface);
  int source_stride = cairo_image_surface_get_stride(surface);
  unsigned char* target = cairo_image_surface_get_data(image->surface_);
  int target_stride = cairo_image_surface_get_stride(image->surface_);
  // The top byte of RGB24 is undefined, so it is forced to full alpha: 0x00336699 becomes
  // 0xff336699. ARGB32 pixels are combined with 0 and stay the same.
  std::uint32_t opaque = format == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
  for (int y = 0; y < height; ++y) {
    auto* in = reinterpret_cast<const std::uint32_t*>(source + static_cast<std::ptrdiff_t>(source_stride) * y);
    auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(target_stride) * y);
    for (int x = 0; x < width; ++x) out[x] = in[x] | opaque;
  }
  cairo_surface_mark_dirty(image->surface_);
  return image;
}

// The caller keeps x and y inside the picture, as neither is checked. The colour channels come
// back premultiplied by alpha.
std::uint32_t Image::pixel(int x, int y) const {
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y)[x];
}

}  // namespace rt
