#include "runtime/loop/loop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

struct ManualLoop : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
};

TEST_F(ManualLoop, TimersRunInTimeOrderAtTheirDueTimes) {
  std::string order;
  std::vector<double> times;
  loop.call_after(2.0, [&] { order += "b"; times.push_back(loop.now()); });
  loop.call_after(0.5, [&] { order += "a"; times.push_back(loop.now()); });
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

}  // namespace
