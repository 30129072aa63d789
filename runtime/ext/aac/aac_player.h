#pragma once
// The AAC player extension: one player per context, for a file that AacFile reads. Calls:
//   "load" (the file's path): decodes it; "PREPARED", or "ERROR" when it is no playable file.
//   "play": from the beginning, on a channel of its own; "PLAYBACK_FINISHED" at the end.
//   "stop"; "progress": milliseconds into the playing.

#include <memory>

#include "runtime/ext/extension.h"
#include "runtime/media/channel.h"
#include "runtime/media/sound.h"

namespace rt {

class AacPlayer final : public Extension {
 public:
  static constexpr const char* extension_id = "com.brisklark.aacplayer";
  static constexpr const char* context_type = "AACPlayer";
  static constexpr const char* prepared_code = "PREPARED";
  static constexpr const char* finished_code = "PLAYBACK_FINISHED";
  static constexpr const char* error_code = "ERROR";
  static constexpr int rate = 44100;

  static std::shared_ptr<Extension> make(Loop& loop, Reporter report);

  AacPlayer(Loop& loop, Reporter report) : loop_(loop), report_(std::move(report)) {}
  ~AacPlayer() override { dispose(); }

  ExtensionValue call(std::string_view name, const ExtensionArguments& arguments) override;
  void dispose() override;

 private:
  void load(const std::string& file);
  void play();
  void stop();

  Loop& loop_;
  Reporter report_;
  std::shared_ptr<Sound> sound_;
  std::shared_ptr<Channel> channel_;
};

}  // namespace rt
