// The login screen: its fields' placeholders and masking, what a login tap sends, each reply's message,
// the keyboard lift, and what it leaves behind when it goes.

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "runtime/display/shape.h"
#include "tests/app/login/login_fixture.h"

namespace {

using app::statics;

// Drives the login screen through taps, typed text and a test server, and checks what the child
// sees, what is sent and what is stored. Each test starts with the app on that screen and the
// splash gone; the sign-in tests then wait on the loop for the reply, while the reply table hands
// its texts straight to the screen. The slide tests step the loop's clock by hand, so the order
// and size of each advance matter.
class login_screen : public app_test::login_fixture {
 protected:
  void SetUp() override {
    login_fixture::SetUp();
    start();
    ASSERT_TRUE(hub->login_var);
    // The splash fades off the screen first.
    loop->advance(4.1);
  }

  // Looked up on the stage at each call, so it follows a restart and gives null once the field has
  // left the stage.
  std::shared_ptr<rt::TextField> id() const { return field("username_field_var"); }
  std::shared_ptr<rt::TextField> password() const { return field("password_field_var"); }
};

TEST_F(login_screen, FieldsShowTheirPlaceholdersUntilFocusedAndAPasswordIsMaskedFromItsFirstFocus) {
  EXPECT_EQ(id()->text(), "Enter User ID");
  EXPECT_EQ(password()->text(), "Enter Password");
  EXPECT_FALSE(password()->display_as_password());

  focus("username_field_var");
  EXPECT_EQ(id()->text(), "");
  stage->text_input(" ");  // a blank is refused as typed; the field stays empty
  // Focusing the second field is also what takes the focus from the first and brings its
  // placeholder back.
  focus("password_field_var");
  EXPECT_EQ(id()->text(), "Enter User ID");
  EXPECT_EQ(password()->text(), "");
  EXPECT_TRUE(password()->display_as_password());

  password()->set_text("Enter Password");  // typed blanks are refused, so only code can write this one
  unfocus();
  EXPECT_EQ(password()->text(), "Enter Password");
  EXPECT_TRUE(password()->display_as_password()) << "a typed password that reads as the placeholder stays masked";

  focus("password_field_var");
  EXPECT_EQ(password()->text(), "Enter Password") << "what was typed is kept on a later focus";
  // A lone blank counts as nothing typed, so leaving the field restores the placeholder and drops
  // the mask, unlike the same words written as a password above.
  password()->set_text(" ");
  unfocus();
  EXPECT_EQ(password()->text(), "Enter Password");
  EXPECT_FALSE(password()->display_as_password());
}

TEST_F(login_screen, ALoginTapWithAFieldOnItsPlaceholderSendsNothingAndShowsNothing) {
  type_into("password_field_var", "reading");
  tap_named("btn_login_var");
  settle();
  type_into("username_field_var", "pupil1");
  // The password has already lost the focus to the id, so it is focused and left once more:
  // leaving an empty field is what puts its placeholder back.
  password()->set_text("");
  unfocus();
  focus("password_field_var");
  unfocus();
  tap_named("btn_login_var");
  settle();
  // One count covers both taps, the one without an id and the one without a password.
  EXPECT_EQ(requests_to("bookLogin.php"), 0u);
  EXPECT_EQ(message_frame(), "(hidden)");
}

TEST_F(login_screen, APasswordTypedAsThePlaceholderTextIsSentAndTheServersRefusalShowsFrameInvalid) {
  type_into("username_field_var", "pupil1");
  focus("password_field_var");
  password()->set_text("Enter Password");
  tap_named("btn_login_var");
  // Checked before the loop is pumped for the reply, since the handled reply brings the button
  // back and hides the bar.
  EXPECT_FALSE(named("btn_login_var")->visible());
  EXPECT_TRUE(named("loading_bar_var")->visible());
  ASSERT_TRUE(loop->pump_until([this] { return requests_to("bookLogin.php") > 0; }));
  settle();
  ASSERT_EQ(requests_to("bookLogin.php"), 1u);
  EXPECT_EQ(server->requests().to("bookLogin.php")[0].fields.count("password"), 1u);
  EXPECT_EQ(message_frame(), "frame_invalid");
  EXPECT_TRUE(named("btn_login_var")->visible());
  EXPECT_FALSE(named("loading_bar_var")->visible());
  EXPECT_EQ(id()->text(), "pupil1");
  focus("username_field_var");
  EXPECT_EQ(message_frame(), "(hidden)") << "a focused field hides the message";
}

TEST_F(login_screen, EachReplyShowsItsMessageAndUnlocksAndOnlyAnAccountIsStored) {
  struct reply_case {
    std::string reply;
    std::string frame;
    std::string code;
  };
  const std::vector<reply_case> cases{
      {"INVALIDUSER", "frame_invalid", ""},
      {"<html>INVALIDDATA</html>", "frame_invalid", ""},
      {"IOERROR", "frame_connection", ""},
      {"Could not connect: No connection could be made because the target machine actively refused it.",
       "frame_connection", ""},
      {"STREAMERROR_#1100", "frame_notfound", "#1100"},
      {"<html><body>Bad gateway</body></html>", "frame_notfound", ""},
      {"not a document at all", "frame_notfound", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Locks the screen as a login under way does, so that the visible button below is the work of
    // the reply and not left over from the case before.
    hub->login_var->toggle_edit_function(false);
    hub->login_var->get_login_status(c.reply);
    EXPECT_EQ(message_frame(), c.frame);
    // The error code is compared only on this frame: "STREAMERROR_#1100" must show "#1100", and a
    // reply without a code must leave the text empty.
    if (c.frame == "frame_notfound") {
      EXPECT_EQ(error_code(), c.code);
    }
    EXPECT_TRUE(named("btn_login_var")->visible());
    EXPECT_FALSE(std::filesystem::exists(storage.root() / "xml"));
    EXPECT_TRUE(hub->login_var);
  }
}

TEST_F(login_screen, TheRightPasswordStoresTheAccountAndTheContainerTakesTheScreenAwayWithWhatWasTyped) {
  sign_in();
  // The message tells a refused login, which shows a frame, from one that was never sent, which
  // counts 0 requests.
  ASSERT_TRUE(hub->container_var) << message_frame() << requests_to("bookLogin.php");
  EXPECT_FALSE(hub->login_var);
  EXPECT_EQ(hub->user_data_obj_var.text(statics::LOCAL_USERID_STATIC), "pupil1");
  EXPECT_FALSE(stored("xml/user_data.xml").empty());
  EXPECT_FALSE(stored("xml/user_borrowed.xml").empty());
  // "reading" is the password sign_in() types by default; the stored account must not contain it.
  EXPECT_EQ(stored("xml/user_data.xml").find("reading"), std::string::npos);
  EXPECT_FALSE(named("password_field_var"));
}

TEST_F(login_screen, OnAndroidTheKeyboardLiftsTheViewAndLowersItWithoutFreezingOtherTweens) {
  // A bystander to the slides: if the keyboard's tween stopped the others, this fade would stand
  // still.
  auto fading = std::make_shared<rt::Shape>();
  hub->add_child(fading);
  rt::anim::to(fading, 2, {{"alpha", 0}});
  // Tapped directly, because focus() also advances a second and the slide would be over before it
  // could be seen halfway.
  tap(*password());
  ASSERT_TRUE(stage->soft_keyboard_shown());
  // Cut so that the panel's top, with its title, stays on the screen.
  const double panel_top = named("login_panel_var")->bounds_in(hub).y;
  // With a height of 1000, a field at 120 and a panel top at 300, the lift would be 400 + 120 =
  // 520 and is cut to 300.
  const int lift = int(std::min(app::main::stage_fullScreenHeight / 2.5 + password()->y(), panel_top));
  EXPECT_GT(lift, 0);
  EXPECT_EQ(hub->login_var->keyboard_height, lift);
  EXPECT_FALSE(stage->input_enabled());
  loop->advance(0.12);
  EXPECT_LT(hub->y(), 0);
  EXPECT_GT(hub->y(), -lift);
  // Together with the step before this makes 0.25 seconds, by which the slide must have ended and
  // input must be on again.
  loop->advance(0.13);
  EXPECT_DOUBLE_EQ(hub->y(), -lift);
  EXPECT_TRUE(stage->input_enabled());
  EXPECT_GT(fading->alpha(), 0);
  EXPECT_LT(fading->alpha(), 1);

  unfocus();
  EXPECT_DOUBLE_EQ(hub->y(), 0);
  EXPECT_TRUE(stage->input_enabled());
  // The clock has now run at least 0.25 + 1 + 1 = 2.25 seconds, past the 2 of the fade, so it is
  // finished unless something held it up.
  loop->advance(1);
  EXPECT_DOUBLE_EQ(fading->alpha(), 0) << "the fade ran on through both slides";
}

TEST_F(login_screen, OnIosTheViewNeverLiftsAlsoAfterAMessage) {
  // The app begun by SetUp() is dropped first, and hub with it, so that the checks below read the
  // new start.
  stage.reset();
  hub = nullptr;
  start(ios);
  ASSERT_TRUE(hub->login_var);
  loop->advance(4.1);
  hub->login_var->get_login_status("INVALIDUSER");
  tap(*password());
  // Far longer than the slide takes on Android, so a lift would show by now.
  loop->advance(1);
  EXPECT_DOUBLE_EQ(hub->y(), 0);
  unfocus();
  EXPECT_DOUBLE_EQ(hub->y(), 0);
}

TEST_F(login_screen, WhatWasTypedIsClearedWhenTheScreenGoes) {
  type_into("username_field_var", "pupil1");
  type_into("password_field_var", "secret");
  // Held before the screen goes, as the field can no longer be found by name afterwards.
  auto typed_into = password();
  hub->control_login_function(statics::REMOVE_STATIC);
  EXPECT_EQ(typed_into->text(), "");
}

}  // namespace
