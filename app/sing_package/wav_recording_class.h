#pragma once
// The recording of a system whose description names Linux: the microphone recorder's RIFF WAVE written
// whole over the recording file and made into a sound for the shared channel. A file that is not
// a whole 16-bit mono 44,100 Hz RIFF WAVE counts as no recording.

#include <memory>
#include <optional>
#include <string>

#include "app/sing_package/microphone_recorder_class.h"
#include "app/sing_package/song_recording_interface.h"
#include "runtime/anim/tweener.h"
#include "runtime/media/wav_reader.h"

namespace app {

class wav_recording_class final : public song_recording_interface {
 public:
  // The capture runs on this long after the take's end.
  static constexpr double tail_seconds = 0.6;

  explicit wav_recording_class(rt::fs::Path file);
  ~wav_recording_class() override;

  void set_up_recorder() override;
  bool start_capture() override;
  void finish_capture(ready_handler done) override;
  void drop_capture() override;
  void load(ready_handler done) override;
  bool present() const override { return karaoke_var != nullptr; }
  std::shared_ptr<rt::Sound> sound() const override { return karaoke_var; }
  void play(std::function<void()>) override {}
  void stop() override {}
  std::optional<double> position_ms() const override { return std::nullopt; }
  void remove() override;

 private:
  void recording_status_function(const std::string& word);
  // The take as the karaoke sound; none unless it is whole 16-bit mono at the recorder's rate.
  void take_karaoke(const std::optional<rt::WavReader::Audio>& audio);

  rt::fs::Path file_;
  std::optional<microphone_recorder_class> recorder_var;
  std::shared_ptr<rt::Sound> karaoke_var;
  ready_handler finished_;
  rt::Tweener::Id tail_stop_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
