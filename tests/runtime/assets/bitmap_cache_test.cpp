#include "runtime/assets/bitmap_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(BitmapCache, ADocumentWithoutAFolderReachesNoPictures) {
  // An animation file fetched from an address has no folder; the working directory is not its folder.
  auto working = std::filesystem::current_path();
  EXPECT_FALSE(rt::BitmapCache::inside("", "images/cat.png"));
  EXPECT_EQ(rt::BitmapCache::inside(working, "images/cat.png"), working / "images" / "cat.png");
}

}  // namespace
