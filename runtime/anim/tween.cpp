/*
 * Moves a set of numeric properties of one target over time, with delay, repeats, yoyo and pause.
 * Once due, a tween is started, which fixes its starting values, and then rendered with the
 * current time until a step reports that it finished or its target is gone. The target is held
 * weakly, so a tween does not keep it alive.
 */
#include "runtime/anim/tween.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {
// Frame times are sums of fractions; a frame this close to the end counts as reaching it.
constexpr double time_tolerance = 1e-9;
}  // namespace

Tween::Tween(Id id, const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
             Direction direction, TweenOptions options, double now)
    : id_(id),
      direction_(direction),
      target_(target),
      target_address_(target.get()),
      duration_(std::max(0.0, seconds)),
      options_(std::move(options)),
      start_time_(now + std::max(0.0, options_.delay)) {
  for (const auto& [property, value] : values) {
    if (direction == Direction::to) {
      // The 0 is a placeholder; start() reads the real value, so changes made during the delay are
      // respected.
      tracks_.push_back({property, 0, value});
      continue;
    }
    // Read before it is overwritten, as this is the value the tween returns to. The starting value
    // applies at once, even with a delay.
    auto current = target->tween_get(property);
    if (!current) continue;
    tracks_.push_back({property, value, *current});
    target->tween_set(property, value);
  }
}

bool Tween::targets(const Tweenable& target) const {
  // The expiry check matters because a new object may be created at a dead target's address.
  return target_address_ == &target && !target_.expired();
}

bool Tween::shares_target_with(const Tween& other) const {
  return target_address_ == other.target_address_ && !target_.expired();
}

bool Tween::due(double now) const { return now + time_tolerance >= start_time_; }

void Tween::start() {
  started_ = true;
  if (direction_ == Direction::from) return;
  auto target = target_.lock();
  if (!target) return;
  std::erase_if(tracks_, [&](Track& track) {
    auto current = target->tween_get(track.property);
    // A property the target cannot report is dropped from the tween.
    if (current) track.from = *current;
    return !current;
  });
}

bool Tween::moves(std::string_view property) const {
  return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.property == property; });
}

bool Tween::yield_properties_to(const Tween& newer) {
  std::erase_if(tracks_, [&](const Track& track) { return newer.moves(track.property); });
  // False tells the caller that nothing is left to animate.
  return !tracks_.empty();
}

bool Tween::runs_backwards(long run) const { return options_.yoyo && run % 2 == 1; }

long Tween::run_at(double elapsed) const {
  if (duration_ <= 0 || elapsed <= 0) return 0;
  // Runs count from 0: with a duration of 0.5, an elapsed time of 1.2 is in run 2.
  return static_cast<long>(std::floor((elapsed + time_tolerance) / duration_));
}

Tween::Step Tween::render(double now) {
  double elapsed = now - start_time_;
  bool endless = options_.repeat < 0;
  // repeat counts the extra runs: 2 with a duration of 0.5 makes 1.5 seconds in all.
  double total = duration_ * (options_.repeat + 1.0);
  if (duration_ <= 0 || (!endless && elapsed + time_tolerance >= total)) return render_end(now);
  long run = run_at(elapsed);
  // The tolerance in run_at can enter a run slightly early, making the difference negative, hence
  // the clamp.
  double progress = std::clamp((elapsed - static_cast<double>(run) * duration_) / duration_, 0.0, 1.0);
  return apply(runs_backwards(run) ? 1 - progress : progress);
}

Tween::Step Tween::render_end(double now) {
  long last_run = options_.repeat >= 0 ? options_.repeat : run_at(now - start_time_);
  // With yoyo and one repeat the last run goes backwards, so the tween ends at its starting
  // values.
  Step step = apply(runs_backwards(last_run) ? 0 : 1);
  return step == Step::target_gone ? step : Step::finished;
}

Tween::Step Tween::apply(double progress) {
  auto target = target_.lock();
  if (!target) return Step::target_gone;
  // The share may leave the range 0 to 1 on the back and elastic curves, so values can pass their
  // ends.
  double share = eased(options_.ease, progress);
  for (const auto& track : tracks_) {
    // The ends are set exactly, not as a sum that may miss them by a rounding.
    double value = track.from + (track.to - track.from) * share;
    if (progress >= 1) value = track.to;
    if (progress <= 0) value = track.from;
    target->tween_set(track.property, value);
  }
  return Step::running;
}

void Tween::pause(double now) {
  paused_ = true;
  paused_at_ = now;
}

void Tween::resume(double now) {
  // Without this a second resume would shift the start time again.
  if (!paused_) return;
  paused_ = false;
  // Started at 2, paused at 5 and resumed at 9, the start becomes 6 and the elapsed time is still
  // 3.
  start_time_ += now - paused_at_;
}

}  // namespace rt
