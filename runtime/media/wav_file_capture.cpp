#include "runtime/media/wav_file_capture.h"

#include <algorithm>
#include <cmath>

#include "runtime/media/resampler.h"
#include "runtime/media/wav_reader.h"

namespace rt {
namespace {

// After a long stall only this much silence is handed over at once; a file's own samples always come whole.
constexpr double max_silence_seconds = 1;

}  // namespace

std::unique_ptr<WavFileCapture> WavFileCapture::open(const std::filesystem::path& file, int rate, double now) {
  auto audio = WavReader::read_file(file);
  if (!audio) return nullptr;
  auto samples = Resampler::mono16(audio->samples, audio->rate, rate);
  if (!samples) return nullptr;
  return std::make_unique<WavFileCapture>(std::move(*samples), rate, now);
}

WavFileCapture::WavFileCapture(std::vector<std::int16_t> samples, int rate, double start)
    : samples_(std::move(samples)), rate_(rate), start_(start) {}

std::vector<std::int16_t> WavFileCapture::take(double now) {
  // The small allowance keeps a time that lands on a sample boundary from rounding one sample short.
  auto due = static_cast<std::size_t>(std::floor(std::max(0.0, now - start_) * rate_ + 1e-6));
  if (due <= given_) return {};
  std::size_t file_end = std::min(due, samples_.size());
  std::vector<std::int16_t> taken;
  if (given_ < file_end) {
    taken.assign(samples_.begin() + static_cast<std::ptrdiff_t>(given_),
                 samples_.begin() + static_cast<std::ptrdiff_t>(file_end));
  }
  std::size_t silence = due - std::max(given_, file_end);
  taken.resize(taken.size() + std::min(silence, static_cast<std::size_t>(max_silence_seconds * rate_)), 0);
  given_ = due;
  return taken;
}

}  // namespace rt
