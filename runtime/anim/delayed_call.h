#pragma once
// A call to make once, later, on the loop's clock: optionally keyed, so that every pending call to one
// function can be cancelled, and optionally tied to an owner that it dies with.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/loop/loop.h"

namespace rt {

// Which function a call goes to: usually the object and the name of its member function. An empty key
// (no object, no name) belongs to no group.
struct CallKey {
  const void* object = nullptr;
  std::string function{};

  bool empty() const { return object == nullptr && function.empty(); }
  bool operator==(const CallKey&) const = default;
};

struct DelayedCallOptions {
  CallKey key{};
  // When set, the call is dropped if the owner is gone by its time.
  std::weak_ptr<const void> owner{};
  // Left pending by Tweener::complete_all.
  bool survives_complete_all = false;
};

class DelayedCall {
 public:
  using Id = std::uint64_t;

  DelayedCall(Id id, std::function<void()> call, DelayedCallOptions options, double due);

  Id id() const { return id_; }
  const DelayedCallOptions& options() const { return options_; }
  double due() const { return due_; }

  // The loop timer that makes the call; 0 while paused or ended.
  Loop::Id timer() const { return timer_; }
  void set_timer(Loop::Id timer) { timer_ = timer; }

  // Runs the call unless its owner is gone.
  void run() const;

  bool ended() const { return ended_; }
  void end() { ended_ = true; }
  bool paused() const { return paused_; }
  void pause(double now);
  // Seconds still to wait, moving the due time past the pause.
  double resume(double now);

 private:
  Id id_;
  std::function<void()> call_;
  DelayedCallOptions options_;
  bool has_owner_;
  double due_;
  double paused_at_ = 0;
  Loop::Id timer_ = 0;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace rt
