#include "runtime/ext/speech/cepstral_mean.h"

#include <pocketsphinx.h>

#include <algorithm>

#include "runtime/ext/speech/silence_dither.h"

namespace rt {
namespace {

// Frames computed per call of the front end.
constexpr std::size_t frames_per_pass = 16;

// Half a second of dithered digital silence, as a take ends.
std::vector<std::int16_t> quiet_end(int rate) {
  SilenceDither dither(rate);
  std::vector<std::int16_t> quiet;
  dither.feed(std::vector<std::int16_t>(static_cast<std::size_t>(rate / 2), 0), quiet);
  dither.finish(quiet);
  return quiet;
}

}  // namespace

CepstralMean::CepstralMean(cmd_ln_s* decoder_config)
    : front_end_(fe_init_auto_r(decoder_config)),
      quiet_end_(quiet_end(static_cast<int>(cmd_ln_float32_r(decoder_config, "-samprate")))) {
  const auto size = static_cast<std::size_t>(fe_get_output_size(front_end_));
  sum_.resize(size);
  cepstra_.resize(size * frames_per_pass);
  for (std::size_t i = 0; i < frames_per_pass; ++i) rows_.push_back(cepstra_.data() + i * size);
}

CepstralMean::~CepstralMean() {
  fe_free(front_end_);
}

// A new stream for each take, as for the decoder: the front end's estimate of the room's noise otherwise
// carries over. The estimate starts from the quiet end of a take, always the same: started from nothing, it
// misjudges the take's first frames, and the mean that normalises its first words strays from the whole
// take's.
void CepstralMean::start() {
  fe_start_stream(front_end_);
  fe_start_utt(front_end_);
  add(quiet_end_);
  std::int32_t last_frames = 0;
  fe_end_utt(front_end_, rows_.front(), &last_frames);
  fe_start_utt(front_end_);
  std::fill(sum_.begin(), sum_.end(), 0.0);
  mean_.clear();
  frames_ = 0;
}

void CepstralMean::add(std::span<const std::int16_t> samples) {
  const std::int16_t* next = samples.data();
  std::size_t left = samples.size();
  while (left > 0) {
    auto frames = static_cast<std::int32_t>(frames_per_pass);
    if (fe_process_frames(front_end_, &next, &left, rows_.data(), &frames, nullptr) < 0 || frames == 0) break;
    for (std::int32_t frame = 0; frame < frames; ++frame) {
      for (std::size_t i = 0; i < sum_.size(); ++i) sum_[i] += rows_[frame][i];
    }
    frames_ += frames;
  }
  if (frames_ == 0) return;
  mean_.resize(sum_.size());
  for (std::size_t i = 0; i < sum_.size(); ++i) mean_[i] = static_cast<float>(sum_[i] / double(frames_));
}

}  // namespace rt
