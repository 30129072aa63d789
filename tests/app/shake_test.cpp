/*
 * Checks that a shake moves a sprite about its start at (50, 20) and leaves it exactly there,
 * whether it runs out or is completed early. Tweens reach the sprite by property name, and time
 * passes only when a test advances the loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/main.h"
#include "runtime/anim/anim.h"

namespace {

struct sprite : rt::Tweenable {
  double x = 50;
  double y = 20;
  std::optional<double> tween_get(std::string_view property) const override {
    if (property == "x") return x;
    if (property == "y") return y;
    return std::nullopt;
  }
  void tween_set(std::string_view property, double value) override { (property == "x" ? x : y) = value; }
};

struct Shake : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app::main hub;
  std::shared_ptr<sprite> item = std::make_shared<sprite>();
};

TEST_F(Shake, JerksWithinItsStrengthAndComesBack) {
  hub.shake_function(item, 3, 10);
  double furthest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    loop.advance(1.0 / 60);
    EXPECT_LE(std::abs(item->x - 50), 11);
    EXPECT_LE(std::abs(item->y - 20), 11);
    furthest = std::max({furthest, std::abs(item->x - 50), std::abs(item->y - 20)});
  }
  // Without a lower bound, a sprite that never moved would pass.
  EXPECT_GE(furthest, 1);
  EXPECT_DOUBLE_EQ(item->x, 50);
  EXPECT_DOUBLE_EQ(item->y, 20);
  EXPECT_FALSE(rt::anim::is_tweening(*item));
}

TEST_F(Shake, CompletingEverythingLeavesItWhereItBegan) {
  hub.shake_function(item, 6, 50);
  // A quarter of a second in, the sprite is still being shaken.
  loop.advance(0.25);
  rt::anim::complete_all();
  EXPECT_DOUBLE_EQ(item->x, 50);
  EXPECT_DOUBLE_EQ(item->y, 20);
}

}  // namespace
