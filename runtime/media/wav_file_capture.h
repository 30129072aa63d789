#pragma once
// A WAV file as the microphone: its samples (converted to the rate asked for when the file's differs) come
// in step with the loop's clock from the moment capture starts, then silence, as from a microphone in a
// quiet room.

#include <filesystem>
#include <memory>

#include "runtime/media/capture_source.h"

namespace rt {

class WavFileCapture final : public CaptureSource {
 public:
  // Nothing when the file cannot be read as a WAV file.
  static std::unique_ptr<WavFileCapture> open(const std::filesystem::path& file, int rate, double now);

  WavFileCapture(std::vector<std::int16_t> samples, int rate, double start);

  std::vector<std::int16_t> take(double now) override;

 private:
  std::vector<std::int16_t> samples_;
  int rate_;
  double start_;
  std::size_t given_ = 0;
};

}  // namespace rt
