/*
 * Passes calls to one extension context made for the file and turns its status events into the
 * three codes of the class. Where the context could not be created, load reports FAILED and the
 * other calls do nothing.
 */
#include "app/sing_package/aac_player_class.h"

#include "runtime/ext/aac/aac_player.h"

namespace app {

aac_player_class::aac_player_class(std::string file)
    : file_(std::move(file)),
      context_(rt::ExtensionContext::create(rt::AacPlayer::extension_id, rt::AacPlayer::context_type)) {}

void aac_player_class::load(status_handler on_status) {
  // The handler runs inside this call, before load returns, so callers must be ready for it by
  // then.
  if (!context_) return on_status(FAILED);
  // Set before the load call so that an early report is not lost; other event codes are ignored.
  context_->on_status([on_status = std::move(on_status)](const rt::StatusEvent& event) {
    if (event.code == rt::AacPlayer::prepared_code) on_status(PREPARED);
    if (event.code == rt::AacPlayer::finished_code) on_status(FINISHED);
    if (event.code == rt::AacPlayer::error_code) on_status(FAILED);
  });
  context_->call("load", {file_});
}

void aac_player_class::play() {
  if (context_) context_->call("play");
}

void aac_player_class::stop() {
  if (context_) context_->call("stop");
}

void aac_player_class::dispose() {
  if (context_) context_->dispose();
}

double aac_player_class::progress() const {
  if (!context_) return 0;
  const auto value = context_->call("progress");
  // Gives 0 when the extension answers with anything but a number.
  return std::holds_alternative<double>(value) ? std::get<double>(value) : 0;
}

}  // namespace app
