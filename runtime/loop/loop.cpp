/*
 * Runs I/O, posted tasks, timers and frame listeners on one thread. A turn polls the descriptors,
 * runs the tasks posted so far, then whatever is due. On a real clock the loop sleeps in poll()
 * until the next due time; on a manual clock advance() steps from one due event to the next and
 * pumps I/O and posts after each. post() takes a lock and wakes the poll through an eventfd, so
 * other threads can hand in work, while timers and listeners are used without a lock and belong to
 * the loop's thread.
 */
#include "runtime/loop/loop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace rt {
namespace {
thread_local Loop* current_loop = nullptr;
}

Loop::Loop(std::unique_ptr<Clock> clock, double frame_rate)
    : clock_(std::move(clock)), frame_interval_(1.0 / frame_rate) {
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  frame_base_ = clock_->now();
  next_frame_ = frame_base_ + frame_interval_;
  // A loop made while another is current takes its place and hands it back when destroyed, so
  // nested loops must go in reverse order.
  previous_ = current_loop;
  current_loop = this;
}

Loop::~Loop() {
  // Services go first, newest first, while the loop they may call is still whole: one going away still
  // finds the older ones.
  while (!service_order_.empty()) {
    auto newest = std::move(service_order_.back());
    service_order_.pop_back();
    // Taken out of both containers before it is destroyed, so a service going away can no longer
    // be found and may look up others.
    std::erase_if(services_, [&](const auto& entry) { return entry.second == newest; });
    newest.reset();
  }
  // Pending work may own objects that cancel, schedule or post as they go: it too is let go while the
  // loop is whole, until none is left.
  while (!timers_.empty() || !frame_listeners_.empty() || !posted_.empty()) {
    // Moved into locals that die at the end of this pass, so destructors that schedule or cancel
    // work on the fresh containers.
    auto timers = std::exchange(timers_, {});
    timer_keys_.clear();
    auto frame_listeners = std::exchange(frame_listeners_, {});
    std::deque<Task> posted;
    {
      // Held for the swap only, as a task's destructor may itself post.
      std::lock_guard lock(posted_mutex_);
      posted.swap(posted_);
    }
  }
  if (current_loop == this) current_loop = previous_;
  if (wake_fd_ >= 0) close(wake_fd_);
}

Loop& Loop::current() {
  if (!current_loop) throw std::logic_error("no rt::Loop on this thread");
  return *current_loop;
}

Loop* Loop::current_or_null() { return current_loop; }

Loop::Id Loop::schedule(double due, Timer timer) {
  // The sequence number makes keys unique and keeps timers with the same due time in the order
  // they were scheduled.
  TimerKey key{due, sequence_++};
  Id id = timer.id;
  timer_keys_[id] = key;
  timers_.emplace(key, std::move(timer));
  return id;
}

Loop::Id Loop::call_after(double delay_seconds, Task task) {
  return schedule(now() + std::max(0.0, delay_seconds), Timer{next_id_++, 0, std::move(task)});
}

Loop::Id Loop::call_every(double interval_seconds, Task task) {
  // The floor keeps the interval above zero, which marks a timer that runs once.
  double interval = std::max(interval_seconds, 1e-6);
  return schedule(now() + interval, Timer{next_id_++, interval, std::move(task)});
}

void Loop::cancel(Id id) {
  auto found = timer_keys_.find(id);
  if (found == timer_keys_.end()) return;
  timers_.erase(found->second);
  timer_keys_.erase(found);
}

bool Loop::is_pending(Id id) const { return timer_keys_.count(id) > 0; }

Loop::Id Loop::on_frame(std::function<void()> listener) {
  Id id = next_id_++;
  frame_listeners_.push_back({id, std::move(listener)});
  return id;
}

void Loop::remove_frame_listener(Id id) {
  for (auto& listener : frame_listeners_) {
    if (listener.id == id) listener.removed = true;
  }
  // During a frame, entries are only marked, because run_frame() is walking the list by index.
  if (frame_dispatch_depth_ == 0) {
    std::erase_if(frame_listeners_, [](const FrameListener& l) { return l.removed; });
  }
}

void Loop::post(Task task) {
  {
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(task));
  }
  std::uint64_t one = 1;
  // The eventfd adds up writes, so several posts before a poll make one wake.
  [[maybe_unused]] auto written = write(wake_fd_, &one, sizeof one);
}

void Loop::add_io_source(IoSource* source) { io_sources_.push_back(source); }

void Loop::remove_io_source(IoSource* source) { std::erase(io_sources_, source); }

void Loop::quit() { quit_ = true; }

void Loop::run() {
  // A quit() called before run() therefore has no effect on it.
  quit_ = false;
  while (!quit_) {
    double wait = std::max(0.0, next_due() - now());
    turn(wait);
  }
}

void Loop::turn(double max_wait) {
  pump_io(max_wait);
  run_posted();
  run_due(now());
}

double Loop::next_due() const {
  double due = next_frame_;
  // Timers are sorted by due time, so the first is the earliest.
  if (!timers_.empty()) due = std::min(due, timers_.begin()->first.first);
  return due;
}

