/*
 * Runs one app session without a window and passes a test's gestures, typing and waits on to a
 * script runner that works on the session's stage. The session comes first, since the headless
 * host and the runner both use its stage. Where the runner or the host gives back a reason for
 * failing, it becomes a failure of the running test, which carries on. Pictures come from the
 * host.
 */
#include "tests/e2e/app_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/fs/synced_writer.h"

namespace e2e {

void finish_saves() {
  // Without a current loop there is no writer to flush, and the call does nothing.
  if (auto* loop = rt::Loop::current_or_null()) loop->service<rt::fs::SyncedWriter>().flush();
}

app_driver::app_driver(app::program_settings settings) {
  if (settings.storage.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "app-e2e-XXXXXX").string();
    storage_ = mkdtemp(pattern.data());
    // Only a folder made here is deleted at the end; one named by the caller stays, so a second
    // driver can start on it as after a restart.
    own_storage_ = true;
    settings.storage = storage_.string();
  } else {
    storage_ = settings.storage;
  }
  settings.headless = true;
  session_ = std::make_unique<app::app_session>(settings, std::make_unique<rt::ManualClock>());
  host_ = std::make_unique<rt::HeadlessHost>(session_->stage());
  // `snapshot` gives a reason when it fails, so the negation turns "no reason" into success for
  // the runner.
  runner_ = std::make_unique<rt::ScriptRunner>(
      session_->stage(), [this](const std::string& file) { return !host_->snapshot(file); });
}

app_driver::~app_driver() {
  // The runner goes first because its callback uses the host, and the session last because both
  // use its stage. Members left to themselves would go host first. The folder is removed once
  // nothing runs on it.
  runner_.reset();
  host_.reset();
  session_.reset();
  if (own_storage_) std::filesystem::remove_all(storage_);
}

std::shared_ptr<rt::DisplayObject> app_driver::find(const std::string& path) {
  return rt::ScriptRunner::find(stage(), path);
}

void app_driver::tap(const std::string& path) {
  if (auto reason = runner_->tap(path)) ADD_FAILURE() << *reason;
}

void app_driver::tap_at(double x, double y) { runner_->tap_at(x, y); }

void app_driver::drag(double x1, double y1, double x2, double y2, double seconds) {
  runner_->drag(x1, y1, x2, y2, seconds);
}

void app_driver::type(const std::string& text) { runner_->type(text); }

void app_driver::key(const std::string& name) {
  if (auto reason = runner_->key(name)) ADD_FAILURE() << *reason;
}

void app_driver::wait(double seconds) { runner_->wait(seconds); }

bool app_driver::until(const std::string& path, double seconds) {
  auto reason = runner_->until(path, seconds);
  if (reason) ADD_FAILURE() << *reason;
  return !reason;
}

void app_driver::sign_in(const std::string& user_id, const std::string& password) {
  // `until` has already recorded the failure; going on would only add more from the taps.
  if (!until("login_panel_var.username_field_var")) return;
  wait(4.1);
  // Each field brings up the on-screen keyboard, and the view slides up for it.
  tap("username_field_var");
  wait(0.5);
  type(user_id);
  tap("password_field_var");
  wait(0.5);
  type(password);
  tap("btn_login_var");
}

bool app_driver::until_bookshelf_logo(double seconds) {
  return until("container_var.menu_0_class.top_art_layer.standard_logo", seconds);
}

const rt::Renderer& app_driver::picture() { return host_->picture(); }

// Edges are cut to whole pixels and the far edge is left out: x 10.6 with width 5 covers columns
// 10 to 14.
int app_driver::pixels_unlike(const rt::Rect& region, rt::PixelColor color, int tolerance) {
  const rt::Renderer& drawn = picture();
  int unlike = 0;
  for (int y = int(region.y); y < int(region.y + region.height); ++y) {
    for (int x = int(region.x); x < int(region.x + region.width); ++x) {
      rt::PixelColor at = drawn.pixel(x, y);
      // A difference equal to the tolerance still counts as alike: with 2, a channel off by 3
      // makes the pixel unlike, once however many channels differ.
      if (std::abs(at.r - color.r) > tolerance || std::abs(at.g - color.g) > tolerance ||
          std::abs(at.b - color.b) > tolerance || std::abs(at.a - color.a) > tolerance) {
        ++unlike;
      }
    }
  }
  return unlike;
}

void app_driver::snapshot(const std::filesystem::path& file) {
  if (auto reason = host_->snapshot(file)) ADD_FAILURE() << *reason;
}

}  // namespace e2e
