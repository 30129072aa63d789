#include "runtime/ext/speech/speech_end_detector.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

constexpr double frame_seconds = 0.01;
// Levels in decibels below full scale.
constexpr double silence_level = -90;
constexpr double lowest_speech_level = -50;
constexpr double speech_above_background = 12;
constexpr std::size_t background_frames = 300;
constexpr int frames_to_start = 10;
constexpr int frames_to_end = 80;

double level_of(double mean_square) {
  constexpr double full_scale = 32768.0 * 32768.0;
  return mean_square <= 0 ? silence_level
                          : std::max(silence_level, 10 * std::log10(mean_square / full_scale));
}

}  // namespace

SpeechEndDetector::SpeechEndDetector(int rate)
    : frame_length_(static_cast<std::size_t>(rate * frame_seconds)) {
  recent_levels_.reserve(background_frames);
}

void SpeechEndDetector::feed(std::span<const std::int16_t> samples) {
  for (auto sample : samples) {
    frame_sum_ += static_cast<double>(sample) * sample;
    if (++frame_filled_ < frame_length_) continue;
    judge_frame(level_of(frame_sum_ / static_cast<double>(frame_length_)));
    frame_sum_ = 0;
    frame_filled_ = 0;
  }
}

void SpeechEndDetector::judge_frame(double level) {
  if (recent_levels_.size() < background_frames) {
    recent_levels_.push_back(level);
  } else {
    recent_levels_[next_level_] = level;
    next_level_ = (next_level_ + 1) % background_frames;
  }
  bool loud = level >= std::max(lowest_speech_level, background_level() + speech_above_background);
  loud_run_ = loud ? loud_run_ + 1 : 0;
  quiet_run_ = loud ? 0 : quiet_run_ + 1;
  if (loud_run_ >= frames_to_start) heard_speech_ = true;
  if (heard_speech_ && quiet_run_ >= frames_to_end) speech_ended_ = true;
}

double SpeechEndDetector::background_level() const {
  return *std::min_element(recent_levels_.begin(), recent_levels_.end());
}

}  // namespace rt
