// Signing in as a child does it, against the school server: the login screen of a fresh device, each
// failure's message, the stored account and the bookshelf, the automatic sign-in of a later start, and the
// invalid-user note's way back to the login screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "runtime/display/clip.h"
#include "runtime/display/text_field.h"
#include "runtime/net/net_failure.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/trickled_replies.h"
#include "tests/tools/school_server_fixture.h"

namespace {

using Mode = school::ServerSwitches::RootMode;

class login_sign_in : public SchoolServerFixture {
 protected:
  void SetUp() override {
    SchoolServerFixture::SetUp();
    storage_ = make_temporary_folder();
  }

  void TearDown() override {
    driver_.reset();
    std::filesystem::remove_all(storage_);
    SchoolServerFixture::TearDown();
  }

  e2e::app_driver& start_app() {
    driver_.reset();
    app::program_settings settings;
    settings.server = base();
    settings.storage = storage_.string();
    settings.screen = {1024, 768};
    driver_ = std::make_unique<e2e::app_driver>(settings);
    return *driver_;
  }

  // Each tap on a field brings up the on-screen keyboard, and the view slides up for it.
  void fill_in(const std::string& user_id, const std::string& password) {
    driver_->tap("username_field_var");
    driver_->wait(0.5);
    driver_->type(user_id);
    driver_->tap("password_field_var");
    driver_->wait(0.5);
    driver_->type(password);
  }

  // Taps the login button and waits for the screen to show a message or to go.
  void log_in() {
    driver_->tap("btn_login_var");
    wait_for_outcome();
  }

  void wait_for_outcome() {
    for (int tries = 0; tries < 400 && shown_message().empty() && driver_->find("login_var"); ++tries) {
      driver_->wait(0.1);
    }
  }

  std::string shown_message() {
    auto message = std::dynamic_pointer_cast<rt::Clip>(driver_->find("login_panel_var.error_message_var"));
    return message ? message->current_frame_label() : "";
  }

  std::string shown_code() {
    auto message = std::dynamic_pointer_cast<rt::Clip>(driver_->find("login_panel_var.error_message_var"));
    auto code = message ? message->get_child_as<rt::TextField>("error_id_var") : nullptr;
    return code ? code->text() : "";
  }

  // Whether every text field of the shown message holds its whole text.
  bool message_shown_whole() {
    auto message = std::dynamic_pointer_cast<rt::Clip>(driver_->find("login_panel_var.error_message_var"));
    if (!message) return false;
    for (std::size_t index = 0; index < message->num_children(); ++index) {
      auto field = std::dynamic_pointer_cast<rt::TextField>(message->child_at(index));
      if (!field) continue;
      const double room = 2 * rt::TextField::gutter;
      if (field->text_width() > field->field_width() - room || field->text_height() > field->field_height() - room) {
        ADD_FAILURE() << '"' << field->text() << "\" is cut";
        return false;
      }
    }
    return true;
  }

  // A first start on which the pupil signs in, so that the next start finds the account stored.
  void store_account_by_signing_in() {
    auto& app = start_app();
    ASSERT_TRUE(app.until("login_panel_var.username_field_var"));
    app.wait(4.1);
    fill_in("pupil1", "reading");
    log_in();
    ASSERT_TRUE(app.until("container_var.menu_0_class", 10));
  }

