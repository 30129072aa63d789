#pragma once
// What the mixer plays for one channel: a sound's frames from a start frame (with loops), or a stream of
// frames that the loop hands over block by block. The mixer's lock guards every member but the state and
// the volume, which the loop's thread reads and sets freely.

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "runtime/media/audio_format.h"

namespace rt {

class Voice {
 public:
  enum class State { playing, finished, stopped };

  // Frames of a sound (of 1 or 2 channels) from `start_frame` to its end, then `loops` more times from
  // `start_frame` again. A mono sound plays the same on both sides.
  Voice(std::shared_ptr<const std::vector<float>> frames, int channel_count, std::size_t start_frame, int loops,
        float volume);
  // A stream, filled by append().
  explicit Voice(float volume);

  // Adds up to `count` frames into `out` (interleaved stereo), scaled by the volume, and moves on. A stream
  // that has not been given its frames yet plays silence and stays where it is. At the end it is finished.
  void mix_into(float* out, std::size_t count);

  State state() const { return state_; }
  void stop() { state_ = State::stopped; }
  float volume() const { return volume_; }
  void set_volume(float volume) { volume_ = volume; }

  // Seconds from the sound's start; it stays where it was when the voice stopped or finished.
  double position() const;
  // The frames still to play; unknown for a stream that has not been given its last block.
  std::optional<std::size_t> frames_left() const;

  bool is_stream() const { return !frames_; }
  // A stream that has fewer frames waiting than the mixer keeps ahead of the device.
  bool wants_frames() const;
  std::size_t frames_given() const { return frames_given_; }
  void append(std::span<const float> frames, bool last);

  // Frames a stream is kept ahead of what the device has played.
  static constexpr std::size_t frames_ahead = 3 * audio::block_frames;

 private:
  void mix_sound(float* out, std::size_t count);
  void mix_stream(float* out, std::size_t count);
  void add(float* out, const float* samples, std::size_t frame_count, int channel_count) const;

  std::atomic<State> state_ = State::playing;
  std::atomic<float> volume_;

  std::shared_ptr<const std::vector<float>> frames_;
  int channel_count_ = 2;
  std::size_t start_frame_ = 0;
  std::size_t pass_length_ = 0;
  std::size_t cursor_ = 0;  // frames into the current pass
  std::size_t loops_left_ = 0;

  std::vector<float> stream_;
  std::size_t stream_read_ = 0;  // samples of stream_ already played
  std::size_t frames_given_ = 0;
  std::size_t frames_played_ = 0;
  bool stream_ended_ = false;
};

}  // namespace rt
