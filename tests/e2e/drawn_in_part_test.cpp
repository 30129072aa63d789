// The app as a child drags through it (the bookshelf, the game score list, a performance page): every frame,
// drawn only where something changed and with moving lists copied from their surfaces, is byte for byte the
// screen a fresh renderer draws of the same stage.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/render/renderer.h"
#include "tests/e2e/demo_school_fixture.h"

namespace {

class drawn_in_part : public demo_school_fixture {
 protected:
  void SetUp() override { serve_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school"); }

  static bool same_pixels(const rt::Renderer& one, const rt::Renderer& other) {
    cairo_surface_flush(one.surface());
    const int stride = cairo_image_surface_get_stride(one.surface());
    return one.width() == other.width() && one.height() == other.height() &&
           std::memcmp(cairo_image_surface_get_data(one.surface()),
                       cairo_image_surface_get_data(other.surface()),
                       std::size_t(stride) * one.height()) == 0;
  }

  static void expect_as_drawn_afresh(e2e::app_driver& driver, const std::string& when) {
    const rt::Renderer& kept = driver.picture();
    rt::Renderer fresh(driver.stage().stage_width(), driver.stage().stage_height());
    fresh.render(driver.stage());
    EXPECT_TRUE(same_pixels(kept, fresh)) << when;
  }

  // A finger pressed at (x, y) and moved `step` pixels down each frame, then lifted.
  static void drag_by_frames(e2e::app_driver& driver, double x, double y, double step, int frames,
                             const std::string& what) {
    auto& stage = driver.stage();
    stage.pointer_down(x, y);
    EXPECT_TRUE(stage.dragged()) << what << ": the press drags nothing";
    for (int frame = 0; frame < frames; ++frame) {
      stage.pointer_move(x, y + step * (frame + 1));
      driver.wait(driver.loop().frame_interval());
      expect_as_drawn_afresh(driver, what + ", frame " + std::to_string(frame));
    }
    stage.pointer_up(x, y + step * frames);
    driver.wait(0.5);
    expect_as_drawn_afresh(driver, what + ", let go");
  }

  // The scores side menu's page of `button`, once `shown` stands.
  static void open_scores_page(e2e::app_driver& driver, const std::string& button, const std::string& shown) {
    driver.tap("score_var");
    driver.wait(0.5);
    driver.tap(button);
    ASSERT_TRUE(driver.until(shown, 15));
    driver.wait(1);
    expect_as_drawn_afresh(driver, button + " opened");
  }
};

TEST_F(drawn_in_part, EveryFrameOfDraggingTheShelfAndTheGameScoreListIsTheScreenDrawnAfresh) {
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  if (HasFatalFailure()) return;
  drag_by_frames(driver, 640, 600, -6, 12, "the bookshelf dragged");
  open_scores_page(driver, "btn_quiz_score", "score_info_var.scroll_container_var");
  if (HasFatalFailure()) return;
  drag_by_frames(driver, 640, 500, -7, 20, "the game score list dragged up");
  drag_by_frames(driver, 640, 300, 3, 10, "the game score list dragged down");
}

TEST_F(drawn_in_part, EveryFrameOfDraggingAPerformancePageIsTheScreenDrawnAfresh) {
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  if (HasFatalFailure()) return;
  open_scores_page(driver, "btn_performance_chart", "score_info_var.0_1");
  if (HasFatalFailure()) return;
  drag_by_frames(driver, 640, 600, -2, 20, "a performance page dragged");
}

}  // namespace
