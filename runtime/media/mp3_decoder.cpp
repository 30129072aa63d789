#include "runtime/media/mp3_decoder.h"

#include <mpg123.h>

#include <memory>
#include <mutex>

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
  int channel_count = 0;
  std::vector<float> samples;
};

Handle open_handle() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return nullptr;
  // Adding to the flags keeps the defaults, gapless trimming among them.
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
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

// Appends a segment, converted to stereo at the output rate, to `frames`.
bool append_converted(const Segment& segment, std::vector<float>& frames) {
  if (segment.samples.empty()) return true;
  auto converted = Resampler::floats(segment.samples, segment.channel_count, static_cast<int>(segment.rate),
                                     audio::frame_rate);
  if (!converted) return false;
  if (segment.channel_count == 2) {
    frames.insert(frames.end(), converted->begin(), converted->end());
    return true;
  }
  frames.reserve(frames.size() + converted->size() * 2);
  for (float sample : *converted) {
    frames.push_back(sample);
    frames.push_back(sample);
  }
  return true;
}

class Decoding {
 public:
  Decoding(mpg123_handle* handle, const std::atomic<bool>* cancelled) : handle_(handle), cancelled_(cancelled) {}

  Mp3Decoder::Result run() {
    std::vector<float> buffer(8192);
    for (;;) {
      if (cancelled_ && cancelled_->load()) return fail("cancelled");
      std::size_t done = 0;
      int status = mpg123_read(handle_, buffer.data(), buffer.size() * sizeof(float), &done);
      if (!take(buffer.data(), done / sizeof(float))) return fail("longer than the longest sound allowed");
      if (status == MPG123_NEW_FORMAT) {
        if (!start_segment()) return fail("unsupported format");
      } else if (status == MPG123_NEED_MORE || status == MPG123_DONE) {
        return finish();
      } else if (status != MPG123_OK) {
        return fail(mpg123_plain_strerror(status));
      }
    }
  }

 private:
  bool start_segment() {
    if (!append_converted(segment_, frames_)) return false;
    long rate = 0;
    int channel_count = 0;
    int encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channel_count, &encoding) != MPG123_OK) return false;
    segment_ = Segment{rate, channel_count, {}};
    return Resampler::is_supported_rate(static_cast<int>(rate)) && (channel_count == 1 || channel_count == 2);
  }

  bool take(const float* samples, std::size_t count) {
    if (count == 0 || segment_.channel_count == 0) return true;
    seconds_ += static_cast<double>(count) / segment_.channel_count / static_cast<double>(segment_.rate);
    if (seconds_ > static_cast<double>(Mp3Decoder::max_seconds)) return false;
    segment_.samples.insert(segment_.samples.end(), samples, samples + count);
    return true;
  }

  Mp3Decoder::Result finish() {
    if (!append_converted(segment_, frames_)) return fail("unsupported format");
    if (frames_.empty()) return fail("no MPEG audio found");
    return {std::move(frames_), {}};
  }

  static Mp3Decoder::Result fail(std::string why) { return {{}, std::move(why)}; }

  mpg123_handle* handle_;
  const std::atomic<bool>* cancelled_;
  Segment segment_;
  std::vector<float> frames_;
  double seconds_ = 0;
};

}  // namespace

Mp3Decoder::Result Mp3Decoder::decode(std::span<const std::uint8_t> bytes, const std::atomic<bool>* cancelled) {
  if (bytes.empty()) return {{}, "empty"};
  if (bytes.size() > max_input_bytes) return {{}, "larger than the largest sound file allowed"};
  Handle handle = open_handle();
  if (!handle) return {{}, "decoder unavailable"};
  if (mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK) return {{}, "decoder refused the bytes"};
  return Decoding(handle.get(), cancelled).run();
}

}  // namespace rt
