#pragma once
// A playable sound: decoded MP3 (from a file or bytes), raw 16-bit PCM, or a sound that asks the app for
// its samples block by block while it plays. Samples are kept as float frames at 44,100 Hz in the
// source's own channel count (see audio_format.h): a mono sound takes half the room. A short MP3 (a
// voice-over) is held compressed once it has decoded, and decoded again while something plays it. Play a
// sound through the Mixer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/fs/storage.h"

namespace rt {

class Loop;

class Sound : public std::enable_shared_from_this<Sound> {
 public:
  enum class State { loading, ready, failed };
  using LoadedHandler = std::function<void(bool ready)>;
  // Asked on the loop's thread for the frames from `position` (frames since the start) on: writes up to
  // audio::block_frames stereo frames into `frames` (left, right, ...) and returns how many it wrote. A
  // block that is short or empty ends the sound after its frames.
  using SampleRequest = std::function<std::size_t(std::size_t position, std::span<float> frames)>;

  // MP3s of more than this many bytes (a few seconds) decode on a worker; smaller ones, such as voice-overs,
  // are ready at once and held compressed.
  static constexpr std::size_t worker_threshold_bytes = 64u << 10;
  // Six minutes of mono at 44,100 Hz; converting holds several copies at once.
  static constexpr std::size_t max_pcm_bytes = 32u << 20;

  static std::shared_ptr<Sound> from_mp3(Loop& loop, fs::Bytes bytes);
  // A file that cannot be read gives a failed sound.
  static std::shared_ptr<Sound> from_mp3_file(Loop& loop, const std::filesystem::path& file);
  // Signed 16-bit little-endian samples of one or two interleaved channels at `rate` samples per second.
  static std::shared_ptr<Sound> from_pcm16(std::span<const std::uint8_t> bytes, int channel_count, int rate);
  static std::shared_ptr<Sound> from_requests(SampleRequest request);

  State state() const { return state_; }
  bool is_ready() const { return state_ == State::ready; }
  const std::string& error() const { return error_; }
  // Runs on the loop's thread once the sound is ready or has failed; at once when it already is.
  void on_loaded(LoadedHandler handler);

  // Length in seconds and in frames; 0 while loading, after a failure and for a requesting sound.
  double length() const;
  std::size_t frame_count() const { return frame_count_; }
  // 1 or 2: the channels of frames().
  int channel_count() const { return channel_count_; }

  // Up to `count` stereo frames from frame `start` on, fewer at the end.
  std::vector<float> extract(std::size_t start, std::size_t count) const;

  bool asks_for_samples() const { return static_cast<bool>(request_); }
  const SampleRequest& request() const { return request_; }
  // The frames, interleaved when stereo; null while loading, after a failure and for a requesting sound.
  // A sound held compressed decodes them when no one holds them: keep them only while they are used.
  std::shared_ptr<const std::vector<float>> frames() const;

  // Use the factories; public for make_shared.
  explicit Sound(State state) : state_(state) {}

 private:
  void settle(std::vector<float> frames, int channel_count, std::string error);
  // A decoded short MP3: only its bytes stay.
  void hold_compressed(fs::Bytes bytes, std::size_t frame_count, int channel_count);

  State state_;
  std::string error_;
  std::size_t frame_count_ = 0;
  int channel_count_ = 2;
  std::shared_ptr<const std::vector<float>> frames_;
  std::shared_ptr<const fs::Bytes> compressed_;
  // The frames of the compressed sound while some voice holds them.
  mutable std::weak_ptr<const std::vector<float>> decoded_;
  SampleRequest request_;
  std::vector<LoadedHandler> loaded_handlers_;
};

}  // namespace rt
