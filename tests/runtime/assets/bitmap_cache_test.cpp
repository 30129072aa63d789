#include "runtime/assets/bitmap_cache.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

namespace {

TEST(BitmapCache, ADocumentWithoutAFolderReachesNoPictures) {
  // An animation file fetched from an address has no folder; the working directory is not its folder.
  auto working = std::filesystem::current_path();
  EXPECT_FALSE(rt::BitmapCache::inside("", "images/cat.png"));
  EXPECT_EQ(rt::BitmapCache::inside(working, "images/cat.png"), working / "images" / "cat.png");
}

// A picture is shared while a bitmap shows it and let go with the last one; asked for again, it is read
// again to the same pixels.
TEST(BitmapCache, APictureShownByNoBitmapIsLetGoAndReadAgainAlike) {
  auto folder = std::filesystem::temp_directory_path() / "bitmap_cache_test";
  std::filesystem::create_directories(folder);
  auto drawn = rt::Image::from_rgba(3, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                                                     9, 9, 9, 255, 200, 100, 50, 255, 1, 2, 3, 4});
  auto* made = std::get_if<std::shared_ptr<rt::Image>>(&drawn);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(cairo_surface_write_to_png((*made)->surface(), (folder / "cat.png").c_str()), CAIRO_STATUS_SUCCESS);

  rt::BitmapCache cache;
  auto first = cache.get(folder, "cat.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.get(folder, "cat.png"), first);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) pixels.push_back(first->pixel(x, y));
  }
  std::weak_ptr<const rt::Image> shown = first;
  first.reset();
  EXPECT_TRUE(shown.expired());
  auto again = cache.get(folder, "cat.png");
  ASSERT_NE(again, nullptr);
  std::vector<std::uint32_t> pixels_again;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) pixels_again.push_back(again->pixel(x, y));
  }
  EXPECT_EQ(pixels_again, pixels);
  std::filesystem::remove_all(folder);
}

}  // namespace
