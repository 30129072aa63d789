#pragma once
// The sound output, as a loop service: plays sounds on channels and mixes them to the sound card through
// SDL (mixing on SDL's audio thread). Under a manual clock, or when no device opens, a virtual device
// consumes the mix in step with the loop's clock instead, so positions and completions keep their timing
// (exactly, under a manual clock) while nothing is heard. While the loop's Device is suspended (inactive,
// not running in the background) the output holds still: positions and completions wait with it.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "runtime/loop/loop.h"

namespace rt {

class Channel;
class Device;
class SdlAudioOutput;
class Sound;
class Voice;

class Mixer : public std::enable_shared_from_this<Mixer> {
 public:
  explicit Mixer(Loop& loop);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Plays `sound` from `start_seconds`, then `loops` more times from there. A sound still loading starts
  // once it is ready; a sound that failed plays nothing and completes at once.
  std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double start_seconds = 0, int loops = 0,
                                double volume = 1);
  // Stops every channel, also those waiting for their sound to load; none of them completes.
  void stop_all();

  bool output_paused() const { return paused_; }

  // Whether a sound card plays the mix (false: the virtual device).
  bool has_device() const;
  // Hears the virtual device's mix as it is consumed (interleaved stereo frames).
  void on_virtual_output(std::function<void(std::span<const float>)> listener);

  // For Channel.
  double position_of(const Voice& voice);
  void stop(const std::shared_ptr<Voice>& voice);

 private:
  struct Playing {
    std::shared_ptr<Voice> voice;
    // Held while it plays, so a channel that nobody keeps still plays out and completes.
    std::shared_ptr<Channel> channel;
    std::shared_ptr<Sound> sound;
  };

  std::shared_ptr<Voice> make_voice(const Sound& sound, double start_seconds, int loops, float volume) const;
  void start(const std::shared_ptr<Channel>& channel, const std::shared_ptr<Sound>& sound,
             std::shared_ptr<Voice> voice);
  void start_when_loaded(const std::shared_ptr<Channel>& channel, const std::shared_ptr<Sound>& sound,
                         double start_seconds, int loops);
  // Mixes `frame_count` frames of every playing voice into `out` and lets go of the voices that ended,
  // posting the completions to the loop. Runs on SDL's thread, or on the loop's for the virtual device.
  void mix(float* out, std::size_t frame_count);
  // The virtual device: consumes the mix up to the loop's present time.
  void catch_up();
  // The virtual device: a timer at the moment `voice` ends, so its completion comes exactly then.
  void schedule_end(const Voice& voice);
  void give_streams_frames();
  void on_frame();
  void set_output_paused(bool paused);

  Loop& loop_;
  // An older service of the loop: it outlives the mixer.
  Device& device_;
  std::unique_ptr<SdlAudioOutput> output_;
  // A completion waits until the device has played out what was mixed last.
  double completion_delay_ = 0;
  std::mutex mutex_;
  std::vector<Playing> playing_;
  // Channels whose sound is still loading (loop's thread only).
  std::vector<std::weak_ptr<Channel>> waiting_;
  // The virtual device's time base and the frames it has consumed since.
  double virtual_start_ = 0;
  std::uint64_t virtual_frames_ = 0;
  std::vector<float> virtual_buffer_;
  std::function<void(std::span<const float>)> virtual_listener_;
  bool catching_up_ = false;
  // When the output paused; the virtual device's time base moves on by the pause when it ends.
  bool paused_ = false;
  double paused_at_ = 0;
  Loop::Id frame_listener_ = 0;
  std::uint64_t suspension_listener_ = 0;
};

}  // namespace rt
