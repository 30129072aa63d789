/*
 * Moves property tweens on the frames of one loop and runs delayed calls from that loop's timers.
 * A new tween goes through add(), begins there or on a later frame once its delay is over, and is
 * then rendered by step() until it ends; a delayed call goes through arm(), and its timer leads to
 * fire(). Stopping only marks an entry as ended, and prune() drops the marked ones once a sweep is
 * over. Sweeps that run callbacks walk a copy of the list, so a callback may add or stop others
 * meanwhile.
 */
#include "runtime/anim/tweener.h"

#include <algorithm>

namespace rt {

Tweener::Tweener(Loop& loop) : loop_(loop), frame_listener_(loop.on_frame([this] { on_frame(); })) {}

Tweener::~Tweener() {
  // The listener and the timers hold a plain pointer to this tweener, so neither may stay in the
  // loop after it is gone.
  loop_.remove_frame_listener(frame_listener_);
  for (auto& call : calls_) loop_.cancel(call->timer());
}

Tweener& Tweener::current() { return Loop::current().service<Tweener>(); }

Tweener::Id Tweener::to(const std::shared_ptr<Tweenable>& target, double seconds, const TweenProperties& values,
                        TweenOptions options) {
  if (!target) return 0;
  return add(std::make_shared<Tween>(next_id_++, target, seconds, values, Tween::Direction::to,
                                     std::move(options), loop_.now()));
}

Tweener::Id Tweener::from(const std::shared_ptr<Tweenable>& target, double seconds,
                          const TweenProperties& values, TweenOptions options) {
  if (!target) return 0;
  return add(std::make_shared<Tween>(next_id_++, target, seconds, values, Tween::Direction::from,
                                     std::move(options), loop_.now()));
}

Tweener::Id Tweener::add(std::shared_ptr<Tween> tween) {
  tweens_.push_back(tween);
  double now = loop_.now();
  if (!tween->due(now)) return tween->id();
  begin(*tween);
  // A tween of no time with no delay is a setting: it takes effect (and completes) at once.
  if (tween->duration() <= 0) step(*tween, now);
  return tween->id();
}

Tweener::Id Tweener::delayed_call(double seconds, std::function<void()> call, DelayedCallOptions options) {
  double delay = std::max(0.0, seconds);
  auto pending = std::make_shared<DelayedCall>(next_id_++, std::move(call), std::move(options), loop_.now() + delay);
  calls_.push_back(pending);
  arm(pending, delay);
  return pending->id();
}

void Tweener::arm(const std::shared_ptr<DelayedCall>& call, double seconds) {
  call->set_timer(loop_.call_after(seconds, [this, call] { fire(call); }));
}

void Tweener::fire(const std::shared_ptr<DelayedCall>& call) {
  if (call->ended()) return;
  // Ended before it runs, so a complete_all() made inside the call finds it done and does not run
  // it again.
  end(*call);
  call->run();
  prune();
}

void Tweener::end(DelayedCall& call) {
  call.end();
  loop_.cancel(call.timer());
  call.set_timer(0);
}

void Tweener::begin(Tween& tween) {
  tween.start();
  for (auto& other : tweens_) {
    // Waiting tweens keep their properties, as they take them over themselves when they begin. If
    // a running tween moves x and alpha and this one moves x, the older keeps alpha; one that
    // moves only x is ended, with no callback.
    if (other.get() == &tween || other->ended() || !other->started() || !other->shares_target_with(tween)) continue;
    if (!other->yield_properties_to(tween)) other->end();
  }
}

void Tweener::on_frame() {
  double now = loop_.now();
  auto frame = tweens_;  // tweens made by a callback start moving on the next frame
  for (auto& tween : frame) {
    // A callback earlier in this frame may have ended or paused a tween that the copy still holds.
    if (tween->ended() || tween->paused() || !tween->due(now)) continue;
    if (!tween->started()) begin(*tween);
    step(*tween, now);
  }
  prune();
}

void Tweener::step(Tween& tween, double now) {
  auto outcome = tween.render(now);
  // Marked as ended before the callbacks, so is_tweening() asked from on_complete no longer counts
  // this tween.
  if (outcome != Tween::Step::running) tween.end();
  if (outcome == Tween::Step::target_gone) return;
  if (tween.options().on_update) tween.options().on_update();
  if (outcome == Tween::Step::finished && tween.options().on_complete) tween.options().on_complete();
}

void Tweener::complete(Tween& tween) {
  // A tween still waiting for its delay gets the same start as on a frame, values read and
  // properties taken over, before it jumps to its end.
  if (!tween.started()) begin(tween);
  auto step = tween.render_end(loop_.now());
  tween.end();
  if (step == Tween::Step::target_gone) return;
  if (tween.options().on_update) tween.options().on_update();
  if (tween.options().on_complete) tween.options().on_complete();
}

void Tweener::stop(Id id) {
  for (auto& tween : tweens_) {
    if (tween->id() == id) tween->end();
  }
  for (auto& call : calls_) {
    if (call->id() == id) end(*call);
  }
  prune();
}

void Tweener::stop_tweens_of(const Tweenable& target, bool complete_them) {
  auto tweens = tweens_;
  for (auto& tween : tweens) {
    if (tween->ended() || !tween->targets(target)) continue;
    if (complete_them) {
      complete(*tween);
    } else {
      tween->end();
    }
  }
  prune();
}

void Tweener::stop_delayed_calls_to(const CallKey& key) {
  if (key.empty()) return;
  for (auto& call : calls_) {
    if (!call->ended() && call->options().key == key) end(*call);
  }
  prune();
}

bool Tweener::is_tweening(const Tweenable& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& tween) { return !tween->ended() && tween->targets(target); });
}