  std::string stored(const std::string& relative) const {
    std::ifstream in(storage_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path storage_;
  std::unique_ptr<e2e::app_driver> driver_;
};

TEST_F(login_sign_in, AWrongPasswordShowsFrameInvalidAndTheRightOneOpensTheBookshelfWithTheAccountStored) {
  auto& app = start_app();
  ASSERT_TRUE(app.until("login_panel_var.username_field_var"));
  app.wait(4.1);  // the splash fades off the login screen
  fill_in("pupil1", "wrong");
  log_in();
  EXPECT_EQ(shown_message(), "frame_invalid");
  EXPECT_FALSE(std::filesystem::exists(storage_ / "xml/user_data.xml"));

  auto password = std::dynamic_pointer_cast<rt::TextField>(app.find("password_field_var"));
  password->set_text("reading");
  log_in();
  ASSERT_TRUE(app.until("container_var.menu_0_class", 10));
  EXPECT_FALSE(app.find("login_var"));
  EXPECT_NE(stored("xml/user_data.xml").find("userid=\"pupil1\""), std::string::npos);
  EXPECT_FALSE(stored("xml/user_borrowed.xml").empty());
  EXPECT_EQ(app::main::instance->user_data_obj_var.text(app::statics::LOCAL_STUDID_STATIC), "1001");
  EXPECT_FALSE(app::main::instance->cat_data_array_var.empty());
}

TEST_F(login_sign_in, AFailedLoginShowsFrameConnectionWhileTheRootIsSilentAndTheErrorNumberWhileItAnswers) {
  auto& app = start_app();
  ASSERT_TRUE(app.until("login_panel_var.username_field_var"));
  app.wait(4.1);
  server->switches().answer_http_status("bookLogin.php", 500);
  server->switches().set_root_mode(Mode::silent);
  fill_in("pupil1", "reading");
  log_in();
  EXPECT_EQ(shown_message(), "frame_connection");

  server->switches().clear();
  server->switches().stall("bookLogin.php");
  app.tap("btn_login_var");
  app.wait(59.5);
  EXPECT_EQ(shown_message(), "") << "the first try's message went with the second tap";
  EXPECT_FALSE(app.find("btn_login_var")) << "locked while the login is under way";
  wait_for_outcome();
  EXPECT_EQ(shown_message(), "frame_notfound");
  EXPECT_TRUE(message_shown_whole());
  EXPECT_EQ(shown_code().rfind('#', 0), 0u);
  EXPECT_GT(shown_code().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(storage_ / "xml/user_data.xml"));
  server->switches().release_all();
}

// A server that sends a byte every 20 s is as silent as one that sends nothing: the sign-in ends when the
// idle time-out would end it, on the same message.
TEST_F(login_sign_in, ASignInWhoseReplyTricklesEndsOnTheTimeOutMessageAfterSixtySeconds) {
  auto& app = start_app();
  ASSERT_TRUE(app.until("login_panel_var.username_field_var"));
  app.wait(4.1);
  server->switches().trickle("bookLogin.php");
  fill_in("pupil1", "reading");
  app.tap("btn_login_var");
  auto seconds =
      e2e::trickle_until(app, server->switches(), 1, 20, 100, [&] { return !shown_message().empty(); });
  ASSERT_TRUE(seconds) << "no message after 100 s";
  EXPECT_NEAR(*seconds, 60, 1);
  EXPECT_EQ(shown_message(), "frame_notfound");
  EXPECT_EQ(shown_code(), "#" + std::to_string(rt::NetFailure::idle_timeout));
  EXPECT_FALSE(std::filesystem::exists(storage_ / "xml/user_data.xml"));
}

// The automatic sign-in of a later start goes on offline from the stored files, as after the idle time-out.
TEST_F(login_sign_in, AStoredSignInWhoseReplyTricklesGoesOnOfflineAfterSixtySeconds) {
  store_account_by_signing_in();
  ASSERT_FALSE(HasFatalFailure());
  const std::string account = stored("xml/user_data.xml");
  server->switches().trickle("bookPlayAgain.php");
  auto& app = start_app();
  ASSERT_TRUE(app.loop().pump_until([&] { return !server->requests().to("bookPlayAgain.php").empty(); }));
  auto seconds = e2e::trickle_until(app, server->switches(), 1, 20, 100,
                                    [&] { return app.find("container_var.menu_0_class") != nullptr; });
  ASSERT_TRUE(seconds) << "no bookshelf after 100 s";
  EXPECT_NEAR(*seconds, 60, 1);
  EXPECT_FALSE(app.find("login_var"));
  EXPECT_EQ(stored("xml/user_data.xml"), account);
}

TEST_F(login_sign_in, ALaterStartSignsInByItselfAndTheInvalidUserNotesOkLogsOutKeepingTheFiles) {
  store_account_by_signing_in();
  ASSERT_FALSE(HasFatalFailure());
  const std::string account = stored("xml/user_data.xml");
  server->requests().clear();
  auto& app = start_app();
  ASSERT_TRUE(app.until_bookshelf_logo());
  auto automatic = server->requests().to("bookPlayAgain.php");
  ASSERT_EQ(automatic.size(), 1u);
  EXPECT_EQ(automatic[0].fields.find("login")->second, "pupil1");
  EXPECT_EQ(automatic[0].fields.count("password"), 0u);

  app.wait(4.1);
  app::main::instance->update_error_function(app::statics::ERROR_TYPE_INVALID_USER);
  app.tap("btn_ok");
  ASSERT_TRUE(app.until("login_panel_var.username_field_var"));
  EXPECT_FALSE(app.find("container_var"));
  EXPECT_EQ(stored("xml/user_data.xml"), account);
  EXPECT_FALSE(stored("xml/user_borrowed.xml").empty());
}

}  // namespace
