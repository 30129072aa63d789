#pragma once
// The AAC audio-recorder extension: records the microphone (the --mic WAV file when one is set) into a
// file as AAC-LC in an MPEG-4 container. The file is written under a temporary name and renamed when whole,
// so a take that fails or is dropped leaves the file there was. Calls:
//   "start" (the file's full path, the encoding "aac"): 1 when capture started, 0 when no microphone opens.
//   "stop": ends the take; "RECORDING_COMPLETE" with the path once the file stands, "RECORDING_ERROR" else.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/ext/extension.h"
#include "runtime/media/microphone.h"

namespace rt {

class AacRecorder final : public Extension {
 public:
  static constexpr const char* extension_id = "com.brisklark.aacrecorder";
  static constexpr const char* context_type = "AACRecorder";
  static constexpr const char* complete_code = "RECORDING_COMPLETE";
  static constexpr const char* error_code = "RECORDING_ERROR";
  static constexpr int rate = 44100;

  static std::shared_ptr<Extension> make(Loop& loop, Reporter report);

  AacRecorder(Loop& loop, Reporter report) : microphone_(loop, rate), report_(std::move(report)) {}
  ~AacRecorder() override { dispose(); }

  ExtensionValue call(std::string_view name, const ExtensionArguments& arguments) override;
  void dispose() override;

 private:
  bool start(std::filesystem::path file);
  void stop();

  Microphone microphone_;
  Reporter report_;
  std::filesystem::path file_;
  std::vector<std::int16_t> samples_;
};

}  // namespace rt