void Loop::run_due(double until) {
  // On a manual clock quit() does not cut the stepping short.
  while (!quit_ || is_manual()) {
    double due = next_due();
    // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, and a timer due at
    // 1.0 must still run.
    if (due > until + 1e-9) break;
    // An overdue event must not turn the clock back.
    if (is_manual()) static_cast<ManualClock&>(*clock_).set(std::max(due, clock_->now()));
    bool frame_first = timers_.empty() || next_frame_ <= timers_.begin()->first.first;
    if (frame_first) {
      // A real clock that fell far behind skips the missed frames instead of running them in a burst.
      ++frame_count_;
      if (!is_manual()) {
        // With frames every 0.1 s, a frame due at 0.3 but run at 0.75 gives 7 here, a count of 8
        // and the next frame at 0.8.
        double behind = std::floor((now() - frame_base_) / frame_interval_);
        frame_count_ = std::max(frame_count_, static_cast<std::uint64_t>(std::max(0.0, behind)) + 1);
      }
      // Computed from the base rather than by adding intervals, so rounding does not build up.
      next_frame_ = frame_base_ + static_cast<double>(frame_count_) * frame_interval_;
      run_frame();
    } else {
      auto first = timers_.begin();
      Timer timer = std::move(first->second);
      timers_.erase(first);
      timer_keys_.erase(timer.id);
      if (timer.interval > 0) {
        // Scheduled again under the same id before the task runs, so the task can cancel its own
        // timer; the copy lets it finish regardless.
        schedule(next_tick(due, timer.interval), Timer{timer.id, timer.interval, timer.task});
      }
      timer.task();
    }
    if (is_manual()) {
      pump_io(0);
      run_posted();
    }
  }
}

// On time, a repeating timer keeps its cadence; behind, it drops the ticks it missed and counts from now, so
// it runs once a turn and what it does leaves the frames and the I/O their turns.
double Loop::next_tick(double due, double interval) const {
  // Due at 1.0 with an interval of 0.5: at 1.2 the next tick is 1.5, but at 3.1 it is 3.6.
  double next = due + interval;
  return next > now() ? next : now() + interval;
}

void Loop::run_frame() {
  ++frame_dispatch_depth_;
  // Listeners added by a listener wait for the next frame.
  std::size_t count = frame_listeners_.size();
  // Walked by index because a listener may add others and move the storage; nothing is erased
  // while the depth is above zero.
  for (std::size_t i = 0; i < count; ++i) {
    if (frame_listeners_[i].removed) continue;
    auto fn = frame_listeners_[i].fn;  // a copy: the listener may remove itself
    fn();
  }
  --frame_dispatch_depth_;
  if (frame_dispatch_depth_ == 0) {
    std::erase_if(frame_listeners_, [](const FrameListener& l) { return l.removed; });
  }
}

void Loop::pump_io(double max_wait) {
  std::vector<pollfd> fds{{wake_fd_, POLLIN, 0}};
  std::vector<std::size_t> starts;
  auto sources = io_sources_;
  for (IoSource* source : sources) {
    // Slot 0 is the wake descriptor. If the first source adds two and the second one, the starts
    // are 1 and 3, and the last range ends at 4.
    starts.push_back(fds.size());
    source->collect(fds);
    double limit = source->max_wait();
    if (limit >= 0) max_wait = std::min(max_wait, limit);
  }
  // Rounded up, since a wait of 0.4 ms cut to 0 would make the loop spin until the due time.
  int timeout_ms = static_cast<int>(std::ceil(std::max(0.0, max_wait) * 1000));
  poll(fds.data(), fds.size(), timeout_ms);
  if (fds[0].revents & POLLIN) {
    std::uint64_t count;
    [[maybe_unused]] auto read_bytes = read(wake_fd_, &count, sizeof count);
  }
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // An earlier handler may have removed this source, and perhaps destroyed it.
    if (std::find(io_sources_.begin(), io_sources_.end(), sources[i]) == io_sources_.end()) continue;
    std::size_t end = i + 1 < sources.size() ? starts[i + 1] : fds.size();
    sources[i]->handle(std::span<const pollfd>(fds.data() + starts[i], end - starts[i]));
  }
}

void Loop::run_posted() {
  std::deque<Task> tasks;
  {
    std::lock_guard lock(posted_mutex_);
    // Tasks run outside the lock, and those they post wait for the next call, so a task that
    // reposts itself cannot hold the loop here.
    tasks.swap(posted_);
  }
  for (auto& task : tasks) task();
}

void Loop::advance(double seconds) {
  if (!is_manual()) throw std::logic_error("Loop::advance needs a manual clock");
  double target = clock_->now() + std::max(0.0, seconds);
  pump_io(0);
  run_posted();
  run_due(target);
  // Covers the stretch after the last due event.
  static_cast<ManualClock&>(*clock_).set(target);
}

bool Loop::pump_until(const std::function<bool()>& done, double real_timeout) {
  // The time-out runs on real time even when the loop's clock is manual.
  RealClock wall;
  while (!done()) {
    double left = real_timeout - wall.now();
    if (left <= 0) return false;
    double wait = std::min(left, 0.01);
    if (!is_manual()) wait = std::min(wait, std::max(0.0, next_due() - now()));
    turn(wait);
  }
  return true;
}

}  // namespace rt