void Tweener::stop_all() {
  for (auto& tween : tweens_) tween->end();
  for (auto& call : calls_) end(*call);
  prune();
}

void Tweener::pause_all() {
  double now = loop_.now();
  for (auto& tween : tweens_) {
    if (!tween->ended() && !tween->paused()) tween->pause(now);
  }
  for (auto& call : calls_) {
    if (call->ended() || call->paused()) continue;
    // A paused call must not fire, so its timer goes; resume_all() sets a new one for the time
    // left, 1 s for a 1.5 s call paused after 0.5 s.
    loop_.cancel(call->timer());
    call->pause(now);
  }
}

void Tweener::resume_all() {
  double now = loop_.now();
  for (auto& tween : tweens_) tween->resume(now);
  for (auto& call : calls_) {
    if (!call->ended() && call->paused()) arm(call, call->resume(now));
  }
}

void Tweener::complete_all() {
  auto tweens = tweens_;
  auto calls = calls_;
  std::size_t next_tween = 0, next_call = 0;
  while (next_tween < tweens.size() || next_call < calls.size()) {
    // Merges the two lists by id, each being in creation order: tweens 1 and 4 with calls 2 and 3
    // are taken as 1, 2, 3, 4.
    bool tween_first = next_call == calls.size() ||
                       (next_tween < tweens.size() && tweens[next_tween]->id() < calls[next_call]->id());
    if (tween_first) {
      auto& tween = *tweens[next_tween++];
      // Tested at its turn, not when copied, because an earlier completion may have stopped this
      // one.
      if (!tween.ended() && !tween.options().survives_complete_all) complete(tween);
    } else {
      auto& call = *calls[next_call++];
      if (call.ended() || call.options().survives_complete_all) continue;
      end(call);
      call.run();
    }
  }
  prune();
}

void Tweener::prune() {
  std::erase_if(tweens_, [](const auto& tween) { return tween->ended(); });
  std::erase_if(calls_, [](const auto& call) { return call->ended(); });
}

}  // namespace rt
