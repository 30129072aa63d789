/*
 * Turns the program's settings into a running app and drives it to an exit status. The constructor
 * makes the loop, then the stage on it, applies the settings and puts the app on the stage. After
 * that open_host picks a window or a headless host, and run plays the script, waits or loops, and
 * writes the closing snapshot. Failures travel as optional texts, where an empty optional means
 * success.
 */
#include "app/program/app_session.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/preloader_main.h"
#include "runtime/device/device.h"
#include "runtime/fs/storage.h"
#include "runtime/ext/permissions/runtime_permissions.h"
#include "runtime/ext/qr/qr_scanner.h"
#include "runtime/media/microphone.h"
#include "runtime/script/script_runner.h"

namespace app {
namespace {

// An empty variable counts as unset. With HOME=/home/ann and no XDG_DATA_HOME the result is
// /home/ann/.local/share/bookclub.
std::filesystem::path default_storage_root() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::filesystem::path(data) / "bookclub";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/bookclub";
}

// Replaces `commands` after the whole text has parsed, so a failure leaves the caller's list as it
// was.
std::optional<std::string> read_script(const std::string& file, std::vector<rt::ScriptCommand>& commands) {
  std::ifstream in(file);
  if (!in) return "cannot read the script " + file;
  std::stringstream text;
  text << in.rdbuf();
  auto parse = rt::parse_script(text.str());
  if (parse.error) return file + ": " + *parse.error;
  commands = std::move(parse.commands);
  return std::nullopt;
}

}  // namespace

app_session::app_session(const program_settings& settings, std::unique_ptr<rt::Clock> clock)
    : settings_(settings), loop_(std::make_unique<rt::Loop>(std::move(clock))) {
  stage_ = std::make_shared<rt::Stage>(*loop_, settings_.screen.width, settings_.screen.height);
  // The settings go in before the app is made, so that objects built by start_app already find the
  // storage root, the device and the random seed in place.
  apply_device_settings();
  start_app();
}

app_session::~app_session() {
  // The hosts were made on a reference to the stage, so they go first. The stage then lets go of
  // the app while the loop it was built on still exists.
  window_.reset();
  headless_.reset();
  stage_->remove_children();
}

void app_session::apply_device_settings() {
  rt::fs::set_storage_root(settings_.storage.empty() ? default_storage_root()
                                                     : std::filesystem::path(settings_.storage));
  rt::fs::set_application_folder(settings_.appdir.empty() ? std::filesystem::path(BOOKCLUB_APPLICATION_FOLDER)
                                                           : std::filesystem::path(settings_.appdir));
  rt::Device::Settings device;
  device.os_text = settings_.os;
  device.screen = {settings_.screen.width, settings_.screen.height};
  if (settings_.visible) {
    device.visible = rt::ScreenSize{settings_.visible->width, settings_.visible->height};
    stage_->set_visible_bounds({0, 0, double(settings_.visible->width), double(settings_.visible->height)});
  }
  loop_->service<rt::Device>().configure(device);
  // An empty text means the setting was not given, and the default stays in force.
  if (!settings_.server.empty()) statics::set_app_webserver(settings_.server);
  if (!settings_.mic.empty()) rt::Microphone::use_wav_file(settings_.mic);
  if (!settings_.camera.empty()) rt::QrScanner::set_camera_picture(settings_.camera);
  for (const auto& [identifier, state] : settings_.permissions) {
    rt::RuntimePermissions::set_answer(identifier, state);
  }
  if (settings_.random_seed) main::seed_random_function(*settings_.random_seed);
}

void app_session::start_app() {
  stage_->add_child(std::make_shared<preloader_main>());
}

std::optional<std::string> app_session::open_host() {
  if (!settings_.headless) {
    auto opened = rt::SdlWindowHost::open(*stage_, "Book Club");
    if (auto* host = std::get_if<std::unique_ptr<rt::SdlWindowHost>>(&opened)) {
      window_ = std::move(*host);
      return std::nullopt;
    }
    headless_ = std::make_unique<rt::HeadlessHost>(*stage_);
    return std::get<std::string>(opened);
  }
  headless_ = std::make_unique<rt::HeadlessHost>(*stage_);
  return std::nullopt;
}

std::optional<std::string> app_session::snapshot(const std::filesystem::path& file) {
  if (window_) return window_->snapshot(file);
  // A snapshot asked for before open_host gets a headless host on demand.
  if (!headless_) headless_ = std::make_unique<rt::HeadlessHost>(*stage_);
  return headless_->snapshot(file);
}

int app_session::run(std::string& error) {
  // snapshot returns a reason on failure, while the runner's callback returns true on success,
  // hence the negation.
  rt::ScriptRunner runner(*stage_, [this](const std::string& file) { return !snapshot(file); });
  if (!settings_.script.empty()) {
    std::vector<rt::ScriptCommand> commands;
    if (auto reason = read_script(settings_.script, commands)) {
      error = *reason;
      return 1;
    }
    if (auto reason = runner.run(commands)) {
      error = settings_.script + ": " + *reason;
      return 1;
    }
  }
  // After a script without --run-for neither branch is taken, and the run ends with the script.
  if (settings_.run_for) {
    runner.wait(*settings_.run_for);
  } else if (settings_.script.empty()) {
    loop_->run();
  }
  if (!settings_.snapshot.empty()) {
    if (auto reason = snapshot(settings_.snapshot)) {
      error = *reason;
      return 1;
    }
  }
  return 0;
}

}  // namespace app
