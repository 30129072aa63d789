/*
 * Records into one file and plays it back from there. Finishing a capture waits for the recorder's
 * saved event and then loads the file into a new player, whose status reports answer the ready
 * handler. Having a player is what counts as having a recording, so load, failure and removal all
 * go through dispose_player.
 */
#include "app/sing_package/aac_recording_class.h"

namespace app {

aac_recording_class::aac_recording_class(rt::fs::Path file) : file_(std::move(file)) {}

aac_recording_class::~aac_recording_class() {
  drop_capture();
  dispose_player();
}

// An earlier player stays in place during the capture, so present() can still be true until load
// replaces it.
bool aac_recording_class::start_capture() {
  return recorder_var->available() && recorder_var->startRecording(file_.string());
}

void aac_recording_class::finish_capture(ready_handler done) {
  // Ends an earlier wait, so that one saved event does not load the file twice.
  stop_saved_listener();
  saved_listener_ = recorder_var->add_listener(aac_recorder_class::SAVED_M4A_SOUND,
                                               [this, done = std::move(done)](rt::Event&) mutable {
                                                 stop_saved_listener();
                                                 load(std::move(done));
                                               });
  // Comes after the listener is added, so a saved event sent during the stop is still caught.
  recorder_var->stopRecording();
}

void aac_recording_class::stop_saved_listener() {
  // An id of 0 stands for no listener.
  if (saved_listener_ != 0) recorder_var->remove_listener(saved_listener_);
  saved_listener_ = 0;
}

void aac_recording_class::drop_capture() {
  stop_saved_listener();
  recorder_var->cancelRecording();
}

void aac_recording_class::load(ready_handler done) {
  dispose_player();
  // The old player is already gone here, so present() is false as well when the handler is told
  // false.
  if (!rt::fs::exists(file_)) {
    if (done) done(false);
    return;
  }
  // Stored before the player loads, because without the extension the failure arrives during that
  // call.
  loaded_ = std::move(done);
  player_var = std::make_unique<aac_player_class>(file_.string());
  player_var->load([this](const std::string& code) { aac_player_status_function(code); });
}

void aac_recording_class::aac_player_status_function(const std::string& code) {
  if (code == aac_player_class::FINISHED) {
    // Moved into a local first, so the handler can call play() and set a new one while it runs.
    if (auto on_end = std::move(on_end_)) on_end();
    return;
  }
  // Dropped before the ready handler is called, so that present() tells it false.
  if (code == aac_player_class::FAILED) dispose_player();
  if (auto done = std::move(loaded_)) done(present());
}

void aac_recording_class::play(std::function<void()> on_end) {
  if (!player_var) return;
  on_end_ = std::move(on_end);
  player_var->play();
}

void aac_recording_class::stop() {
  // Cleared before stopping, so a finish reported because of the stop does not count as reaching
  // the end.
  on_end_ = nullptr;
  if (player_var) player_var->stop();
}

// No value means there is no player, which differs from 0, a player at the start or without a
// reading.
std::optional<double> aac_recording_class::position_ms() const {
  if (!player_var) return std::nullopt;
  return player_var->progress();
}

void aac_recording_class::dispose_player() {
  if (!player_var) return;
  player_var->stop();
  player_var->dispose();
  player_var = nullptr;
}

void aac_recording_class::remove() {
  // Lets go of the player before the file it was loaded from is deleted.
  dispose_player();
  rt::fs::remove_all(file_);
}

}  // namespace app
