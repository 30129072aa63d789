#pragma once
// The whole start of the app on a manual clock: a stage of a chosen screen, the device's system text, the
// runtime permissions' answers, a fresh storage root and the school server on a loopback port.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "app/preloader_main.h"
#include "runtime/device/device.h"
#include "runtime/display/stage.h"
#include "runtime/ext/permissions/runtime_permissions.h"
#include "runtime/fs/synced_writer.h"
#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"
#include "tests/app/tap_middle.h"
#include "tests/app/temporary_storage_root.h"
#include "tests/tools/school_server_fixture.h"

namespace app_test {

class hub_fixture : public SchoolServerFixture {
 protected:
  static inline const std::string android = "Linux 6.1.0 aarch64";
  static inline const std::string ios = "iPhone OS 17.2";

  void SetUp() override {
    SchoolServerFixture::SetUp();
    earlier_webserver_ = app::statics::app_webserver();
    app::statics::set_app_webserver(base());
    rt::RuntimePermissions::clear_answers();
  }

  void TearDown() override {
    stage.reset();
    loop.reset();
    SchoolServerFixture::TearDown();
    app::statics::set_app_webserver(earlier_webserver_);
    rt::RuntimePermissions::clear_answers();
  }

  // Puts the preloader on a new stage and lets the permission answer arrive.
  void start(const std::string& os = android, int width = 1024, int height = 768,
             std::optional<rt::ScreenSize> visible = std::nullopt) {
    rt::Device::Settings device;
    device.os_text = os;
    device.screen = {width, height};
    device.visible = visible;
    // The school's latest version, so that the bookshelf asks for no update.
    device.version = "1.2.3";
    loop->service<rt::Device>().configure(device);
    stage = std::make_shared<rt::Stage>(*loop, width, height);
    if (visible) stage->set_visible_bounds({0, 0, double(visible->width), double(visible->height)});
    stage->add_child(std::make_shared<app::preloader_main>());
    hub = app::main::instance;
    loop->pump_until([this] { return hub->network_var || hub->error_var->shown(); }, 5);
  }

  // Real I/O without moving the clock until no request is under way and no save.
  bool settle() {
    auto& web = loop->service<rt::WebClient>();
    for (;;) {
      if (!loop->pump_until([&] { return web.transfers_under_way() == 0; })) return false;
      // A reply may have given saves, whose reports go on (a sign-in opens the bookshelf once its account
      // files are on disk).
      bool saved = false;
      loop->service<rt::fs::SyncedWriter>().after_writes([&] { saved = true; });
      if (!loop->pump_until([&] { return saved; })) return false;
      if (web.transfers_under_way() == 0) return true;
    }
  }

  // Stores the server's account of the pupil, as an earlier sign-in on this device did.
  void store_account() {
    auto reply = post_form("bookPlayAgain.php", login_fields("pupil1"));
    app::main earlier;
    ASSERT_TRUE(earlier.post_process_device_data_function(reply, std::string("pupil1"), false)) << reply;
    // On disk before a test changes them by hand.
    loop->service<rt::fs::SyncedWriter>().flush();
  }

  // Marks the stored copy of book 101 as older than the server's and gives it a folder; returns the folder.
  std::filesystem::path older_stored_book() const {
    pugi::xml_document books;
    const auto file = storage.root() / "xml/user_borrowed.xml";
    EXPECT_TRUE(books.load_file(file.c_str()));
    std::string file_name;
    for (auto tab : books.document_element().children("tab")) {
      for (auto book : tab.children("book")) {
        if (std::string_view(book.attribute("id").value()) != "101") continue;
        book.attribute("version").set_value("1");
        file_name = book.attribute("filename_var").value();
      }
    }
    EXPECT_TRUE(books.save_file(file.c_str()));
    auto folder = app::zip_processing_v2_class::book_folder_path(file_name);
    EXPECT_TRUE(folder);
    std::filesystem::create_directories(*folder);
    return *folder;
  }

  std::string stored(const std::string& relative) const {
    std::ifstream in(storage.root() / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void write_stored(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((storage.root() / relative).parent_path());
    std::ofstream(storage.root() / relative, std::ios::binary) << text;
  }

  // A tap at the middle of the object, through the stage's hit testing.
  void tap(const rt::DisplayObject& object) { app_test::tap_middle(*stage, object); }

  temporary_storage_root storage;
  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  std::shared_ptr<rt::Stage> stage;
  app::main* hub = nullptr;

 private:
  std::string earlier_webserver_;
};

}  // namespace app_test
