#pragma once
// Keeps each book download's LevelPackLoadingManager alive until none of its jobs is under way: its
// listener may stop listening at the first ERROR while the other job runs on. A loop service, so managers
// still running when the loop ends go with it. Idle managers are let go from posted work, never from
// inside one of their own events.

#include <memory>
#include <vector>

#include "app/sr_manager_package/LevelPackLoadingManager.h"
#include "runtime/loop/loop.h"

namespace app {

class LevelPackLoadingKeeper {
 public:
  explicit LevelPackLoadingKeeper(rt::Loop& loop) : loop(loop) {}

  void Keep(std::shared_ptr<LevelPackLoadingManager> manager);
  void ReleaseIdleSoon();
  const std::vector<std::shared_ptr<LevelPackLoadingManager>>& Kept() const { return managers; }

 private:
  rt::Loop& loop;
  std::vector<std::shared_ptr<LevelPackLoadingManager>> managers;
};

}  // namespace app
