/*
 * Adds one channel's audio to the mixer's buffer, either from a sound's shared frames or from a
 * stream's own queue. Null frames_ mark a stream, and most methods branch on that. A sound moves
 * cursor_ through a pass and loops by resetting it; a stream consumes what append() has queued.
 * Positions count frames, except stream_read_, which counts single samples, two to a frame.
 */
#include "runtime/media/voice.h"

#include <algorithm>

#include "runtime/media/audio_format.h"

namespace rt {

Voice::Voice(std::shared_ptr<const std::vector<float>> frames, int channel_count, std::size_t start_frame, int loops,
             float volume)
    : volume_(volume), frames_(std::move(frames)), channel_count_(channel_count) {
  // The frames must not be null and the channel count not zero.
  std::size_t total = frames_->size() / static_cast<std::size_t>(channel_count_);
  start_frame_ = std::min(start_frame, total);
  pass_length_ = total - start_frame_;
  // An empty pass gets no loops, since repeating it would only spin; the voice finishes at its
  // first mix. Negative loop counts mean none.
  loops_left_ = pass_length_ == 0 ? 0 : static_cast<std::size_t>(std::max(loops, 0));
}

Voice::Voice(float volume) : volume_(volume) {}

void Voice::mix_into(float* out, std::size_t count) {
  if (state_ != State::playing) return;
  if (is_stream()) {
    mix_stream(out, count);
  } else {
    mix_sound(out, count);
  }
}

void Voice::mix_sound(float* out, std::size_t count) {
  // Each turn mixes up to the end of a pass, so a loop joins without a gap. With 10 frames left of
  // a 100-frame pass, one loop and 30 wanted, it adds 10, rewinds, adds 20 and returns with the
  // cursor at 20.
  while (state_ == State::playing) {
    std::size_t take = std::min(count, pass_length_ - cursor_);
    add(out, frames_->data() + static_cast<std::size_t>(channel_count_) * (start_frame_ + cursor_), take,
        channel_count_);
    cursor_ += take;
    out += 2 * take;
    count -= take;
    if (cursor_ < pass_length_) return;
    if (loops_left_ == 0) {
      state_ = State::finished;
    } else {
      --loops_left_;
      cursor_ = 0;
    }
  }
}

void Voice::mix_stream(float* out, std::size_t count) {
  // When the queue has run dry this is 0, and the output is left as it is.
  std::size_t take = std::min(count, frames_given_ - frames_played_);
  add(out, stream_.data() + stream_read_, take, 2);
  stream_read_ += 2 * take;
  frames_played_ += take;
  // Drop what was played once it is most of the buffer, so the buffer stays a few blocks long.
  if (stream_read_ > stream_.size() / 2) {
    stream_.erase(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(stream_read_));
    stream_read_ = 0;
  }
  // Running dry ends the voice only once the last block has been given; until then it keeps
  // waiting.
  if (stream_ended_ && frames_played_ == frames_given_) state_ = State::finished;
}

void Voice::add(float* out, const float* samples, std::size_t frame_count, int channel_count) const {
  // Read once, so a change made by the loop's thread takes effect between calls and not within a
  // block.
  float volume = volume_;
  if (channel_count == 2) {
    for (std::size_t i = 0; i < 2 * frame_count; ++i) out[i] += samples[i] * volume;
    return;
  }
  for (std::size_t i = 0; i < frame_count; ++i) {
    float sample = samples[i] * volume;
    out[2 * i] += sample;
    out[2 * i + 1] += sample;
  }
}

double Voice::position() const {
  if (is_stream()) return audio::seconds_of(frames_played_);
  // Counts within the current pass, so it jumps back to the start frame at each loop.
  return audio::seconds_of(start_frame_ + cursor_);
}

std::optional<std::size_t> Voice::frames_left() const {
  if (is_stream()) {
    if (!stream_ended_) return std::nullopt;
    return frames_given_ - frames_played_;
  }
  // With a 100-frame pass, the cursor at 30 and 2 loops left: 70 + 200 = 270.
  return pass_length_ - cursor_ + loops_left_ * pass_length_;
}

bool Voice::wants_frames() const {
  return is_stream() && !stream_ended_ && state_ == State::playing && frames_given_ - frames_played_ < frames_ahead;
}

void Voice::append(std::span<const float> frames, bool last) {
  stream_.insert(stream_.end(), frames.begin(), frames.end());
  // Appended samples are interleaved stereo, so two make a frame.
  frames_given_ += frames.size() / 2;
  // Once set, the end stays set, whatever later calls pass.
  stream_ended_ = stream_ended_ || last;
}

}  // namespace rt
