/*
 * Checks when a loop runs its timers, frame listeners and posted work, under two kinds of clock.
 * On the manual clock, advance() moves time itself and stops at each due time on the way. On a
 * clock that says it is not manual, the test sets the time and turn(0) runs what has fallen due,
 * which lets a test put the loop behind schedule.
 */
#include "runtime/loop/loop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct ManualLoop : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
};

TEST_F(ManualLoop, TimersRunInTimeOrderAtTheirDueTimes) {
  std::string order;
  std::vector<double> times;
  loop.call_after(2.0, [&] { order += "b"; times.push_back(loop.now()); });
  loop.call_after(0.5, [&] { order += "a"; times.push_back(loop.now()); });
  // The callback reads 0.5, its own due time, though the clock is on its way to 1.0.
  loop.advance(1.0);
  EXPECT_EQ(order, "a");
  loop.advance(1.5);
  EXPECT_EQ(order, "ab");
  EXPECT_DOUBLE_EQ(times[0], 0.5);
  EXPECT_DOUBLE_EQ(times[1], 2.0);
  EXPECT_DOUBLE_EQ(loop.now(), 2.5);
}

TEST_F(ManualLoop, CancelledAndRepeatingTimers) {
  int ticks = 0, cancelled = 0;
  auto id = loop.call_after(1, [&] { ++cancelled; });
  auto every = loop.call_every(0.25, [&] { ++ticks; });
  loop.cancel(id);
  loop.advance(1.0);
  EXPECT_EQ(cancelled, 0);
  // Ticks fall at 0.25, 0.5, 0.75 and 1.0; the one due exactly at the end counts.
  EXPECT_EQ(ticks, 4);
  loop.cancel(every);
  loop.advance(1.0);
  EXPECT_EQ(ticks, 4);
}

TEST_F(ManualLoop, FramesRunAtTheFrameRateAndSurviveSelfRemoval) {
  int frames = 0;
  rt::Loop::Id self = 0;
  int once = 0;
  loop.on_frame([&] { ++frames; });
  // Captured by reference, because the id is known only after on_frame returns.
  self = loop.on_frame([&] {
    ++once;
    loop.remove_frame_listener(self);
  });
  loop.advance(1.0);
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(once, 1);
}

TEST_F(ManualLoop, WorkPostedFromAnotherThreadRunsOnTheLoop) {
  bool ran = false;
  std::thread worker([&] { loop.post([&] { ran = true; }); });
  worker.join();
  EXPECT_TRUE(loop.pump_until([&] { return ran; }, 2));
  EXPECT_DOUBLE_EQ(loop.now(), 0);
}

// A clock that is not manual, so the loop treats it as the wall clock, but moves only when the test (or a
// task standing for slow work) moves it.
class SteppedClock final : public rt::Clock {
 public:
  double now() const override { return now_; }
  bool is_manual() const override { return false; }
  void set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

struct LoopOnAWallClock : ::testing::Test {
  // Declared before the loop, which takes ownership of it; the raw pointer stays only so the test
  // can move the time.
  SteppedClock* clock = new SteppedClock;
  rt::Loop loop{std::unique_ptr<rt::Clock>(clock)};
};

TEST_F(LoopOnAWallClock, ARepeatingTimerThatFellBehindRunsOnceAndCountsOnFromThen) {
  std::vector<double> ticks;
  loop.call_every(0.1, [&] { ticks.push_back(clock->now()); });
  clock->set(1.05);
  loop.turn(0);
  EXPECT_EQ(ticks, std::vector<double>{1.05}) << "the ten ticks it missed run as one";
  // The next tick counts from the late run, 1.05 + 0.1 = 1.15, so at 1.149 nothing is due yet.
  clock->set(1.149);
  loop.turn(0);
  EXPECT_EQ(ticks.size(), 1u);
  for (double now : {1.15, 1.25, 1.35}) {
    clock->set(now);
    loop.turn(0);
  }
  EXPECT_EQ(ticks, (std::vector<double>{1.05, 1.15, 1.25, 1.35})) << "on time again, it keeps its cadence";
}

TEST_F(LoopOnAWallClock, ATimerWhoseWorkOutlastsItsIntervalRunsOnceATurnWithAFrameBetween) {
  int ticks = 0, frames = 0;
  loop.on_frame([&] { ++frames; });
  loop.call_every(0.01, [&] {
    ++ticks;
    clock->set(clock->now() + 0.05);
  });
  // The first frame falls due at 1/60, about 0.017, so turn 1 runs the timer alone; its work moves
  // the clock to 0.06, and turn 2 finds both due.
  clock->set(0.01);
  for (int turn = 1; turn <= 5; ++turn) {
    loop.turn(0);
    EXPECT_EQ(ticks, turn);
    EXPECT_EQ(frames, turn - 1) << "each turn after the first runs the frame that fell due during the work";
  }
}

}  // namespace
