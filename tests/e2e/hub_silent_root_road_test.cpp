// The book hub opened while the school's root has gone silent: the reachability check waits out its 20 s,
// and meanwhile the way back and every activity but Play answer at once; Play stays shielded until the
// check tells.

#include <gtest/gtest.h>

#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/container_main_class.h"
#include "tests/e2e/first_demo_book.h"

namespace {

struct hub_tap {
  const char* button;
  bool opens_activity;  // else it leaves the hub
};

class hub_behind_silent_root : public e2e::first_demo_book_test,
                               public ::testing::WithParamInterface<hub_tap> {};

TEST_P(hub_behind_silent_root, ATapAnswersWhileTheChecksRequestWaitsAndPlayStaysShieldedUntilItsAnswer) {
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  if (HasFatalFailure()) return;
  server->switches().set_root_mode(school::ServerSwitches::RootMode::silent);
  demo_school_fixture::open_book_hub(driver, "book_0_0");
  if (HasFatalFailure()) return;
  const double opened = driver.loop().now();
  auto hub = app::main::instance->container_var->menu_1_var;
  ASSERT_TRUE(hub && hub->btn_play_shield_var);
  EXPECT_TRUE(hub->btn_play_shield_var->visible()) << "Play waits for the check";
  EXPECT_EQ(hub->btn_play_shield_var->current_frame(), 2);

  driver.tap(std::string("menu_1_var.") + GetParam().button);
  for (int step = 0;
       step < 30 && (GetParam().opens_activity ? !hub->intereactivity_var : hub->parent() != nullptr);
       ++step) {
    driver.wait(0.1);
  }
  EXPECT_LT(driver.loop().now() - opened, 20) << "the check has answered meanwhile";
  if (GetParam().opens_activity) {
    EXPECT_TRUE(hub->intereactivity_var) << GetParam().button << " opened nothing";
  } else {
    EXPECT_FALSE(hub->parent()) << "the hub is still there";
  }
  server->switches().clear();
}

INSTANTIATE_TEST_SUITE_P(buttons, hub_behind_silent_root,
                         ::testing::Values(hub_tap{"btn_back_var", false}, hub_tap{"btn_read_var", true},
                                           hub_tap{"btn_sing_var", true}, hub_tap{"btn_say_var", true}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
