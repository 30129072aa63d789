#pragma once
// The one thread that runs the app: frames at a fixed rate, timers, work posted from other threads and
// readiness of I/O sources, all in turn. Every time of the app comes from the loop's clock: with a manual
// clock, advance() moves time and runs what falls due in time order.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/loop/clock.h"
#include "runtime/loop/io_source.h"

namespace rt {

class Loop {
 public:
  using Id = std::uint64_t;
  using Task = std::function<void()>;

  explicit Loop(std::unique_ptr<Clock> clock, double frame_rate = 60);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // The loop of the running thread (the last one made and not yet destroyed).
  static Loop& current();
  static Loop* current_or_null();

  double now() const { return clock_->now(); }
  bool is_manual() const { return clock_->is_manual(); }
  double frame_interval() const { return frame_interval_; }

  // Timers on the loop's clock. An id of 0 is never handed out, so it can stand for "none".
  Id call_after(double delay_seconds, Task task);
  // A repeating timer that fell behind runs once, not once for each tick it missed.
  Id call_every(double interval_seconds, Task task);
  void cancel(Id id);
  bool is_pending(Id id) const;

  // Per-frame work; a listener removed while frames are dispatched is only marked and skipped.
  Id on_frame(std::function<void()> listener);
  void remove_frame_listener(Id id);

  // Thread-safe: runs `task` on the loop's thread at its next turn.
  void post(Task task);

  void add_io_source(IoSource* source);
  void remove_io_source(IoSource* source);

  // One instance per loop of a service class (the tweener, the web client, the sound mixer), made on first
  // use and destroyed with the loop, before anything else of it.
  template <class T>
  T& service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_shared<T>(*this);
      service_order_.push_back(slot);
    }
    return *static_cast<T*>(slot.get());
  }

  // Real clock: turns until quit(). Manual clock: not used; tests call advance() and pump_until().
  void run();
  void quit();
  bool quitting() const { return quit_; }

  // Manual clock: moves time forward by `seconds`, running frames and timers in time order and pumping I/O
  // (without waiting) after each.
  void advance(double seconds);
  // Turns without moving a manual clock, waiting for I/O up to `real_timeout` seconds of wall time, until
  // `done` holds. Returns whether it held.
  bool pump_until(const std::function<bool()>& done, double real_timeout = 10);
  // One turn: I/O (waiting at most `max_wait` wall seconds), posted work, then what is due on the clock.
  void turn(double max_wait);

 private:
  struct Timer {
    Id id;
    double interval;  // 0 for a one-shot timer
    Task task;
  };
  using TimerKey = std::pair<double, std::uint64_t>;  // due time, order of scheduling

  void run_due(double until);
  double next_due() const;
  double next_tick(double due, double interval) const;
  void run_frame();
  void pump_io(double max_wait);
  void run_posted();
  Id schedule(double due, Timer timer);

  std::unique_ptr<Clock> clock_;
  double frame_interval_;
  // Frame times are counted from a base, so they do not drift by adding up rounding.
  double frame_base_ = 0;
  std::uint64_t frame_count_ = 1;
  double next_frame_ = 0;
  Id next_id_ = 1;
  std::uint64_t sequence_ = 0;
  std::map<TimerKey, Timer> timers_;
  std::map<Id, TimerKey> timer_keys_;
  struct FrameListener {
    Id id;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<FrameListener> frame_listeners_;
  int frame_dispatch_depth_ = 0;
  std::vector<IoSource*> io_sources_;
  std::mutex posted_mutex_;
  std::deque<Task> posted_;
  int wake_fd_ = -1;
  bool quit_ = false;
  Loop* previous_ = nullptr;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> service_order_;
};

}  // namespace rt
