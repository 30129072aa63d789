#pragma once
// The demo school's bookshelf opened the way a child meets it: the demo school (65 books on a lower and an
// upper shelf) served from a temporary copy that a test may change, an account stored on the device by an
// earlier sign-in, the app started at 1280x800 and signed in by itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "runtime/display/text_field.h"
#include "tests/app/hub/hub_fixture.h"
#include "tests/app/text_of.h"

namespace app_test {

class shelf_fixture : public hub_fixture {
 public:
 protected:
  using json = nlohmann::json;
  using school_change = std::function<void(json& school, json& accounts)>;

  void SetUp() override {
    hub_fixture::SetUp();
    serve_demo_school();
  }

  static std::filesystem::path demo_school() {
    return BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
  }

  // Serves the demo school as `change` leaves it (unchanged from the start of every test).
  void serve_demo_school(const school_change& change = {}) {
    server.reset();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "files");
    for (const char* part : {"quizzes", "files/logo", "files/update"}) {
      std::filesystem::copy(demo_school() / part, folder_ / part, std::filesystem::copy_options::recursive);
    }
    json school = read_json(demo_school() / "school.json");
    json accounts = read_json(demo_school() / "accounts.json");
    if (change) change(school, accounts);
    write_text(folder_ / "school.json", school.dump(2));
    write_text(folder_ / "accounts.json", accounts.dump(2));
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    app::statics::set_app_webserver(base());
  }

  // The bookshelf of `user` on an app of version `app_version`, with the first lower-primary book
  // ("v2_book_1_1") already unpacked on the device, under the splash. False when it does not stand within
  // 10 s of I/O.
  bool open_bookshelf(const std::string& user = "pupil1", const std::string& app_version = "1.0.0") {
    auto reply = post_form("bookPlayAgain.php", login_fields(user));
    {
      app::main earlier;
      if (!earlier.post_process_device_data_function(reply, user, false)) return false;
    }
    std::filesystem::create_directories(storage.root() / "v2_book_1_1");
    rt::Device::Settings device;
    device.os_text = android;
    device.screen = {1280, 800};
    device.version = app_version;
    loop->service<rt::Device>().configure(device);
    stage = std::make_shared<rt::Stage>(*loop, 1280, 800);
    stage->add_child(std::make_shared<app::preloader_main>());
    hub = app::main::instance;
    return loop->pump_until(
        [this] { return bookshelf() && !bookshelf()->pack_array_var.empty() && settled(); }, 10);
  }

  // The splash faded off the bookshelf, so that taps reach it.
  bool open_bookshelf_and_wait(const std::string& user = "pupil1") {
    if (!open_bookshelf(user)) return false;
    loop->advance(4.1);
    return !hub->splash_screen_var;
  }

  bool settled() { return loop->service<rt::WebClient>().transfers_under_way() == 0; }

  app::container_main_class& container() { return *hub->container_var; }
  app::menu_0_class* bookshelf() {
    return hub && hub->container_var ? hub->container_var->menu_0_var.get() : nullptr;
  }
  app::menu_0_class::shelf_entry& shelf(std::size_t index) { return bookshelf()->pack_array_var.at(index); }

  // The centre of an object on the stage.
  static rt::Point centre(const rt::DisplayObject& object) { return object.bounds_in(nullptr).centre(); }

  void press_and_release(rt::Point press, rt::Point release) {
    stage->pointer_down(press.x, press.y);
    stage->pointer_move((press.x + release.x) / 2, (press.y + release.y) / 2);
    stage->pointer_move(release.x, release.y);
    stage->pointer_up(release.x, release.y);
  }

 private:
  static json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
  }
};

}  // namespace app_test
