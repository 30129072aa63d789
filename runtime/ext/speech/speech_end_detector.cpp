/*
 * Cuts the samples into frames, turns each frame's mean square into a level and, after each frame,
 * judges the whole window of recent frames again. Both flags, once set, stay set for the object's
 * life.
 */
#include "runtime/ext/speech/speech_end_detector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {
namespace {

constexpr double frame_seconds = 0.01;
// Levels in decibels below full scale.
constexpr double silence_level = -90;
constexpr double lowest_speech_level = -50;
constexpr double speech_above_background = 12;
// Counts of 10 ms frames: a window of 3 s, 0.1 s of unbroken loudness to start, 0.8 s of quiet to
// end.
constexpr std::size_t background_frames = 300;
constexpr std::size_t frames_to_start = 10;
constexpr std::size_t frames_to_end = 80;

double level_of(double mean_square) {
  constexpr double full_scale = 32768.0 * 32768.0;
  // Digital silence has no logarithm, so it gets the lowest level directly.
  return mean_square <= 0 ? silence_level
                          : std::max(silence_level, 10 * std::log10(mean_square / full_scale));
}

}  // namespace

SpeechEndDetector::SpeechEndDetector(int rate)
    : frame_length_(static_cast<std::size_t>(rate * frame_seconds)) {}

void SpeechEndDetector::feed(std::span<const std::int16_t> samples) {
  for (auto sample : samples) {
    frame_sum_ += static_cast<double>(sample) * sample;
    // An unfinished frame is kept for the next call, so the size of the parts does not matter.
    if (++frame_filled_ < frame_length_) continue;
    add_frame(level_of(frame_sum_ / static_cast<double>(frame_length_)));
    judge_recent_frames();
    frame_sum_ = 0;
    frame_filled_ = 0;
  }
}

void SpeechEndDetector::add_frame(double level) {
  if (recent_frames_.size() == background_frames) recent_frames_.pop_front();
  double background = level;
  for (const auto& frame : recent_frames_) background = std::min(background, frame.level);
  recent_frames_.push_back({level, background});
}

// Newest first. A quieter level heard later only ever turns a quiet frame loud, never the other way.
void SpeechEndDetector::judge_recent_frames() {
  double quietest_since = std::numeric_limits<double>::infinity();
  std::size_t loud_run = 0;
  std::size_t quiet_at_end = 0;
  bool loud_seen = false;
  for (auto frame = recent_frames_.rbegin(); frame != recent_frames_.rend(); ++frame) {
    quietest_since = std::min(quietest_since, frame->level);
    double room_level = std::min(frame->background, quietest_since);
    // In a room at -60 a frame must reach -48; in one at -70 the floor of -50 decides, not -58.
    bool loud = frame->level >= std::max(lowest_speech_level, room_level + speech_above_background);
    loud_seen = loud_seen || loud;
    // Counts only the quiet frames after the latest loud one, as the walk goes backwards.
    if (!loud_seen) ++quiet_at_end;
    loud_run = loud ? loud_run + 1 : 0;
    if (loud_run >= frames_to_start) heard_speech_ = true;
  }
  if (heard_speech_ && quiet_at_end >= frames_to_end) speech_ended_ = true;
}

}  // namespace rt
