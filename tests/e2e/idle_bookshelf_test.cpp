// The app left alone on the bookshelf: once it has settled, no frame draws a pixel, and the picture it
// keeps is the one a fresh renderer draws of the bookshelf.

#include <gtest/gtest.h>

#include "tests/e2e/demo_school_fixture.h"

namespace {

class idle_bookshelf : public demo_school_fixture {
 protected:
  void SetUp() override { serve_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school"); }
};

TEST_F(idle_bookshelf, FramesWithNothingChangedDrawNoPixel) {
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  if (HasFatalFailure()) return;
  const long drawn = driver.picture().frames_drawn();
  for (int frame = 0; frame < 120; ++frame) {
    driver.wait(driver.loop().frame_interval());
    EXPECT_EQ(driver.picture().frames_drawn(), drawn) << "frame " << frame;
  }
  rt::Renderer fresh(driver.stage().stage_width(), driver.stage().stage_height());
  fresh.render(driver.stage());
  EXPECT_TRUE(fresh.png() == driver.picture().png()) << "the kept picture is the bookshelf as it stands";
}

}  // namespace
