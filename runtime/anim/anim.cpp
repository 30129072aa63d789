/*
 * Forwards each free function to the tweener that Tweener::current() gives at the moment of the
 * call. Nothing is cached here, so the same function can reach a different tweener once the
 * current one changes. An id is therefore only meaningful while the tweener that issued it is
 * current.
 */
#include "runtime/anim/anim.h"

namespace rt::anim {

Tweener::Id to(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
               TweenOptions options) {
  return Tweener::current().to(target, seconds, values, std::move(options));
}

Tweener::Id from(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
                 TweenOptions options) {
  return Tweener::current().from(target, seconds, values, std::move(options));
}

Tweener::Id delayed_call(double seconds, std::function<void()> call, DelayedCallOptions options) {
  // The callback is moved along, so whatever it captured is not copied on the way.
  return Tweener::current().delayed_call(seconds, std::move(call), std::move(options));
}

void stop(Tweener::Id id) { Tweener::current().stop(id); }
void stop_tweens_of(const Tweenable& target, bool complete) { Tweener::current().stop_tweens_of(target, complete); }
void stop_delayed_calls_to(const CallKey& key) { Tweener::current().stop_delayed_calls_to(key); }
bool is_tweening(const Tweenable& target) { return Tweener::current().is_tweening(target); }
void stop_all() { Tweener::current().stop_all(); }
void pause_all() { Tweener::current().pause_all(); }
void resume_all() { Tweener::current().resume_all(); }
void complete_all() { Tweener::current().complete_all(); }

}  // namespace rt::anim
