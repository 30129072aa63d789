#include "runtime/ext/aac/aac_player.h"

#include "runtime/ext/aac/aac_file.h"
#include "runtime/media/mixer.h"

namespace rt {

std::shared_ptr<Extension> AacPlayer::make(Loop& loop, Reporter report) {
  return std::make_shared<AacPlayer>(loop, std::move(report));
}

ExtensionValue AacPlayer::call(std::string_view name, const ExtensionArguments& arguments) {
  if (!report_) return {};
  if (name == "load" && arguments.size() == 1 && std::holds_alternative<std::string>(arguments[0])) {
    load(std::get<std::string>(arguments[0]));
  } else if (name == "play" && arguments.empty()) {
    play();
  } else if (name == "stop" && arguments.empty()) {
    stop();
  } else if (name == "progress" && arguments.empty()) {
    return channel_ ? channel_->position() * 1000 : 0.0;
  }
  return {};
}

void AacPlayer::load(const std::string& file) {
  stop();
  sound_ = nullptr;
  if (auto samples = AacFile::read(file, rate)) {
    sound_ = Sound::from_pcm16(
        std::span(reinterpret_cast<const std::uint8_t*>(samples->data()), samples->size() * 2), 1, rate);
  }
  report_(sound_ && sound_->is_ready() ? prepared_code : error_code, "");
}

void AacPlayer::play() {
  if (!sound_) return;
  stop();
  channel_ = loop_.service<Mixer>().play(sound_);
  channel_->on_complete([report = report_] { report(finished_code, ""); });
}

void AacPlayer::stop() {
  if (channel_) channel_->stop();
}

void AacPlayer::dispose() {
  stop();
  channel_ = nullptr;
  sound_ = nullptr;
  report_ = nullptr;
}

}  // namespace rt
