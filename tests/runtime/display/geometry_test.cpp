/*
 * Checks the arithmetic of positions, scales, rotations and bounds without a stage or any input.
 * Objects are built free-standing or under a plain container, changed through their setters, and
 * then asked for sizes, converted points or hit tests. Exact comparison is used where the numbers
 * come out whole, a small tolerance where rotation or curves bring in rounding.
 */
#include <gtest/gtest.h>

#include "scene.h"

namespace {

TEST(Geometry, WidthAndHeightAreBoundsInTheParentAndSettingThemScales) {
  auto box = scene::rectangle(0, 0, 50, 20);
  box->set_scale_x(2);
  EXPECT_DOUBLE_EQ(box->width(), 100);
  // Setting a size works from the unscaled 50, not the current 100: 25 / 50 gives scale 0.5.
  box->set_width(25);
  EXPECT_DOUBLE_EQ(box->scale_x(), 0.5);
  box->set_height(40);
  EXPECT_DOUBLE_EQ(box->scale_y(), 2);
  box->set_rotation(90);
  EXPECT_NEAR(box->width(), 40, 1e-9) << "turned a quarter: its height lies across";
  // Tweens reach properties by name, and an unknown name answers with an empty optional instead of
  // a number.
  EXPECT_EQ(box->tween_get("width"), box->width());
  box->tween_set("alpha", 0.25);
  EXPECT_EQ(box->alpha(), 0.25);
  EXPECT_EQ(box->tween_get("volume"), std::nullopt);
}

TEST(Geometry, PointsConvertThroughEveryAncestor) {
  auto outer = std::make_shared<rt::Container>();
  outer->set_position(100, 50);
  outer->set_scale(2);
  auto inner = outer->add_child(std::make_shared<rt::Container>());
  inner->set_position(10, 0);
  inner->set_rotation(90);
  // Inside out: (5, 0) turned by 90 degrees is (0, 5), moved by (10, 0) is (10, 5), doubled is
  // (20, 10), moved by (100, 50) is (120, 60).
  rt::Point global = inner->local_to_global({5, 0});
  EXPECT_NEAR(global.x, 120, 1e-9);
  EXPECT_NEAR(global.y, 60, 1e-9);
  auto back = inner->global_to_local(global);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, 5, 1e-9);
  EXPECT_NEAR(back->y, 0, 1e-9);
  // A scale of 0 leaves the transform without an inverse, so the conversion back returns an empty
  // optional.
  inner->set_scale(0);
  EXPECT_FALSE(inner->global_to_local(global)) << "a flattened object has no inside";
}

TEST(Geometry, BoundsOfAContainerCoverItsChildrenInTheAskedSpace) {
  auto holder = std::make_shared<rt::Container>();
  holder->set_position(10, 10);
  auto a = holder->add_child(scene::rectangle(0, 0, 10, 10));
  auto b = holder->add_child(scene::rectangle(0, 0, 10, 10));
  b->set_position(30, 20);
  EXPECT_EQ(holder->local_bounds(), (rt::Rect{0, 0, 40, 30}));
  EXPECT_EQ(holder->bounds_in(nullptr), (rt::Rect{10, 10, 40, 30}));
  EXPECT_EQ(b->bounds_in(a.get()), (rt::Rect{30, 20, 10, 10}));
  EXPECT_TRUE(a->hit_test_object(*holder));
  EXPECT_FALSE(a->hit_test_object(*b));
}

// Direct hit tests ignore visibility, unlike pointer presses, which pass over invisible objects.
TEST(Geometry, HiddenMarkersStillAnswerHitTests) {
  auto marker = scene::rectangle(0, 0, 10, 10);
  marker->set_visible(false);
  EXPECT_TRUE(marker->hit_test_point(5, 5, true));
  EXPECT_TRUE(marker->hit_test_point(5, 5, false));
  EXPECT_FALSE(marker->hit_test_point(15, 5, false));
}

TEST(Geometry, ShapeBoundsCoverLinesAndCurves) {
  rt::Shape shape;
  shape.line_style(4, 0x000000);
  shape.move_to(0, 0);
  shape.line_to(100, 0);
  rt::Rect bounds = shape.local_bounds();
  EXPECT_NEAR(bounds.y, -2, 1e-9);
  EXPECT_NEAR(bounds.height, 4, 1e-9);
  shape.clear();
  EXPECT_TRUE(shape.local_bounds().empty());
  shape.begin_fill(0);
  shape.move_to(0, 0);
  shape.curve_to(50, 100, 100, 0);
  EXPECT_NEAR(shape.local_bounds().height, 50, 1e-6) << "a quadratic reaches half way to its control";
}

}  // namespace
