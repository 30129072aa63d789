#pragma once
// The song-writing screen's recording side: the child's take over the instrumental, kept as one file of the
// book folder, and the recording track made from it. Each form (microphone to WAV, recorder extension to
// AAC) captures, stores, loads and plays its own way; the screen only starts and ends takes and plays.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/media/sound.h"

namespace app {

class song_recording_interface {
 public:
  // Told once whether a recording is ready (true) or there is none (false).
  using ready_handler = std::function<void(bool present)>;

  virtual ~song_recording_interface() = default;

  // Readies what captures the takes, once the screen is built; a form whose recorder stands from the
  // start has nothing to do here.
  virtual void set_up_recorder() {}
  // Starts a take; false, with nothing started, when there is nothing to capture with.
  virtual bool start_capture() = 0;
  // Ends the running take; `done` runs once the new recording stands or has failed. A take that fails
  // keeps the recording there was.
  virtual void finish_capture(ready_handler done) = 0;
  // Drops a running or finishing take: nothing is written and `done` of finish_capture never runs.
  virtual void drop_capture() = 0;

  // Loads the stored recording into the slot; `done` runs once it is ready or found missing.
  virtual void load(ready_handler done) = 0;
  virtual bool present() const = 0;
  // A recording made into a sound plays on the shared channel; null for one that plays on its own player.
  virtual std::shared_ptr<rt::Sound> sound() const = 0;
  // Plays the recording on its own player; `on_end` runs when it has played to its end.
  virtual void play(std::function<void()> on_end) = 0;
  virtual void stop() = 0;
  // Milliseconds into the recording's own player, while it is the track that plays.
  virtual std::optional<double> position_ms() const = 0;
  // Empties the slot and deletes the file.
  virtual void remove() = 0;
};

}  // namespace app
