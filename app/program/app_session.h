#pragma once
// One run of the app: the loop on a real or manual clock, the stage of the screen size, the device and
// storage settings, and the app on the stage. The program runs it in a window or headless; end-to-end tests
// boot it in-process on a manual clock.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/program/program_settings.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/render/headless_host.h"
#include "runtime/render/sdl_window_host.h"

namespace app {

class app_session {
 public:
  // The stage's own clock: real for the program, manual for tests.
  app_session(const program_settings& settings, std::unique_ptr<rt::Clock> clock);
  ~app_session();

  rt::Loop& loop() { return *loop_; }
  rt::Stage& stage() { return *stage_; }
  const program_settings& settings() const { return settings_; }

  // A window when the settings ask for one and it opens; else headless. Returns why a window did not open.
  std::optional<std::string> open_host();
  std::optional<std::string> snapshot(const std::filesystem::path& file);

  // Plays the script, if any, then runs for --run-for seconds, if given; with neither, runs until the loop
  // quits (window closed, quit asked). The exit status: 0, or 1 with the reason written to `error`.
  int run(std::string& error);

 private:
  void apply_device_settings();
  void start_app();

  program_settings settings_;
  std::unique_ptr<rt::Loop> loop_;
  std::shared_ptr<rt::Stage> stage_;
  std::unique_ptr<rt::HeadlessHost> headless_;
  std::unique_ptr<rt::SdlWindowHost> window_;
};

}  // namespace app
