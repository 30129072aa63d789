// The helping-words box on the cloze bar's art from the library: how its words panel is fitted under the
// top of the screen, the arrow that hints at more words, and the close button's one handler.

#include "app/play_package/primary/worksheet_package/helping_words_class.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/text_field.h"

namespace {

using app::helping_words_class;

// Puts the help box where its place on the screen can be measured: screen, scaled bar, help
// button, panel. The top is compared with the gap in screen units, while the bottom is taken in
// the box's own units, so the two helpers must not be mixed.
class helping_words_box : public ::testing::Test {
 protected:
  static constexpr double gap = 12.5;  // a 1280 px wide screen's
  static constexpr double bar_scale = 1.25;

  void SetUp() override {
    // The old value is kept and put back, since app_gap is shared by the whole process.
    saved_gap_ = app::statics::app_gap;
    app::statics::app_gap = gap;
  }
  void TearDown() override { app::statics::app_gap = saved_gap_; }

  // The help button, opened, on a bar whose top is at `bar_y` on the screen.
  std::shared_ptr<rt::Clip> open_box(double bar_y) {
    auto bar = library_.make_clip("pri_att_ui.closepassage_sliver_bar_class").clip;
    EXPECT_TRUE(bar);
    // ASSERT cannot be used in a function that returns a value, so a missing part gives null and
    // the caller asserts on it.
    if (!bar) return nullptr;
    // With this scale a distance inside the box differs from the same distance on the screen, so
    // code that confused the two would miss the expected places.
    bar->set_scale(bar_scale);
    bar->set_y(bar_y);
    screen_->add_child(bar);
    auto box = bar->get_child_as<rt::Clip>("btn_help_var");
    EXPECT_TRUE(box);
    // The panel exists at frame 2 only; panel_of dereferences it unchecked and so needs this step.
    if (box) box->go_to_and_stop(2);
    return box;
  }

  static rt::Clip& panel_of(rt::Clip& box) { return *box.get_child_as<rt::Clip>("aid_container_var"); }
  static double top_of(rt::Clip& box) { return panel_of(box).bounds_in(nullptr).y; }
  static double bottom_of(rt::Clip& box) { return panel_of(box).y() + panel_of(box).height(); }

  rt::AssetLibrary library_{rt::AssetLibrary::default_folder()};
  std::shared_ptr<rt::Container> screen_ = std::make_shared<rt::Container>();
  double saved_gap_ = 0;
};

TEST_F(helping_words_box, APanelLowEnoughKeepsScaleAndPlaceOneTooHighShrinksUnderTheTopAndOneThatCannotFitStops) {
  {
    SCOPED_TRACE("low enough");
    auto box = open_box(800);
    ASSERT_TRUE(box);
    const double x = panel_of(*box).x(), y = panel_of(*box).y();
    // Checks the starting point: were the panel already too high at 800, the case would not test
    // what it says.
    ASSERT_GE(top_of(*box), gap);
    helping_words_class::set_up_helping_words_list(*box, {"hen"}, [] {});
    EXPECT_DOUBLE_EQ(panel_of(*box).scale_x(), 1);
    EXPECT_DOUBLE_EQ(panel_of(*box).x(), x);
    EXPECT_DOUBLE_EQ(panel_of(*box).y(), y);
  }
  {
    SCOPED_TRACE("too high");
    auto box = open_box(655);
    ASSERT_TRUE(box);
    const double bottom = bottom_of(*box);
    ASSERT_LT(top_of(*box), gap);
    helping_words_class::set_up_helping_words_list(*box, {"hen"}, [] {});
    auto& panel = panel_of(*box);
    const double scale = panel.scale_x();
    EXPECT_LT(scale, 1);
    EXPECT_DOUBLE_EQ(panel.scale_y(), scale);
    EXPECT_GE(top_of(*box), gap);
    // The shrinking is anchored at the bottom: the panel comes down from the top, and its lower
    // edge stays where it was.
    EXPECT_NEAR(bottom_of(*box), bottom, 1e-9);
    auto screen = box->get_child_by_name("screen_var");
    EXPECT_NEAR(panel.x() + panel.width() / 2, screen->x() + screen->width() / 2, 1e-9);
    // One step less would have left its top above the line: the steps are of 0.01.
    panel.set_scale(scale + helping_words_class::scale_step);
    // Scaling changes the height but not y, so the bottom is put back first; otherwise the top
    // would be measured for a panel in another place.
    panel.set_y(bottom - panel.height());
    EXPECT_LT(top_of(*box), gap);
  }
  {
    SCOPED_TRACE("cannot fit");
    auto box = open_box(0);
    ASSERT_TRUE(box);
    helping_words_class::set_up_helping_words_list(*box, {"hen"}, [] {});
    // Compared with a tolerance because the scale gets there in steps of 0.01, which a double
    // cannot hold exactly.
    EXPECT_NEAR(panel_of(*box).scale_x(), helping_words_class::least_scale, 1e-9);
  }
}

TEST_F(helping_words_box, TheWordsGoOneALineTheArrowShowsOnlyWhenTheyOverflowAndTheCloseButtonGetsOneHandler) {
  auto box = open_box(800);
  ASSERT_TRUE(box);
  int closed = 0;
  helping_words_class::set_up_helping_words_list(*box, {"hen", "bread"}, [&] { ++closed; });
  auto& panel = panel_of(*box);
  // Each word ends its own line, the last one too.
  EXPECT_EQ(panel.get_child_as<rt::TextField>("helping_words_var")->text(), "hen\nbread\n");
  EXPECT_FALSE(panel.get_child_by_name("scroll_arrow_var")->visible());
  helping_words_class::set_up_helping_words_list(*box, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                                                 [&] { ++closed; });
  EXPECT_TRUE(panel.get_child_by_name("scroll_arrow_var")->visible());
  rt::Event click(rt::event_type::click);
  panel.get_child_by_name("btn_close_var")->dispatch(click);
  // Both openings pass a handler that adds to the same counter, so two handlers on the button
  // would give 2.
  EXPECT_EQ(closed, 1) << "a second opening adds no second handler";
}

}  // namespace
