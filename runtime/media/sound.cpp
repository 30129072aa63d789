/*
 * Builds sounds from MP3 bytes, files, PCM or a request function, and tells the waiting handlers
 * how loading went. Small MP3s and PCM are decoded before the factory returns, while larger MP3s
 * go to the worker and settle later on the loop's thread. Except for requesting sounds, which
 * start out ready, every outcome passes through settle(), which sets the state before it calls the
 * handlers. Readers then get the samples from frames(), which decodes again when only the
 * compressed bytes are held.
 */
#include "runtime/media/sound.h"

#include <algorithm>
#include <system_error>

#include "runtime/loop/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mp3_decode_worker.h"
#include "runtime/media/resampler.h"

namespace rt {
namespace {

std::vector<float> pcm16_to_floats(std::span<const std::uint8_t> bytes, int channel_count) {
  std::size_t count = bytes.size() / 2;
  // Drops an incomplete last frame: 11 stereo bytes hold 5 whole samples, of which 4 are kept. The
  // channel count must not be zero, which from_pcm16() checks before calling.
  count -= count % static_cast<std::size_t>(channel_count);
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Low byte first; the cast restores the sign. Bytes 00 80 become 32,768, then -32,768, and so
    // -1.0.
    auto value = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    samples[i] = static_cast<float>(value) / 32768.0f;
  }
  return samples;
}

}  // namespace

std::shared_ptr<Sound> Sound::from_mp3(Loop& loop, fs::Bytes bytes) {
  auto sound = std::make_shared<Sound>(State::loading);
  if (bytes.size() <= worker_threshold_bytes) {
    // This full decode proves that the bytes are playable and gives the exact frame count; the
    // frames themselves are then dropped.
    auto result = Mp3Decoder::decode(bytes);
    if (result.ok()) {
      sound->hold_compressed(std::move(bytes), result.frames.size() / static_cast<std::size_t>(result.channel_count),
                             result.channel_count);
    } else {
      sound->settle({}, result.channel_count, std::move(result.error));
    }
    return sound;
  }
  // The pending decode does not keep the sound alive. If its last owner lets go in the meantime,
  // the result is discarded.
  std::weak_ptr<Sound> weak = sound;
  loop.service<Mp3DecodeWorker>().decode(std::make_shared<const fs::Bytes>(std::move(bytes)),
                                         [weak](Mp3Decoder::Result result) {
                                           if (auto alive = weak.lock()) {
                                             alive->settle(std::move(result.frames), result.channel_count,
                                                           std::move(result.error));
                                           }
                                         });
  return sound;
}

std::shared_ptr<Sound> Sound::from_mp3_file(Loop& loop, const std::filesystem::path& file) {
  std::error_code error;
  auto size = std::filesystem::file_size(file, error);
  std::optional<fs::Bytes> bytes;
  // The size is checked first so that an oversized file is never read into memory.
  if (!error && size <= Mp3Decoder::max_input_bytes) bytes = fs::read_bytes(file);
  if (!bytes) {
    auto sound = std::make_shared<Sound>(State::loading);
    // `error` is tested first because file_size() returns the largest possible value on failure,
    // which would otherwise read as "file too large".
    sound->settle({}, 2, error || size <= Mp3Decoder::max_input_bytes ? "cannot read the file" : "file too large");
    return sound;
  }
  return from_mp3(loop, std::move(*bytes));
}

std::shared_ptr<Sound> Sound::from_pcm16(std::span<const std::uint8_t> bytes, int channel_count, int rate) {
  auto sound = std::make_shared<Sound>(State::loading);
  std::optional<std::vector<float>> converted;
  if ((channel_count == 1 || channel_count == 2) && bytes.size() <= max_pcm_bytes) {
    converted = Resampler::floats(pcm16_to_floats(bytes, channel_count), channel_count, rate, audio::frame_rate);
  }
  if (converted) {
    sound->settle(std::move(*converted), channel_count, {});
  } else {
    sound->settle({}, 2, "unsupported or too large PCM data");
  }
  return sound;
}

std::shared_ptr<Sound> Sound::from_requests(SampleRequest request) {
  // Ready from the start with a frame count of 0 and null frames, so there is nothing to settle.
  auto sound = std::make_shared<Sound>(State::ready);
  sound->request_ = std::move(request);
  return sound;
}

// After loading, the handler runs inside this call, before it returns. An empty handler is
// ignored.
void Sound::on_loaded(LoadedHandler handler) {
  if (!handler) return;
  if (state_ == State::loading) {
    loaded_handlers_.push_back(std::move(handler));
  } else {
    handler(is_ready());
  }
}

double Sound::length() const { return audio::seconds_of(frame_count()); }

std::vector<float> Sound::extract(std::size_t start, std::size_t count) const {
  std::size_t total = frame_count();
  if (start >= total) return {};
  // Clamping `count` before adding avoids an overflow: with 100 frames and a start of 90, even the
  // largest count ends at 100.
  std::size_t end = start + std::min(count, total - start);
  // Holds the buffer through the loop; for a compressed sound this may be its only owner.
  auto held = frames();
  std::vector<float> stereo;
  stereo.reserve(2 * (end - start));
  for (std::size_t frame = start; frame < end; ++frame) {
    const float* at = held->data() + frame * static_cast<std::size_t>(channel_count_);
    stereo.push_back(at[0]);
    // The last channel of the frame: index 1 in stereo, and index 0 again in mono, which puts the
    // same sample on both sides.
    stereo.push_back(at[channel_count_ - 1]);
  }
  return stereo;
}

std::shared_ptr<const std::vector<float>> Sound::frames() const {
  if (frames_ || !compressed_) return frames_;
  // Voices playing the same compressed sound share one decoded buffer. Otherwise the whole MP3 is
  // decoded here, on the caller's thread.
  if (auto held = decoded_.lock()) return held;
  auto decoded = std::make_shared<const std::vector<float>>(Mp3Decoder::decode(*compressed_).frames);
  decoded_ = decoded;
  return decoded;
}

void Sound::hold_compressed(fs::Bytes bytes, std::size_t frame_count, int channel_count) {
  // Both members must be set before settle(): it sees compressed_ and leaves the frame count
  // alone, where the empty frames passed to it would give 0.
  compressed_ = std::make_shared<const fs::Bytes>(std::move(bytes));
  frame_count_ = frame_count;
  settle({}, channel_count, {});
}

void Sound::settle(std::vector<float> frames, int channel_count, std::string error) {
  error_ = std::move(error);
  state_ = error_.empty() ? State::ready : State::failed;
  channel_count_ = channel_count;
  if (state_ == State::ready && !compressed_) {
    frame_count_ = frames.size() / static_cast<std::size_t>(channel_count);
    frames_ = std::make_shared<const std::vector<float>>(std::move(frames));
  }
  // A handler may drop the last outside reference to this sound. The call needs a shared_ptr
  // owner, hence make_shared in the factories.
  auto keep_alive = shared_from_this();
  // The list is moved out so that a handler can call on_loaded() again without changing the list
  // being walked; with the state already set, such a handler runs at once.
  auto handlers = std::move(loaded_handlers_);
  loaded_handlers_.clear();
  for (auto& handler : handlers) handler(is_ready());
}

}  // namespace rt
