#pragma once
// The recording everywhere but on Linux: the AAC recorder extension records into the file, and the AAC
// player extension plays it. Without the player the screen has no recording, whatever the file.

#include <memory>
#include <string>

#include "app/sing_package/aac_player_class.h"
#include "app/sing_package/aac_recorder_class.h"
#include "app/sing_package/song_recording_interface.h"
#include "runtime/fs/storage.h"

namespace app {

class aac_recording_class final : public song_recording_interface {
 public:
  explicit aac_recording_class(rt::fs::Path file);
  ~aac_recording_class() override;

  bool start_capture() override;
  void finish_capture(ready_handler done) override;
  void drop_capture() override;
  void load(ready_handler done) override;
  bool present() const override { return player_var != nullptr; }
  std::shared_ptr<rt::Sound> sound() const override { return nullptr; }
  void play(std::function<void()> on_end) override;
  void stop() override;
  std::optional<double> position_ms() const override;
  void remove() override;

 private:
  void dispose_player();
  void aac_player_status_function(const std::string& code);
  void stop_saved_listener();

  rt::fs::Path file_;
  std::shared_ptr<aac_recorder_class> recorder_var = std::make_shared<aac_recorder_class>();
  rt::EventDispatcher::ListenerId saved_listener_ = 0;
  std::unique_ptr<aac_player_class> player_var;
  ready_handler loaded_;
  std::function<void()> on_end_;
};

}  // namespace app
