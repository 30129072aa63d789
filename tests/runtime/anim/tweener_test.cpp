/*
 * Steps a tweener through simulated time and reads the numbers it writes and the callbacks it
 * runs. Each test schedules tweens or delayed calls through the fixture, moves the loop forward by
 * hand, then compares the sprite's values with ones worked out from the easing and the elapsed
 * time. Since the clock is manual, no test waits in real time and times such as 0.31 can be
 * checked closely. The fixture's loop has to exist before any tween is made, and the sprites are
 * held by shared pointers so that a test can also let a target die in mid-tween.
 */
#include "runtime/anim/tweener.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/anim/anim.h"

namespace {

// The smallest tweenable: named numbers.
struct Sprite : rt::Tweenable {
  std::map<std::string, double, std::less<>> values{{"x", 0}, {"y", 0}, {"alpha", 1}};

  // An unknown property gives nullopt rather than 0, so that a missing name can be told from a
  // real value of zero.
  std::optional<double> tween_get(std::string_view property) const override {
    auto found = values.find(property);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  void tween_set(std::string_view property, double value) override { values[std::string(property)] = value; }
  // Reads with at(), so a misspelt property in a test throws instead of quietly adding a zero to
  // the map.
  double operator[](const std::string& property) const { return values.at(property); }
};

// Members are built in the order they are declared, so the loop is already there when
// Tweener::current() is called for the reference below it.
struct Tweening : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  rt::Tweener& tweener = rt::Tweener::current();
  std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
};

TEST_F(Tweening, ValuesFollowTheClockAndTheLastFrameSetsTheEnd) {
  double completed_at = -1;
  tweener.to(sprite, 1.0, {{"x", 100}, {"alpha", 0}},
             {.ease = rt::Ease::linear, .on_complete = [&] { completed_at = loop.now(); }});
  loop.advance(0.25);
  EXPECT_NEAR((*sprite)["x"], 25, 1e-6);
  EXPECT_NEAR((*sprite)["alpha"], 0.75, 1e-6);
  // The clock now stands at 0.99 of 1.0, just short of the end, so the tween must still be running
  // and its completion must not have been called.
  loop.advance(0.74);
  EXPECT_LT(completed_at, 0);
  EXPECT_TRUE(tweener.is_tweening(*sprite));
  loop.advance(0.01);
  EXPECT_NEAR(completed_at, 1.0, 1e-9);
  // Compared exactly, unlike the values on the way: the last frame has to write the given end
  // value and not one that rounding left close to it.
  EXPECT_EQ((*sprite)["x"], 100);
  EXPECT_EQ((*sprite)["alpha"], 0);
  EXPECT_FALSE(tweener.is_tweening(*sprite));
}

TEST_F(Tweening, ATweenOfNoTimeSetsAndCompletesAtOnce) {
  bool completed = false;
  tweener.to(sprite, 0, {{"y", -240}}, {.on_complete = [&] { completed = true; }});
  // Nothing has advanced the loop yet, so both the value and the callback must come from within
  // the call to to() itself.
  EXPECT_EQ((*sprite)["y"], -240);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(tweener.is_tweening(*sprite));
}

TEST_F(Tweening, DefaultEaseIsQuadraticOut) {
  tweener.to(sprite, 2.0, {{"x", 100}});
  loop.advance(1.0);
  // Halfway through, quadratic out gives 1 - (1 - 0.5)² = 0.75, hence 75, where a linear tween
  // would give 50.
  EXPECT_NEAR((*sprite)["x"], 75, 1e-6);
}

TEST_F(Tweening, DelayFromRepeatAndYoyo) {
  // A from-tween shows its start values at once; the delay holds it there.
  tweener.from(sprite, 1.0, {{"alpha", 0}}, {.delay = 0.5, .ease = rt::Ease::linear});
  EXPECT_EQ((*sprite)["alpha"], 0);
  // This uses up the delay exactly, so alpha is still at its start value of 0. Half of the
  // one-second run then takes it to 0.5, on the way to the 1 it held before the call.
  loop.advance(0.5);
  EXPECT_EQ((*sprite)["alpha"], 0);
  loop.advance(0.5);
  EXPECT_NEAR((*sprite)["alpha"], 0.5, 1e-6);

  // Two runs, the second backwards: out and home again, ending where it began.
  int completions = 0;
  // One repeat makes two runs of a second each. At 0.5 y is 5 on the way out, at 1.5 it is 5 again
  // on the way back, and at 2.0 it is 0. The completion belongs to the whole sequence, so it comes
  // once, after the second run.
  tweener.to(sprite, 1.0, {{"y", 10}}, {.ease = rt::Ease::linear, .repeat = 1, .yoyo = true,
                                        .on_complete = [&] { ++completions; }});
  loop.advance(0.5);
  EXPECT_NEAR((*sprite)["y"], 5, 1e-6);
  loop.advance(1.0);
  EXPECT_NEAR((*sprite)["y"], 5, 1e-6);
  EXPECT_EQ(completions, 0);
  loop.advance(0.5);
  EXPECT_EQ((*sprite)["y"], 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (auto ease : {rt::Ease::quad_out, rt::Ease::linear, rt::Ease::quad_in, rt::Ease::quad_in_out,
                    rt::Ease::cubic_in, rt::Ease::cubic_out, rt::Ease::cubic_in_out, rt::Ease::expo_in,
                    rt::Ease::expo_out, rt::Ease::expo_in_out, rt::Ease::back_in, rt::Ease::back_out,
                    rt::Ease::elastic_out, rt::Ease::bounce_out, rt::Ease::sine_in, rt::Ease::sine_out,
                    rt::Ease::sine_in_out}) {
    EXPECT_EQ(rt::eased(ease, 0), 0) << static_cast<int>(ease);
    EXPECT_EQ(rt::eased(ease, 1), 1) << static_cast<int>(ease);
    // Catches a curve that is pinned to 1 at the very end but stops well short of it just before,
    // which would show as a jump on the last frame.
    EXPECT_NEAR(rt::eased(ease, 0.999), 1, 0.02) << static_cast<int>(ease);
  }
  EXPECT_GT(rt::eased(rt::Ease::back_out, 0.7), 1);  // the overshoot
  EXPECT_NEAR(rt::eased(rt::Ease::sine_in_out, 0.5), 0.5, 1e-12);
}

TEST_F(Tweening, CompleteAllRunsInOrderAndLeavesWhatCompletionsScheduleForLater) {
  std::string order;
  auto other = std::make_shared<Sprite>();
  tweener.to(sprite, 1.0, {{"x", 100}}, {.on_complete = [&] {
    order += "a";
    // Made from inside a completion, while complete_all is still working through its list. This
    // call and the tween after it must be left for the clock, or work that schedules more work
    // could keep complete_all from ending.
    tweener.delayed_call(0.5, [&] { order += "d"; });
    tweener.to(other, 1.0, {{"x", 50}}, {.on_complete = [&] { order += "e"; }});
  }});
  tweener.delayed_call(3.0, [&] { order += "b"; });
  // The delay of 1.0 plus the run of 2.0 ends at 3.0, the same moment as "b". The expected order
  // has "b", which was made first, ahead of "c".
  tweener.to(other, 2.0, {{"y", 7}}, {.delay = 1.0, .on_complete = [&] { order += "c"; }});
  loop.advance(0.5);

  tweener.complete_all();
  EXPECT_EQ(order, "abc");
  EXPECT_EQ((*sprite)["x"], 100);
  EXPECT_EQ((*other)["y"], 7);  // a tween still in its delay also jumps to its end
  EXPECT_EQ((*other)["x"], 0);
  EXPECT_TRUE(tweener.is_tweening(*other));

  // The nested work counts from 0.5, when complete_all ran: "d" falls due at 1.0 and "e" at 1.5,
  // so each half second brings one letter.
  loop.advance(0.5);
  EXPECT_EQ(order, "abcd");
  loop.advance(0.5);
  EXPECT_EQ(order, "abcde");
  EXPECT_EQ((*other)["x"], 50);
}

TEST_F(Tweening, CompleteAllSparesWhatAsksToSurvive) {
  bool faded = false;
  tweener.to(sprite, 0.5, {{"alpha", 0}}, {.on_complete = [&] { faded = true; }, .survives_complete_all = true});
  tweener.complete_all();
  EXPECT_FALSE(faded);
  loop.advance(0.5);
  EXPECT_TRUE(faded);
}

TEST_F(Tweening, StoppingLeavesValuesWhereTheyAreCompletingSetsTheEnd) {
  auto other = std::make_shared<Sprite>();
  int completions = 0;
  tweener.to(sprite, 1.0, {{"x", 100}}, {.ease = rt::Ease::linear, .on_complete = [&] { ++completions; }});
  tweener.to(other, 1.0, {{"x", 100}}, {.ease = rt::Ease::linear, .on_complete = [&] { ++completions; }});
  bool called = false;
  tweener.delayed_call(0.8, [&] { called = true; });
  loop.advance(0.5);

  tweener.stop_tweens_of(*sprite);
  // With true, the tween is finished instead of dropped: x jumps to 100 and its completion runs,
  // which is the single completion counted below. The sprite's tween, stopped without it, stays at
  // 50 and reports nothing.
  tweener.stop_tweens_of(*other, true);
  EXPECT_NEAR((*sprite)["x"], 50, 1e-6);
  EXPECT_EQ((*other)["x"], 100);
  EXPECT_EQ(completions, 1);

  tweener.stop_all();
  loop.advance(1.0);
  EXPECT_FALSE(called);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR((*sprite)["x"], 50, 1e-6);
}

TEST_F(Tweening, PauseAllKeepsRemainingTimeAndSparesWhatComesLater) {
  double called_at = -1;
  tweener.to(sprite, 1.0, {{"x", 100}}, {.ease = rt::Ease::linear});
  tweener.delayed_call(1.0, [&] { called_at = loop.now(); });
  loop.advance(0.5);

  tweener.pause_all();
  tweener.to(sprite, 0.5, {{"y", 10}});  // made after the pause: runs
  loop.advance(10);
  EXPECT_NEAR((*sprite)["x"], 50, 1e-6);
  EXPECT_EQ((*sprite)["y"], 10);
  EXPECT_LT(called_at, 0);
  // The y tween is over by now, so this can be true only because the paused x tween still counts
  // as tweening.
  EXPECT_TRUE(tweener.is_tweening(*sprite));

  tweener.resume_all();
  loop.advance(0.25);
  EXPECT_NEAR((*sprite)["x"], 75, 1e-6);
  loop.advance(0.25);
  // The call had 0.5 left when it was paused at 0.5. It was resumed at 10.5, so it runs at 11.0.
  EXPECT_NEAR(called_at, 11.0, 1e-9);
  EXPECT_EQ((*sprite)["x"], 100);
}

TEST_F(Tweening, DelayedCallsRunAtTheirExactTimeAndCancelByKey) {
  std::vector<std::pair<std::string, double>> calls;
  int owner_tag = 0;
  // A key joins an address with a name. The "other" call below shares the address but not the
  // name, and so outlives the cancelling of this key.
  rt::CallKey next{&owner_tag, "next_function"};
  tweener.delayed_call(0.31, [&] { calls.push_back({"first", loop.now()}); });
  tweener.delayed_call(1.5, [&] { calls.push_back({"next", loop.now()}); }, {.key = next});
  tweener.delayed_call(1.6, [&] { calls.push_back({"next", loop.now()}); }, {.key = next});
  tweener.delayed_call(1.6, [&] { calls.push_back({"other", loop.now()}); }, {.key = {&owner_tag, "other"}});
  loop.advance(1.0);
  // Cancels both calls that carry the key, the one due at 1.5 and the one due at 1.6; a key need
  // not be unique.
  tweener.stop_delayed_calls_to(next);
  loop.advance(1.0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "first");
  EXPECT_DOUBLE_EQ(calls[0].second, 0.31);  // not at the frame after it (0.3167)
  EXPECT_EQ(calls[1].first, "other");
  EXPECT_DOUBLE_EQ(calls[1].second, 1.6);
}

TEST_F(Tweening, WorkTiedToWhatDiesEndsSilently) {
  int runs = 0;
  auto screen = std::make_shared<int>(0);
  tweener.delayed_call(0.5, [&] { ++runs; }, {.owner = screen});
  tweener.to(sprite, 1.0, {{"x", 100}}, {.on_update = [&] { ++runs; }, .on_complete = [&] { ++runs; }});
  screen.reset();
  // The tween must not keep its target alive: with the last outside pointer gone, neither its
  // updates nor its completion may run. The delayed call ends in the same way with its owner.
  sprite.reset();
  loop.advance(2.0);
  tweener.complete_all();
  EXPECT_EQ(runs, 0);
}

TEST_F(Tweening, ANewTweenTakesOverOnlyTheSameProperty) {
  std::string done;
  tweener.to(sprite, 1.0, {{"x", 100}, {"y", 100}}, {.ease = rt::Ease::linear, .on_complete = [&] { done += "xy"; }});
  tweener.to(sprite, 2.0, {{"alpha", 0}}, {.on_complete = [&] { done += "alpha"; }});
  loop.advance(0.5);
  // Takes x at 50 and alpha away from the two older tweens. The first keeps y, so it still reaches
  // 100 and completes at 1.0, ahead of this one at 1.5.
  tweener.to(sprite, 1.0, {{"x", -100}, {"alpha", 0.5}},
             {.ease = rt::Ease::linear, .on_complete = [&] { done += "new"; }});
  loop.advance(0.5);
  EXPECT_EQ((*sprite)["y"], 100);
  EXPECT_NEAR((*sprite)["x"], -25, 1e-6);  // halfway from 50 to -100
  loop.advance(0.5);
  EXPECT_EQ((*sprite)["x"], -100);
  EXPECT_EQ((*sprite)["alpha"], 0.5);
  EXPECT_EQ(done, "xynew");  // the alpha tween lost its only property and never completes
}

TEST_F(Tweening, WhatACallbackStopsInTheSameFrameOnlyGetsMarked) {
  auto other = std::make_shared<Sprite>();
  int other_updates = 0;
  // Stops everything while the same frame still has the second tween to step. That one must be
  // skipped, so its update count stays at 0.
  tweener.to(sprite, 1.0, {{"x", 100}}, {.on_update = [&] { tweener.stop_all(); }});
  tweener.to(other, 1.0, {{"x", 100}}, {.on_update = [&] { ++other_updates; }});
  loop.advance(0.1);
  EXPECT_EQ(other_updates, 0);
  EXPECT_FALSE(tweener.is_tweening(*other));
}

TEST_F(Tweening, FreeFunctionsReachTheLoopsTweener) {
  bool ran = false;
  rt::anim::to(sprite, 0.5, {{"x", 10}});
  rt::anim::delayed_call(0.2, [&] { ran = true; });
  EXPECT_TRUE(rt::anim::is_tweening(*sprite));
  rt::anim::complete_all();
  EXPECT_TRUE(ran);
  EXPECT_EQ((*sprite)["x"], 10);
}

}  // namespace
