#pragma once
// One playing of a sound, as Mixer::play hands it out: its position, its volume, stop, and a completion
// event that runs on the loop when it plays to its end (never after stop()).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Mixer;
class Voice;

class Channel : public std::enable_shared_from_this<Channel> {
 public:
  using ListenerId = std::uint64_t;

  // A channel that plays nothing and never completes, to hold before any sound has started.
  static std::shared_ptr<Channel> idle();

  Channel(std::weak_ptr<Mixer> mixer, std::shared_ptr<Voice> voice);

  // Seconds from the start of the sound (not of the playing): within the current loop, and where it stood
  // after a stop or at the end.
  double position() const;
  // Also stops the playings linked under this one, and theirs.
  void stop();
  // Links `earlier`, a playing this one starts over without stopping it, so that stopping this one stops
  // both; what no longer plays is not kept.
  void link_under(std::shared_ptr<Channel> earlier);

  double volume() const;
  // From 0 (silent) to 1 (as recorded); values outside are held to that range.
  void set_volume(double volume);

  ListenerId on_complete(std::function<void()> listener);
  // A listener removed while the completion is dispatched is skipped.
  void remove_complete_listener(ListenerId id);

  // For the mixer: the voice it plays for this channel, and the delivery of the end on the loop's thread.
  const std::shared_ptr<Voice>& voice() const { return voice_; }
  void replace_voice(std::shared_ptr<Voice> voice);
  void deliver_completion();

 private:
  struct Listener {
    ListenerId id;
    std::function<void()> fn;
    bool removed = false;
  };

  std::weak_ptr<Mixer> mixer_;
  std::shared_ptr<Voice> voice_;
  std::shared_ptr<Channel> under_;
  std::vector<Listener> listeners_;
  ListenerId next_listener_ = 1;
  bool completed_ = false;
  bool dispatching_ = false;
};

}  // namespace rt
