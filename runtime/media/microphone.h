#pragma once
// The microphone: mono 16-bit samples at the rate the caller asks for (44,100 for song recording, 16,000
// for speech), handed over in chunks on the loop's thread. The program may name a WAV file to stand in for
// the capture device (its --mic setting); the file plays into the microphone in step with the loop's clock.
// A quiet room may stand in as well, for a listener who says nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "runtime/loop/loop.h"

namespace rt {

class CaptureSource;

class Microphone {
 public:
  using SampleHandler = std::function<void(std::span<const std::int16_t> samples)>;

  // The source of every microphone started afterwards: a WAV file, or the capture device when empty.
  static void use_wav_file(std::filesystem::path file);
  static const std::filesystem::path& wav_file();
  // Every microphone started afterwards hears a quiet room, until a WAV file is named again.
  static void use_silence();

  Microphone(Loop& loop, int rate);
  ~Microphone();
  Microphone(const Microphone&) = delete;
  Microphone& operator=(const Microphone&) = delete;

  // Starts capturing (again from the start of a WAV file). False when the capture cannot open: the caller
  // reports its microphone error.
  bool start(SampleHandler on_samples);
  void stop();
  bool is_open() const { return source_ != nullptr; }
  int rate() const { return rate_; }

 private:
  void deliver();

  Loop& loop_;
  int rate_;
  std::unique_ptr<CaptureSource> source_;
  SampleHandler on_samples_;
  Loop::Id frame_listener_ = 0;
};

}  // namespace rt
