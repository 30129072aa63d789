/*
 * Destroys a loop on a manual clock while it still holds work or services, whose destructors call
 * back into it as it goes.
 */
#include <gtest/gtest.h>

#include "runtime/loop/loop.h"

namespace {

// As a manager does that cancels its timers when it goes, and was kept alive only by pending work.
struct CallsTheLoopWhenDestroyed {
  rt::Loop& loop;
  rt::Loop::Id timer;
  ~CallsTheLoopWhenDestroyed() {
    loop.cancel(timer);
    loop.call_after(1, [] {});
    loop.post([] {});
  }
};

TEST(LoopTeardown, PendingWorkMayCallTheLoopAsItIsLetGo) {
  for (int holder = 0; holder < 3; ++holder) {
    auto loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
    auto owner = std::make_shared<CallsTheLoopWhenDestroyed>(*loop, loop->call_after(5, [] {}));
    if (holder == 0) loop->call_after(1, [owner] {});
    if (holder == 1) loop->post([owner] {});
    if (holder == 2) loop->on_frame([owner] {});
    // From here the closure held by the loop owns the last reference, so the destructor runs
    // inside loop.reset(), one kind of pending work per round.
    owner.reset();
    loop.reset();
  }
}

struct OlderService {
  static inline int made = 0;
  explicit OlderService(rt::Loop&) { ++made; }
};

struct NewerService {
  rt::Loop& loop;
  explicit NewerService(rt::Loop& running) : loop(running) {}
  ~NewerService() { loop.service<OlderService>(); }
};

TEST(LoopTeardown, AServiceGoingAwayStillFindsTheOlderOnes) {
  auto loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  // Made before NewerService, so that ~NewerService finds it; a second construction during
  // teardown would raise `made` to 2.
  loop->service<OlderService>();
  loop->service<NewerService>();
  loop.reset();
  EXPECT_EQ(OlderService::made, 1);
}

}  // namespace
