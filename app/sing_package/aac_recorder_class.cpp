/*
 * Drives the recorder extension through one context and turns its completion event into a
 * SAVED_M4A_SOUND event for listeners. Cancelling swaps the context for a new one.
 */
#include "app/sing_package/aac_recorder_class.h"

#include "runtime/ext/aac/aac_recorder.h"

namespace app {

aac_recorder_class::aac_recorder_class() {
  listen_to_recorder();
}

void aac_recorder_class::listen_to_recorder() {
  context_ = rt::ExtensionContext::create(rt::AacRecorder::extension_id, rt::AacRecorder::context_type);
  if (!context_) return;
  context_->on_status([this](const rt::StatusEvent& event) {
    if (event.code != rt::AacRecorder::complete_code) return;
    rt::Event saved(SAVED_M4A_SOUND, true);
    dispatch(saved);
  });
}

bool aac_recorder_class::startRecording(const std::string& _path_) {
  if (!context_) return false;
  const auto started = context_->call("start", {_path_, std::string("aac")});
  // Only a number other than zero means recording has started; an answer of another type counts as
  // failure.
  return std::holds_alternative<double>(started) && std::get<double>(started) != 0;
}

void aac_recorder_class::stopRecording() {
  if (context_) context_->call("stop");
}

void aac_recorder_class::cancelRecording() {
  if (!context_) return;
  // Disposing of the context drops the recording along with its completion event. The new context
  // needs its own status handler, and if it cannot be created, available() turns false.
  context_->dispose();
  listen_to_recorder();
}

}  // namespace app
