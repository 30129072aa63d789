#pragma once
// The value-animation facility of one loop: property tweens moved on the loop's frames, delayed calls on
// its timers, and the sweeps over all of them (stop, pause, resume, complete).
//
//   auto& tweener = rt::Tweener::current();
//   tweener.to(panel, 0.3, {{"x", 200}, {"alpha", 1}}, {.ease = rt::Ease::back_out, .on_complete = done});
//   tweener.delayed_call(1.5, [this] { next_question_function(); }, {.key = {this, "next_question_function"}});
//
// Overwrite: a tween that starts takes its properties over from the running tweens of the same object; a
// tween left with no property ends without completing.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/anim/delayed_call.h"
#include "runtime/anim/tween.h"
#include "runtime/anim/tweenable.h"
#include "runtime/loop/loop.h"

namespace rt {

class Tweener {
 public:
  // Tweens and delayed calls draw from one sequence, so ids also give the order of creation.
  using Id = std::uint64_t;

  explicit Tweener(Loop& loop);
  ~Tweener();
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // The tweener of the running thread's loop.
  static Tweener& current();

  // Moves the properties from their values when the tween starts (after its delay) to `values`. A tween of
  // 0 s without delay sets the values and completes at once.
  Id to(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
        TweenOptions options = {});
  // Sets `values` at once and moves back to the values the properties had.
  Id from(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
          TweenOptions options = {});
  // Runs `call` after `seconds`, exactly at that time of the loop's clock.
  Id delayed_call(double seconds, std::function<void()> call, DelayedCallOptions options = {});

  // Ends one tween or delayed call without completing it.
  void stop(Id id);
  void stop_tweens_of(const Tweenable& target, bool complete = false);
  void stop_delayed_calls_to(const CallKey& key);
  // Whether a tween of `target` has not ended yet: waiting for its delay, running or paused.
  bool is_tweening(const Tweenable& target) const;

  // Every tween and delayed call ends where it is; no completion runs.
  void stop_all();
  // Every tween and delayed call waits, keeping its remaining time; those made later run as usual.
  void pause_all();
  void resume_all();
  // Every pending tween jumps to its end and every pending delayed call runs, in the order they were made.
  // The sweep walks those pending when it begins: what their completions schedule stays pending.
  void complete_all();

 private:
  void on_frame();
  void begin(Tween& tween);
  // Sets the tween's values for `now` and runs its callbacks; ends it when it is done.
  void step(Tween& tween, double now);
  void complete(Tween& tween);
  void fire(const std::shared_ptr<DelayedCall>& call);
  void arm(const std::shared_ptr<DelayedCall>& call, double seconds);
  void end(DelayedCall& call);
  void prune();
  Id add(std::shared_ptr<Tween> tween);

  Loop& loop_;
  Loop::Id frame_listener_;
  Id next_id_ = 1;
  // In order of creation. Ended ones are only marked while a sweep or a frame may still reach them.
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<DelayedCall>> calls_;
};

}  // namespace rt
