#pragma once
// Compares what the app draws with a reference picture kept beside the tests, within a tolerance: text edges
// may fall a pixel apart with another pango, nothing more.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/display/image.h"
#include "tests/e2e/app_driver.h"

namespace e2e {

// Snapshots the stage into `drawn_file` and expects it like the reference `name` of tests/e2e. True when
// alike; the drawn file is then no longer needed.
inline bool expect_like_reference(app_driver& driver, const std::string& name,
                                  const std::filesystem::path& drawn_file) {
  constexpr int channel_tolerance = 24;
  constexpr double unlike_share = 0.005;
  const std::filesystem::path reference = BOOKCLUB_SOURCE_DIR "/tests/e2e/" + name;
  driver.snapshot(drawn_file);
  auto drawn = rt::Image::from_png_file(drawn_file);
  auto expected = rt::Image::from_png_file(reference);
  auto* drawn_image = std::get_if<std::shared_ptr<rt::Image>>(&drawn);
  auto* expected_image = std::get_if<std::shared_ptr<rt::Image>>(&expected);
  if (!drawn_image || !expected_image) {
    ADD_FAILURE() << "no picture at " << (drawn_image ? reference : drawn_file);
    return false;
  }
  const rt::Image& a = **drawn_image;
  const rt::Image& b = **expected_image;
  if (a.width() != b.width() || a.height() != b.height()) {
    ADD_FAILURE() << drawn_file << " is not of the size of " << reference;
    return false;
  }
  long unlike = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      for (int shift : {0, 8, 16}) {
        if (std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)) > channel_tolerance) {
          ++unlike;
          break;
        }
      }
    }
  }
  const bool alike = unlike <= long(unlike_share * a.width() * a.height());
  EXPECT_TRUE(alike) << unlike << " pixels differ from " << reference << "; the picture drawn is kept at "
                     << drawn_file;
  return alike;
}

}  // namespace e2e
