/*
 * Checks that pictures from PNG bytes or raw RGBA become premultiplied pixels, and that bad input
 * comes back as an error text. The PNG input is made on the spot with cairo, then passed whole,
 * altered or cut short to from_png. Results are a variant of image or string, which the tests
 * unpack through made or inspect directly.
 */
#include "runtime/display/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Cairo hands over the encoded data in pieces. The lambda captures nothing, as a C callback
// requires, and finds the output vector through the closure pointer.
std::vector<std::uint8_t> png_of(cairo_surface_t* surface) {
  std::vector<std::uint8_t> bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

// Turns an error result into a null pointer, so a test can assert on the image alone.
std::shared_ptr<rt::Image> made(const rt::Image::Result& result) {
  auto* image = std::get_if<std::shared_ptr<rt::Image>>(&result);
  return image ? *image : nullptr;
}

TEST(Images, PngBytesDecodeToPremultipliedPixels) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto image = made(rt::Image::from_png(png_of(surface)));
  cairo_surface_destroy(surface);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 3);
  EXPECT_EQ(image->height(), 2);
  // Pixels read as alpha, red, green, blue: half-opaque red stores 0x80 for alpha and red scaled
  // down to 0x80.
  EXPECT_EQ(image->pixel(2, 1), 0x80800000u);
}

TEST(Images, RawRgbaIsPremultiplied) {
  std::vector<std::uint8_t> rgba{255, 128, 0, 255, 200, 100, 50, 0, 255, 255, 255, 51};
  auto image = made(rt::Image::from_rgba(3, 1, rgba));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel(0, 0), 0xffff8000u);
  EXPECT_EQ(image->pixel(1, 0), 0x00000000u);
  // White at alpha 51 becomes 255 * 51 / 255 = 51, or 0x33, in each channel.
  EXPECT_EQ(image->pixel(2, 0), 0x33333333u);
  EXPECT_FALSE(made(rt::Image::from_rgba(4, 1, rgba))) << "too few bytes for the size";
}

TEST(Images, OversizedOrBrokenPicturesAreRefusedBeforeDecoding) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  std::vector<std::uint8_t> bytes = png_of(surface);
  cairo_surface_destroy(surface);
  // The header claims 100000 x 1 pixels.
  bytes[16] = 0x00, bytes[17] = 0x01, bytes[18] = 0x86, bytes[19] = 0xa0;
  // PNG stores the width big-endian at bytes 16 to 19, and 0x000186a0 is 100000; the error text
  // must name that number.
  auto refused = rt::Image::from_png(bytes);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_NE(std::get<std::string>(refused).find("100000"), std::string::npos);

  std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 30);
  // The width goes back to 1, so the size is acceptable and the missing picture data is what gets
  // this input refused.
  cut[16] = 0, cut[17] = 0, cut[18] = 0, cut[19] = 1;
  EXPECT_TRUE(std::holds_alternative<std::string>(rt::Image::from_png(cut)));
  EXPECT_TRUE(std::holds_alternative<std::string>(rt::Image::from_png(std::vector<std::uint8_t>{1, 2, 3})));
}

}  // namespace
