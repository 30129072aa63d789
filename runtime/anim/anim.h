/*
 * Declares shorthand for starting, stopping, pausing and completing tweens and delayed calls
 * without holding a Tweener. The functions to, from and delayed_call return an id of the type that
 * stop takes, so a caller keeps it to end that one item early.
 */
#pragma once
// The tweener of the running loop, as free functions: rt::anim::to(clip, 0.5, {{"alpha", 0}}).

#include "runtime/anim/tweener.h"

namespace rt::anim {

Tweener::Id to(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
               TweenOptions options = {});
Tweener::Id from(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
                 TweenOptions options = {});
Tweener::Id delayed_call(double seconds, std::function<void()> call, DelayedCallOptions options = {});
void stop(Tweener::Id id);
void stop_tweens_of(const Tweenable& target, bool complete = false);
void stop_delayed_calls_to(const CallKey& key);
bool is_tweening(const Tweenable& target);
void stop_all();
void pause_all();
void resume_all();
void complete_all();

}  // namespace rt::anim
