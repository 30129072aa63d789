#pragma once
// Decides from the loudness of 10 ms frames when a speaker has started and when they have finished: speech
// is a run of frames well above the quietest level heard lately (and above a floor that plain silence never
// reaches), and it has ended after a pause longer than the gaps between words.

#include <cstddef>
#include <cstdint>
#include <span>

namespace rt {

class SpeechEndDetector {
 public:
  explicit SpeechEndDetector(int rate);

  void feed(std::span<const std::int16_t> samples);
  bool heard_speech() const { return heard_speech_; }
  bool speech_ended() const { return speech_ended_; }

 private:
  void judge_frame(double level);

  std::size_t frame_length_;
  double frame_sum_ = 0;
  std::size_t frame_filled_ = 0;
  double background_level_;
  int loud_run_ = 0;
  int quiet_run_ = 0;
  bool heard_speech_ = false;
  bool speech_ended_ = false;
};

}  // namespace rt
