#pragma once
// One property tween: the object it moves (held weakly: an object that dies ends its tween silently), the
// properties, their start and end values and its timing. Values are computed from clock time, so a late
// frame shows the value of its own moment.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/anim/ease.h"
#include "runtime/anim/tweenable.h"

namespace rt {

// Property names and values: the end values of a to-tween, the start values of a from-tween.
using TweenProperties = std::vector<std::pair<std::string, double>>;

struct TweenOptions {
  double delay = 0;
  Ease ease = Ease::quad_out;
  int repeat = 0;     // further runs after the first; negative: endlessly
  bool yoyo = false;  // every other run goes backwards
  std::function<void()> on_update{};
  std::function<void()> on_complete{};
  // Left running by Tweener::complete_all (a fade that must play out whatever else jumps to its end).
  bool survives_complete_all = false;
};

class Tween {
 public:
  using Id = std::uint64_t;
  enum class Direction { to, from };
  enum class Step { running, finished, target_gone };

  // A from-tween sets its start values on the target at once and moves back to the values it found.
  Tween(Id id, const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
        Direction direction, TweenOptions options, double now);

  Id id() const { return id_; }
  const TweenOptions& options() const { return options_; }
  double duration() const { return duration_; }
  bool targets(const Tweenable& target) const;
  bool shares_target_with(const Tween& other) const;

  bool due(double now) const;
  bool started() const { return started_; }
  // Reads the values a to-tween starts from, at the moment it starts.
  void start();
  bool moves(std::string_view property) const;
  // Hands the properties that `newer` moves over to it; false when none is left to this tween.
  bool yield_properties_to(const Tween& newer);

  Step render(double now);
  // Sets the values of the tween's end (of its current run when it repeats endlessly).
  Step render_end(double now);

  bool ended() const { return ended_; }
  void end() { ended_ = true; }
  bool paused() const { return paused_; }
  void pause(double now);
  void resume(double now);

 private:
  struct Track {
    std::string property;
    double from = 0;
    double to = 0;
  };
  bool runs_backwards(long run) const;
  long run_at(double elapsed) const;
  Step apply(double progress);

  Id id_;
  Direction direction_;
  std::weak_ptr<Tweenable> target_;
  const Tweenable* target_address_;
  double duration_;
  TweenOptions options_;
  std::vector<Track> tracks_;
  double start_time_;
  double paused_at_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace rt
