#pragma once
// Boots the whole app in-process, headless, on a temporary storage root and a manual clock, and drives it
// the way a child does: find by name path, tap through real hit testing, type, wait, look at pixels.

#include <filesystem>
#include <memory>
#include <string>

#include "app/program/app_session.h"
#include "runtime/render/renderer.h"
#include "runtime/script/script_runner.h"

namespace e2e {

// Waits until every save the running app has given so far is on disk, for a test that reads the files
// themselves rather than through the app.
void finish_saves();

class app_driver {
 public:
  // `settings` may name a server, screen size and so on; storage defaults to a fresh temporary folder.
  explicit app_driver(app::program_settings settings = {});
  ~app_driver();

  app::app_session& session() { return *session_; }
  rt::Stage& stage() { return session_->stage(); }
  rt::Loop& loop() { return session_->loop(); }
  const std::filesystem::path& storage() const { return storage_; }

  std::shared_ptr<rt::DisplayObject> find(const std::string& path);
  // Each fails the running test with the reason when it cannot do what it says.
  void tap(const std::string& path);
  // A press and release at a point of the stage; a press, moves over `seconds` and a release.
  void tap_at(double x, double y);
  void drag(double x1, double y1, double x2, double y2, double seconds);
  void type(const std::string& text);
  void key(const std::string& name);
  void wait(double seconds);
  bool until(const std::string& path, double seconds = 10);
  // At the login screen of a fresh device: waits for the splash to fade off it, fills in both fields and
  // taps the login button.
  void sign_in(const std::string& user_id, const std::string& password);
  // Until the bookshelf has placed its school logo, whose download (real I/O, however slow) ends before the
  // bookshelf starts to fade the splash off itself.
  bool until_bookshelf_logo(double seconds = 10);

  // The current picture of the stage.
  const rt::Renderer& picture();
  rt::PixelColor pixel(int x, int y) { return picture().pixel(x, y); }
  // How many pixels of the region differ from `color` by more than `tolerance` in any channel.
  int pixels_unlike(const rt::Rect& region, rt::PixelColor color, int tolerance = 2);
  void snapshot(const std::filesystem::path& file);

 private:
  std::filesystem::path storage_;
  bool own_storage_ = false;
  std::unique_ptr<app::app_session> session_;
  std::unique_ptr<rt::ScriptRunner> runner_;
  std::unique_ptr<rt::HeadlessHost> host_;
};

}  // namespace e2e
