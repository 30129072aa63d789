/*
 * Goes through the mixer for position and stop while it lives, since the mixer guards the voice
 * against the thread that mixes it, and uses the bare voice once the mixer is gone. The end of a
 * playing arrives in deliver_completion(), which runs the listeners at most once, and only for a
 * voice that finished rather than stopped.
 */
#include "runtime/media/channel.h"

#include <algorithm>

#include "runtime/media/mixer.h"
#include "runtime/media/voice.h"

namespace rt {

std::shared_ptr<Channel> Channel::idle() {
  auto voice = std::make_shared<Voice>(1.0f);
  voice->stop();
  return std::make_shared<Channel>(std::weak_ptr<Mixer>(), std::move(voice));
}

Channel::Channel(std::weak_ptr<Mixer> mixer, std::shared_ptr<Voice> voice)
    : mixer_(std::move(mixer)), voice_(std::move(voice)) {}

double Channel::position() const {
  if (auto mixer = mixer_.lock()) return mixer->position_of(*voice_);
  return voice_->position();
}

void Channel::stop() {
  if (auto mixer = mixer_.lock()) {
    mixer->stop(voice_);
  } else {
    voice_->stop();
  }
  // The move empties under_ before the call, so a chain that led back here would end instead of
  // recursing.
  if (auto earlier = std::move(under_)) earlier->stop();
}

void Channel::link_under(std::shared_ptr<Channel> earlier) {
  // What has stopped playing is let go; what it had linked may still play.
  while (earlier && earlier->voice_->state() != Voice::State::playing) earlier = earlier->under_;
  // A channel linked under itself would own itself and never be freed.
  if (earlier.get() == this) return;
  under_ = std::move(earlier);
}

double Channel::volume() const { return voice_->volume(); }

void Channel::set_volume(double volume) { voice_->set_volume(static_cast<float>(std::clamp(volume, 0.0, 1.0))); }

Channel::ListenerId Channel::on_complete(std::function<void()> listener) {
  ListenerId id = next_listener_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Channel::remove_complete_listener(ListenerId id) {
  for (auto& listener : listeners_) {
    if (listener.id == id) listener.removed = true;
  }
  if (!dispatching_) std::erase_if(listeners_, [](const Listener& listener) { return listener.removed; });
}

void Channel::replace_voice(std::shared_ptr<Voice> voice) { voice_ = std::move(voice); }

void Channel::deliver_completion() {
  if (completed_ || voice_->state() != Voice::State::finished) return;
  completed_ = true;
  // A listener may drop the last other reference to this channel.
  auto keep_alive = shared_from_this();
  dispatching_ = true;
  // Listeners added by a listener are not called for this completion.
  std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i].removed) continue;
    // A copy, since a listener that adds another can reallocate listeners_ while this one runs.
    auto fn = listeners_[i].fn;
    fn();
  }
  dispatching_ = false;
  std::erase_if(listeners_, [](const Listener& listener) { return listener.removed; });
}

}  // namespace rt
