/*
 * Starts the app through the shared fixture and checks which screens the hub then holds. Stored
 * files, permission answers and server switches have to be set before start(), because they decide
 * between the permissions note, the login screen and the container. After that a test either moves
 * the manual clock with advance() or pumps the loop until the awaited hub member appears, and then
 * compares the hub, the requests the server recorded and the files on storage. Tests that start
 * more than once drop the old stage first.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/login_package/splash_screen_main_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/permission_check_function.h"
#include "tests/app/hub/hub_fixture.h"

namespace {

using app::main;
using app::permission_check_function;
using app::statics;
using start_up = app_test::hub_fixture;

// Names come in child order, which the layer test compares as a whole. A child without a name
// gives an empty string, like the first entry expected there.
std::vector<std::string> layer_names(const rt::Container& hub) {
  std::vector<std::string> names;
  for (const auto& child : hub.children()) names.push_back(child->name());
  return names;
}

TEST_F(start_up, TheUsableSizeIsTheVisibleBoundsWhileTheLayoutUnitFollowsTheFullWidth) {
  start(android, 2048, 1536, rt::ScreenSize{2048, 1400});
  // The width stays at 2048, while the height is the visible 1400 and not the full 1536.
  EXPECT_DOUBLE_EQ(main::stage_fullScreenWidth, 2048);
  EXPECT_DOUBLE_EQ(main::stage_fullScreenHeight, 1400);
  EXPECT_DOUBLE_EQ(statics::app_gap, 20);
  EXPECT_GT(statics::bar_height, 0);
  // The login screen is made under the splash, which is raised over it; the overlays come last.
  EXPECT_EQ(layer_names(*hub), (std::vector<std::string>{"", "error_var", "login_var", "splash_screen_var",
                                                          "loading_var", "saving_var"}));
}

TEST_F(start_up, EveryRuntimePermissionMustBeGrantedOrTheStartEndsOnThePermissionsNote) {
  struct permission_case {
    std::string what;
    std::string os;
    // A permission left out of this map counts as granted: the first case sets none and expects
    // the start to go through.
    std::map<std::string, int> answers;
    bool granted;
  };
  const std::vector<permission_case> cases{
      {"android, all granted", android, {}, true},
      {"android, the phone denied", android, {{permission_check_function::PHONE_PERMISSION, 2}}, false},
      {"android, the storage failed",
       android,
       {{permission_check_function::STORAGE_PERMISSION, 0}},
       false},
      {"ios asks for the microphone only",
       ios,
       {{permission_check_function::PHONE_PERMISSION, 2}, {permission_check_function::STORAGE_PERMISSION, 2}},
       true},
      {"ios, the microphone undetermined", ios, {{permission_check_function::MIC_PERMISSION, 3}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The answers are set through static calls and outlive a stage, so without this the denied
    // phone of the second case would still be denied in the third.
    rt::RuntimePermissions::clear_answers();
    for (const auto& [permission, state] : c.answers) rt::RuntimePermissions::set_answer(permission, state);
    stage.reset();
    start(c.os);
    // The two outcomes exclude each other: a refused case shows the note and never makes a login
    // screen, a granted one does the reverse.
    EXPECT_EQ(hub->error_var->shown(), !c.granted);
    EXPECT_EQ(hub->login_var != nullptr, c.granted);
    if (!c.granted) {
      EXPECT_EQ(hub->error_var->error_type_var, statics::ERROR_TYPE_PERMISSIONS);
    }
  }
}

TEST_F(start_up, ThePermissionResultsAreReadInOrderUntilTheFirstRefusal) {
  // With no result to read there is nothing that refuses, so empty text counts as granted.
  EXPECT_TRUE(permission_check_function::all_granted(""));
  EXPECT_TRUE(permission_check_function::all_granted("onMicPermissionState=1&onPhonePermissionState=1"));
  // The first pair passes with 1 and the second refuses with 2, so one good answer is not enough.
  // Below, an unlisted state such as 7 and a name without a value are refusals too.
  EXPECT_FALSE(permission_check_function::all_granted("onMicPermissionState=1&onPhonePermissionState=2"));
  EXPECT_FALSE(permission_check_function::all_granted("onMicPermissionState=7"));
  EXPECT_FALSE(permission_check_function::all_granted("onMicPermissionState"));
}

TEST_F(start_up, ThePermissionsNotesOkOpensTheSystemSettingsAndQuits) {
  rt::RuntimePermissions::set_answer(permission_check_function::MIC_PERMISSION, 2);
  start();
  auto ok = hub->error_var->error_messages_var->get_child_by_name("btn_ok");
  ASSERT_TRUE(ok && ok->visible());
  tap(*ok);
  EXPECT_TRUE(loop->quitting());
  // The tap has already asked the loop to quit, yet the settings may be opened a little later, so
  // the count is awaited before it is compared with 1.
  loop->pump_until([] { return rt::RuntimePermissions::settings_opened_count() > 0; }, 2);
  EXPECT_EQ(rt::RuntimePermissions::settings_opened_count(), 1);
  EXPECT_FALSE(hub->error_var->shown());
}

// The clock is moved in steps: at 2 seconds the splash is still opaque, at 3 it is partly faded,
// and at 4.05, just past the end of the fade, it is gone.
TEST_F(start_up, WithoutAStoredAccountTheSplashFadesOffTheLoginScreenFromTwoToFourSeconds) {
  start();
  ASSERT_TRUE(hub->login_var);
  // The test keeps its own handle, because the hub's is empty by the end and the alpha and parent
  // are still read after that.
  auto splash = hub->splash_screen_var;
  ASSERT_TRUE(splash);
  EXPECT_EQ(hub->children().back()->name(), "saving_var");
  // Without a stored account there is nobody to sign in, so the server must not be asked.
  EXPECT_TRUE(server->requests().to("bookPlayAgain.php").empty());
  loop->advance(2);
  EXPECT_DOUBLE_EQ(splash->alpha(), 1);
  loop->advance(1);
  EXPECT_GT(splash->alpha(), 0);
  EXPECT_LT(splash->alpha(), 1);
  loop->advance(1.05);
  EXPECT_FALSE(hub->splash_screen_var);
  EXPECT_FALSE(splash->parent());
  // A removed splash is never made again.
  hub->control_splash_screen_function(statics::CREATE_STATIC);
  hub->control_splash_screen_function(statics::FADE_STATIC);
  EXPECT_FALSE(hub->splash_screen_var);
}

TEST_F(start_up, AStoredAccountSignsInAutomaticallyAndTheReplyRewritesTheFilesAndOpensTheContainer) {
  store_account();
  const auto older_book = older_stored_book();
  // Only requests from start() onwards may count, so that the size of 1 below means exactly one
  // automatic sign-in.
  server->requests().clear();
  start();
  // The container appears once the reply has been handled, so the files can be compared from here
  // on.
  ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
  auto sent = server->requests().to("bookPlayAgain.php");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields.find("login")->second, "pupil1");
  EXPECT_FALSE(hub->login_var);
  EXPECT_TRUE(hub->container_var->menu_0_var);
  // The reply does more than open the container: the older book is taken off the storage and the
  // borrowed list now carries version 2.
  EXPECT_FALSE(std::filesystem::exists(older_book));
  EXPECT_NE(stored("xml/user_borrowed.xml").find(R"(version="2")"), std::string::npos);
  EXPECT_EQ(hub->user_data_obj_var.text(statics::LOCAL_USERID_STATIC), "pupil1");
}

TEST_F(start_up, WhenTheServerIsSilentTheAppGoesOnOfflineFromTheStoredFiles) {
  store_account();
  const auto older_book = older_stored_book();
  const std::string books_before = stored("xml/user_borrowed.xml");
  server->switches().stall("bookPlayAgain.php");
  start();
  // The request must have reached the server before the clock jumps. The 61 seconds then use up
  // the wait for a reply that never comes.
  ASSERT_TRUE(loop->pump_until([this] { return !server->requests().to("bookPlayAgain.php").empty(); }));
  loop->advance(61);
  ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
  // Nothing is rewritten or removed without a reply, so the older book survives here, unlike in
  // the signed-in case.
  EXPECT_EQ(stored("xml/user_borrowed.xml"), books_before);
  EXPECT_TRUE(std::filesystem::exists(older_book));
  EXPECT_FALSE(hub->cat_data_array_var.empty());
  EXPECT_FALSE(hub->login_var);
}

TEST_F(start_up, AnInvalidUserOrItemOpensTheLoginScreenWithItsMessageAndLeavesTheFiles) {
  for (const std::string word : {"INVALIDUSER", "INVALIDDATA"}) {
    SCOPED_TRACE(word);
    // Takes away the answer set for the word before, so each round starts from a normal server.
    server->switches().clear();
    store_account();
    // The copies are taken after store_account(), which writes the files, and before the start
    // that must leave them alone.
    const std::string account_before = stored("xml/user_data.xml");
    const std::string books_before = stored("xml/user_borrowed.xml");
    server->switches().answer_with("bookPlayAgain.php", word);
    stage.reset();
    start();
    ASSERT_TRUE(loop->pump_until([this] { return hub->login_var != nullptr; }));
    EXPECT_EQ(hub->login_var->error_message_frame_var, "frame_invalid");
    EXPECT_FALSE(hub->container_var);
    EXPECT_EQ(stored("xml/user_data.xml"), account_before);
    EXPECT_EQ(stored("xml/user_borrowed.xml"), books_before);
  }
}

// The two halves differ in which file is damaged. A broken user file means no account, so the
// login screen opens without a request. A broken borrowed file leaves the account usable, so the
// sign-in is still sent and only the shelf is empty.
TEST_F(start_up, StoredFilesThatDoNotParseCountAsNoAccountOrAnEmptyShelf) {
  write_stored("xml/user_data.xml", "<userData");
  start();
  EXPECT_TRUE(hub->login_var);
  EXPECT_TRUE(server->requests().to("bookPlayAgain.php").empty());

  store_account();
  write_stored("xml/user_borrowed.xml", "not a document");
  server->requests().clear();
  // The failed sign-in makes the app fall back on the stored files, so the empty shelf below comes
  // from the damaged file and not from a reply.
  server->switches().answer_http_status("bookPlayAgain.php", 500);
  stage.reset();
  start();
  ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
  EXPECT_EQ(server->requests().to("bookPlayAgain.php").size(), 1u);
  EXPECT_TRUE(hub->cat_data_array_var.empty());
}

}  // namespace
