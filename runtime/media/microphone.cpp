/*
 * Picks a sample source when started and, on each frame of the loop, hands the newly captured
 * samples to the handler. The choice of source sits in process-wide settings that start() reads,
 * so changing them leaves a running microphone on the source it has.
 */
#include "runtime/media/microphone.h"

#include "runtime/media/capture_source.h"
#include "runtime/media/resampler.h"
#include "runtime/media/sdl_capture.h"
#include "runtime/media/wav_file_capture.h"

namespace rt {
namespace {

std::filesystem::path& wav_file_setting() {
  static std::filesystem::path file;
  return file;
}

bool& silence_setting() {
  static bool silence = false;
  return silence;
}

}  // namespace

void Microphone::use_wav_file(std::filesystem::path file) {
  wav_file_setting() = std::move(file);
  silence_setting() = false;
}

void Microphone::use_silence() {
  wav_file_setting().clear();
  silence_setting() = true;
}

const std::filesystem::path& Microphone::wav_file() { return wav_file_setting(); }

Microphone::Microphone(Loop& loop, int rate) : loop_(loop), rate_(rate) {}

Microphone::~Microphone() { stop(); }

bool Microphone::start(SampleHandler on_samples) {
  // Comes before the checks that can fail, so a failed restart leaves the microphone closed rather
  // than on its old source.
  stop();
  if (!Resampler::is_supported_rate(rate_)) return false;
  if (silence_setting()) {
    source_ = std::make_unique<WavFileCapture>(std::vector<std::int16_t>{}, rate_, loop_.now());
  } else if (wav_file().empty()) {
    source_ = SdlCapture::open(rate_);
  } else {
    source_ = WavFileCapture::open(wav_file(), rate_, loop_.now());
  }
  if (!source_) return false;
  on_samples_ = std::move(on_samples);
  frame_listener_ = loop_.on_frame([this] { deliver(); });
  return true;
}

void Microphone::stop() {
  // An id of 0 means no listener is registered, so stop() may be called repeatedly, as start() and
  // the destructor do.
  if (frame_listener_ != 0) loop_.remove_frame_listener(frame_listener_);
  frame_listener_ = 0;
  source_.reset();
  on_samples_ = nullptr;
}

void Microphone::deliver() {
  if (!source_) return;
  auto samples = source_->take(loop_.now());
  if (samples.empty() || !on_samples_) return;
  // A copy: the handler may stop or destroy this microphone.
  auto handler = on_samples_;
  handler(samples);
}

}  // namespace rt
