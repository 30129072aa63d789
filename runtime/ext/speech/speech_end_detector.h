#pragma once
// Decides from the loudness of 10 ms frames when a speaker has started and when they have finished. The
// room's own sound is the quietest level of the last few seconds (speech always dips between syllables
// within that time); speech is a run of frames well above it, and above a floor that a quiet room never
// reaches. The speaker has finished after a pause longer than the gaps between words.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

class SpeechEndDetector {
 public:
  explicit SpeechEndDetector(int rate);

  void feed(std::span<const std::int16_t> samples);
  bool heard_speech() const { return heard_speech_; }
  bool speech_ended() const { return speech_ended_; }

 private:
  void judge_frame(double level);
  double background_level() const;

  std::size_t frame_length_;
  double frame_sum_ = 0;
  std::size_t frame_filled_ = 0;
  // The levels of the latest frames, oldest overwritten first.
  std::vector<double> recent_levels_;
  std::size_t next_level_ = 0;
  int loud_run_ = 0;
  int quiet_run_ = 0;
  bool heard_speech_ = false;
  bool speech_ended_ = false;
};

}  // namespace rt
