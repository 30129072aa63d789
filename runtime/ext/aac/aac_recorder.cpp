#include "runtime/ext/aac/aac_recorder.h"

#include "runtime/ext/aac/aac_file.h"
#include "runtime/fs/storage.h"

namespace rt {

std::shared_ptr<Extension> AacRecorder::make(Loop& loop, Reporter report) {
  return std::make_shared<AacRecorder>(loop, std::move(report));
}

ExtensionValue AacRecorder::call(std::string_view name, const ExtensionArguments& arguments) {
  if (!report_) return {};
  if (name == "start" && arguments.size() == 2 && std::holds_alternative<std::string>(arguments[0]) &&
      arguments[1] == ExtensionValue(std::string("aac"))) {
    return start(std::get<std::string>(arguments[0])) ? 1.0 : 0.0;
  }
  if (name == "stop" && arguments.empty()) stop();
  return {};
}

bool AacRecorder::start(std::filesystem::path file) {
  file_ = std::move(file);
  samples_.clear();
  return microphone_.start([this](std::span<const std::int16_t> samples) {
    samples_.insert(samples_.end(), samples.begin(), samples.end());
  });
}

void AacRecorder::stop() {
  if (!microphone_.is_open()) return;
  microphone_.stop();
  auto samples = std::move(samples_);
  samples_ = {};
  auto temporary = fs::create_temporary_file(file_);
  std::error_code renamed;
  if (temporary && AacFile::write(*temporary, samples, rate))
    std::filesystem::rename(*temporary, file_, renamed);
  if (!temporary || renamed || !fs::exists(file_)) {
    if (temporary) fs::remove_all(*temporary);
    report_(error_code, file_.string());
    return;
  }
  report_(complete_code, file_.string());
}

void AacRecorder::dispose() {
  microphone_.stop();
  samples_ = {};
  report_ = nullptr;
}

}  // namespace rt
