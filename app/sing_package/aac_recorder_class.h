#pragma once
// The wrapper of the AAC audio-recorder extension: a container that is never shown and tells of each
// finished recording by a bubbling "saved_m4a_sound" event. Made without the extension, it records nothing.

#include <memory>
#include <string>

#include "runtime/display/container.h"
#include "runtime/ext/extension_context.h"

namespace app {

class aac_recorder_class : public rt::Container {
 public:
  static inline const std::string SAVED_M4A_SOUND = "saved_m4a_sound";

  aac_recorder_class();

  // Whether the recorder extension is there to record with.
  bool available() const { return context_ != nullptr; }
  // Records the microphone into the file at `_path_` (a full path); false when it cannot start.
  bool startRecording(const std::string& _path_);
  void stopRecording();
  // Stops and forgets a recording under way: no file is written and no event comes of it.
  void cancelRecording();

 private:
  void listen_to_recorder();

  std::shared_ptr<rt::ExtensionContext> context_;
};

}  // namespace app
