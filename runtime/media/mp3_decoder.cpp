/*
 * Turns a whole MP3 held in memory into one buffer of float frames at the output rate. The bytes
 * are fed to mpg123 in one go, and a read loop gathers its samples into a segment for as long as
 * the format stays the same. A format change or the end of the input resamples that segment and
 * sets it aside, and the end then joins the converted parts. A failure at any step comes back as a
 * result with an error text and no frames.
 */
#include "runtime/media/mp3_decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "runtime/media/audio_format.h"
#include "runtime/media/resampler.h"

namespace rt {
namespace {

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// Decoded samples in the stream's own rate and channel count; a stream may change format midway.
struct Segment {
  long rate = 0;
  // Zero until the stream's first format is known; take() ignores samples until then.
  int channel_count = 0;
  std::vector<float> samples;
};

// Short MP3s decode on their caller's thread while the worker may be decoding a long one, so the
// library's setup goes through call_once. The result is null when mpg123 gives no handle or cannot
// open it for feeding.
Handle open_handle() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return nullptr;
  // Adding to the flags keeps the defaults, gapless trimming among them.
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  // Clearing the formats and then allowing 32-bit float alone matters because run() reads the
  // buffer as floats. Each rate is offered in mono and stereo, so the stream keeps its own rate
  // and channel count, and rate changes are left to Resampler.
  mpg123_format_none(handle.get());
  const long* rates = nullptr;
  std::size_t rate_count = 0;
  mpg123_rates(&rates, &rate_count);
  for (std::size_t i = 0; i < rate_count; ++i) {
    mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  }
  if (mpg123_open_feed(handle.get()) != MPG123_OK) return nullptr;
  return handle;
}

// A segment at the output rate, in its own channel count.
struct Converted {
  int channel_count = 0;
  std::vector<float> samples;
};

// The segments as one buffer: mono when all are, else every one as stereo.
Mp3Decoder::Result joined(std::vector<Converted> parts) {
  bool mono = std::all_of(parts.begin(), parts.end(), [](const Converted& part) { return part.channel_count == 1; });
  int channel_count = mono ? 1 : 2;
  // A stream that never changed format, the usual case, hands its buffer over without a copy.
  if (parts.size() == 1 && parts.front().channel_count == channel_count) {
    return {std::move(parts.front().samples), channel_count, {}};
  }
  std::vector<float> frames;
  for (const auto& part : parts) {
    if (part.channel_count == channel_count) {
      frames.insert(frames.end(), part.samples.begin(), part.samples.end());
      continue;
    }
    // Each mono sample is written twice, once per side, so 3 mono samples become 6 floats.
    frames.reserve(frames.size() + part.samples.size() * 2);
    for (float sample : part.samples) {
      frames.push_back(sample);
      frames.push_back(sample);
    }
  }
  return {std::move(frames), channel_count, {}};
}

class Decoding {
 public:
  Decoding(mpg123_handle* handle, const std::atomic<bool>* cancelled) : handle_(handle), cancelled_(cancelled) {}

  Mp3Decoder::Result run() {
    // Room for 4,096 stereo or 8,192 mono frames; cancellation is checked once per read of this
    // size.
    std::vector<float> buffer(8192);
    for (;;) {
      if (cancelled_ && cancelled_->load()) return fail("cancelled");
      std::size_t done = 0;
      int status = mpg123_read(handle_, buffer.data(), buffer.size() * sizeof(float), &done);
      // Samples are taken before the status is looked at: a read can deliver samples together with
      // a format change or the end, and those still belong to the old segment.
      if (!take(buffer.data(), done / sizeof(float))) return fail("longer than the longest sound allowed");
      if (status == MPG123_NEW_FORMAT) {
        if (!start_segment()) return fail("unsupported format");
      } else if (status == MPG123_NEED_MORE || status == MPG123_DONE) {
        // All the input was fed before the loop, so a request for more bytes also means the end.
        // An MP3 cut off midway therefore gives the sound decoded up to there.
        return finish();
      } else if (status != MPG123_OK) {
        return fail(mpg123_plain_strerror(status));
      }
    }
  }

 private:
  bool start_segment() {
    // The old segment has to be converted first, while segment_ still holds the rate and channel
    // count of its samples.
    if (!convert_segment()) return false;
    long rate = 0;
    int channel_count = 0;
    int encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channel_count, &encoding) != MPG123_OK) return false;
    segment_ = Segment{rate, channel_count, {}};
    return Resampler::is_supported_rate(static_cast<int>(rate)) && (channel_count == 1 || channel_count == 2);
  }

  bool take(const float* samples, std::size_t count) {
    // Also keeps a channel count of zero out of the division below.
    if (count == 0 || segment_.channel_count == 0) return true;
    // Time is summed over all segments, each at its own rate: 8,192 stereo samples at 44,100 Hz
    // add 4,096 / 44,100, about 0.093 s. The limit is checked before the samples are stored, so an
    // overlong stream stops growing memory.
    seconds_ += static_cast<double>(count) / segment_.channel_count / static_cast<double>(segment_.rate);
    if (seconds_ > static_cast<double>(Mp3Decoder::max_seconds)) return false;
    segment_.samples.insert(segment_.samples.end(), samples, samples + count);
    return true;
  }

  // The segment decoded so far joins the converted ones; its samples are let go at once.
  bool convert_segment() {
    // True for the first format of a stream, when nothing has been decoded yet. If no segment ever
    // gets samples, converted_ stays empty and finish() reports that no audio was found.
    if (segment_.samples.empty()) return true;
    auto converted = Resampler::floats(std::exchange(segment_.samples, {}), segment_.channel_count,
                                       static_cast<int>(segment_.rate), audio::frame_rate);
    if (!converted) return false;
    converted_.push_back({segment_.channel_count, std::move(*converted)});
    return true;
  }

  Mp3Decoder::Result finish() {
    if (!convert_segment()) return fail("unsupported format");
    if (converted_.empty()) return fail("no MPEG audio found");
    return joined(std::move(converted_));
  }

  static Mp3Decoder::Result fail(std::string why) { return {{}, 2, std::move(why)}; }

  // Borrowed: the Handle in decode() owns it and outlives run().
  mpg123_handle* handle_;
  const std::atomic<bool>* cancelled_;
  Segment segment_;
  std::vector<Converted> converted_;
  double seconds_ = 0;
};

}  // namespace

Mp3Decoder::Result Mp3Decoder::decode(std::span<const std::uint8_t> bytes, const std::atomic<bool>* cancelled) {
  if (bytes.empty()) return {{}, 2, "empty"};
  if (bytes.size() > max_input_bytes) return {{}, 2, "larger than the largest sound file allowed"};
  Handle handle = open_handle();
  if (!handle) return {{}, 2, "decoder unavailable"};
  if (mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK) return {{}, 2, "decoder refused the bytes"};
  return Decoding(handle.get(), cancelled).run();
}

}  // namespace rt
