#pragma once
// The microphone recorder of song recording: captures the default microphone at 44,100 Hz from start() to
// stop() and then encodes the take as one RIFF WAVE of 16-bit mono. It reports "complete" once the encoded
// bytes can be read from it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/fs/storage.h"
#include "runtime/media/microphone.h"

namespace app {

class microphone_recorder_class {
 public:
  static constexpr int rate = 44100;
  using report_handler = std::function<void(const std::string& word)>;

  explicit microphone_recorder_class(report_handler report);

  // False when the microphone cannot open; nothing is captured then.
  bool start();
  void stop();
  // Stops without encoding: the take is dropped.
  void cancel();
  // The last complete take; empty when it could not be encoded.
  const rt::fs::Bytes& output() const { return output_; }

 private:
  rt::Microphone microphone_;
  report_handler report_;
  std::vector<std::int16_t> samples_;
  rt::fs::Bytes output_;
};

}  // namespace app
