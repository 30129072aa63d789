#pragma once
// Decides from the loudness of 10 ms frames when a speaker has started and when they have finished. A frame
// is loud when it is well above the room's own sound, and above a floor that a quiet room never reaches. The
// room's sound is the quietest level around the frame: of the few seconds before it (speech always dips
// between syllables within that time) and of all heard since, so a speaker who starts on the first sample
// is heard as soon as the room's quiet follows. Speech is a run of loud frames; the speaker has finished
// after a pause longer than the gaps between words.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

namespace rt {

class SpeechEndDetector {
 public:
  explicit SpeechEndDetector(int rate);

  void feed(std::span<const std::int16_t> samples);
  bool heard_speech() const { return heard_speech_; }
  bool speech_ended() const { return speech_ended_; }

 private:
  struct Frame {
    double level;
    // The quietest level of the few seconds up to this frame.
    double background;
  };

  void add_frame(double level);
  void judge_recent_frames();

  std::size_t frame_length_;
  double frame_sum_ = 0;
  std::size_t frame_filled_ = 0;
  // The latest few seconds, oldest first.
  std::deque<Frame> recent_frames_;
  bool heard_speech_ = false;
  bool speech_ended_ = false;
};

}  // namespace rt
