/*
 * Holds the given managers in a list and drops idle ones in a posted task, after each addition or
 * on request.
 */
#include "app/sr_manager_package/LevelPackLoadingKeeper.h"

#include <algorithm>

namespace app {

void LevelPackLoadingKeeper::Keep(std::shared_ptr<LevelPackLoadingManager> manager) {
  managers.push_back(std::move(manager));
  ReleaseIdleSoon();
}

void LevelPackLoadingKeeper::ReleaseIdleSoon() {
  loop.post([this] { std::erase_if(managers, [](const auto& manager) { return manager->IsIdle(); }); });
}

}  // namespace app
