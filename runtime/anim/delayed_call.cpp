/*
 * Keeps the due time, pause state and owner check of one delayed call; the loop timer itself is
 * set and cancelled by the code that holds it.
 */
#include "runtime/anim/delayed_call.h"

#include <algorithm>

namespace rt {
namespace {
// Tells an owner that was never given from one that has died: both lock to null, but only the
// former is equivalent to an empty pointer in ownership order.
bool is_set(const std::weak_ptr<const void>& owner) {
  std::weak_ptr<const void> none;
  return owner.owner_before(none) || none.owner_before(owner);
}
}  // namespace

DelayedCall::DelayedCall(Id id, std::function<void()> call, DelayedCallOptions options, double due)
    : id_(id), call_(std::move(call)), options_(std::move(options)), has_owner_(is_set(options_.owner)), due_(due) {}

void DelayedCall::run() const {
  auto owner = options_.owner.lock();  // kept alive while its call runs
  if (has_owner_ && !owner) return;
  if (call_) call_();
}

void DelayedCall::pause(double now) {
  paused_ = true;
  paused_at_ = now;
  timer_ = 0;
}

double DelayedCall::resume(double now) {
  paused_ = false;
  // Due at 10, paused at 4 and resumed at 7, the call moves to 13 and has 6 seconds left.
  due_ += now - paused_at_;
  return std::max(0.0, due_ - now);
}

}  // namespace rt
