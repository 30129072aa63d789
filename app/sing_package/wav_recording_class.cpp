/*
 * Records a take through the microphone recorder, stores it and keeps it as a playable sound.
 * Finishing a capture schedules the recorder's stop; its "complete" word then leads to the write,
 * and the write's success to the new sound. Loading reads the same file through the same checks,
 * and each ready handler is told whether a sound is present.
 */
#include "app/sing_package/wav_recording_class.h"

#include <memory>
#include <string>

#include "runtime/anim/anim.h"
#include "runtime/fs/synced_writer.h"

namespace app {

wav_recording_class::wav_recording_class(rt::fs::Path file) : file_(std::move(file)) {}

wav_recording_class::~wav_recording_class() {
  drop_capture();
}

void wav_recording_class::set_up_recorder() {
  if (!recorder_var) recorder_var.emplace([this](const std::string& word) { recording_status_function(word); });
}

bool wav_recording_class::start_capture() {
  return recorder_var && recorder_var->start();
}

void wav_recording_class::finish_capture(ready_handler done) {
  // Stored before the stop is scheduled, because the handler is picked up only when the recorder
  // reports "complete".
  finished_ = std::move(done);
  tail_stop_ = rt::anim::delayed_call(
      tail_seconds, [this] { if (recorder_var) recorder_var->stop(); }, {.owner = alive_});
}

void wav_recording_class::drop_capture() {
  if (tail_stop_ != 0) rt::anim::stop(tail_stop_);
  tail_stop_ = 0;
  // A dropped take's handler is not called. Once writing has begun, though, the handler belongs to
  // the write's callback and is still called if this object lives.
  finished_ = nullptr;
  if (recorder_var) recorder_var->cancel();
}

void wav_recording_class::recording_status_function(const std::string& word) {
  if (word != "complete") return;
  tail_stop_ = 0;
  auto done = std::move(finished_);
  const auto& bytes = recorder_var->output();
  // An empty take leaves the earlier sound and file in place, so the answer can still be true.
  if (bytes.empty()) {
    if (done) done(present());
    return;
  }
  // The take becomes the karaoke sound once its file is on disk, as the next opening will find it.
  auto audio = std::make_shared<std::optional<rt::WavReader::Audio>>(rt::WavReader::read(bytes));
  rt::Loop::current().service<rt::fs::SyncedWriter>().write(
      file_, std::string(bytes.begin(), bytes.end()),
      [this, living = std::weak_ptr<bool>(alive_), audio, done = std::move(done)](bool written) {
        // The write may finish after this object is gone; alive_ expires with it, and nothing of
        // this is touched then. A failed write keeps the earlier sound.
        if (living.expired()) return;
        if (written) take_karaoke(*audio);
        if (done) done(present());
      });
}

void wav_recording_class::load(ready_handler done) {
  take_karaoke(rt::WavReader::read_file(file_));
  if (done) done(present());
}

void wav_recording_class::take_karaoke(const std::optional<rt::WavReader::Audio>& audio) {
  // Cleared first, so every refusal below leaves no sound rather than the previous one.
  karaoke_var = nullptr;
  if (!audio || audio->rate != microphone_recorder_class::rate || audio->channel_count != 1 ||
      audio->truncated) {
    return;
  }
  const auto& samples = audio->samples;
  auto sound = rt::Sound::from_pcm16(
      std::span(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2), 1, audio->rate);
  if (sound->is_ready()) karaoke_var = sound;
}

void wav_recording_class::remove() {
  karaoke_var = nullptr;
  rt::Loop::current().service<rt::fs::SyncedWriter>().remove(file_);
}

}  // namespace app
