/*
 * Exercises the container that holds the app's screens: what a new one shows, how a rebuild takes
 * the old one apart, how create and remove calls treat full or empty slots, and how a counter
 * reset ends pending animation. The fixture starts the app on a manual clock, builds a container
 * through the hub and keeps its own pointer to it. A test can therefore rebuild through the hub
 * and still compare the old container with the new one.
 */
#include <gtest/gtest.h>

#include "app/iplay_package/iplay_main_class.h"
#include "app/login_package/switch_user_hidden_class.h"
#include "app/menu_package/menu_0_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "app/quiz_scoring_package/certificate_display_class.h"
#include "runtime/anim/anim.h"
#include "runtime/display/text_field.h"
#include "tests/app/hub/hub_fixture.h"

namespace {

using app::container_main_class;
using app::statics;

class container : public app_test::hub_fixture {
 protected:
  void SetUp() override {
    hub_fixture::SetUp();
    start();
    // No sign-in has run at this point, so the user id is set by hand before the container is
    // built.
    hub->user_data_obj_var.set(statics::LOCAL_USERID_STATIC, std::string("pupil1"));
    hub->init_container_function();
    // Shared ownership keeps this container alive after the hub replaces it, so a pointer
    // comparison with the new one stays meaningful.
    shown = hub->container_var;
  }
  // The screens (the classroom screen's QR scanner among them) go before the loop they run on.
  void TearDown() override {
    shown.reset();
    hub_fixture::TearDown();
  }

  // Adds six screens to the two a new container has, which makes eight children. A second call
  // meets slots that are already full, which the slot test relies on.
  void open_everything() {
    shown->init_menu_1_function();
    shown->init_switch_user_function();
    shown->init_p_box_function(shown->menu_0_var);
    shown->init_pop_item_function(true);
    shown->control_certificate_function(statics::CREATE_STATIC, "Merit", "2", "1");
    shown->init_iplay_function();
  }

  std::vector<std::string> child_names() const {
    std::vector<std::string> names;
    for (const auto& child : shown->children()) names.push_back(typeid(*child).name());
    return names;
  }

  std::shared_ptr<container_main_class> shown;
};

TEST_F(container, ItShowsTheBookshelfAndTheVersionTagAndClosesTheLoginScreen) {
  EXPECT_FALSE(hub->login_var);
  ASSERT_EQ(shown->num_children(), 2u);
  EXPECT_EQ(shown->child_at(0), shown->menu_0_var);
  auto version = std::dynamic_pointer_cast<rt::TextField>(shown->find_by_name("version_var"));
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text(), "v 1.2.3");
  // The tag's left edge lies one app_gap in, and its bottom edge a third of app_gap above the foot
  // of the stage. The tolerance only absorbs rounding.
  auto tag = shown->get_child_by_name("version_tag_var")->bounds_in(nullptr);
  EXPECT_NEAR(tag.x, statics::app_gap, 1e-6);
  EXPECT_NEAR(tag.y + tag.height, app::main::stage_fullScreenHeight - statics::app_gap / 3, 1e-6);
}

TEST_F(container, ARebuildTearsTheScreensDownInOrderAndLeavesOnlyTheBookshelfAndTheVersionTag) {
  open_everything();
  std::vector<std::string> removed;
  for (const auto& child : shown->children()) {
    // The class name is copied into the listener, so recording a removal needs no access to the
    // child. The vector is held by reference and has to outlive the rebuild below.
    child->add_listener(rt::event_type::removed_from_stage,
                        [&removed, name = std::string(typeid(*child).name())](rt::Event& event) {
                          // Counts a screen's own removal only. An event from something nested
                          // inside it has a different target and would add a second entry.
                          if (event.target() == event.current_target()) removed.push_back(name);
                        });
  }
  hub->init_container_function();
  // The book hub's teardown resets the pop counter, which takes the pop game first.
  const std::vector<std::string> order{typeid(app::spawn_pop_main_class).name(),
                                       typeid(app::menu_1_class).name(),
                                       typeid(app::switch_user_hidden_class).name(),
                                       typeid(app::menu_0_class).name(),
                                       typeid(app::preview_box_v2_class).name(),
                                       typeid(app::certificate_display_class).name(),
                                       typeid(app::iplay_main_class).name(),
                                       typeid(rt::Clip).name()};  // the version tag goes with the container
  // Comparing whole vectors checks both the sequence and the count of eight. The sequence isn't
  // that of creation: the bookshelf, the first child made, is the fourth to go.
  EXPECT_EQ(removed, order);
  EXPECT_NE(hub->container_var, shown);
  EXPECT_EQ(hub->container_var->num_children(), 2u);
  EXPECT_FALSE(hub->container_var->book_packs_array_var);
  EXPECT_EQ(hub->container_var->current_num_of_pop_times_var, 0);
}

TEST_F(container, EachCreateMakesNothingWhileItsSlotIsFullAndThePreviewBoxIsReplaced) {
  open_everything();
  const auto before = child_names();
  auto box = shown->p_box_var;
  open_everything();
  // The replaced box took the book hub with it.
  EXPECT_FALSE(shown->menu_1_var);
  // Eight children become seven. In the second pass the book hub's create found its slot full and
  // did nothing, then the box replacement took the hub away, and no later step makes it again.
  EXPECT_EQ(child_names().size(), before.size() - 1);
  EXPECT_NE(shown->p_box_var, box);

  shown->destroy_pop_item_function();
  // With the slot emptied first, false makes a pop item just as true did, so the count is seven
  // again.
  shown->init_pop_item_function(false);
  EXPECT_EQ(child_names().size(), before.size() - 1);
  shown->control_certificate_function(statics::REMOVE_STATIC, "", "", "");
  // An action that is neither create nor remove changes nothing: the removal above left six
  // children, and six remain.
  shown->control_certificate_function("itemsomething", "", "", "");
  EXPECT_EQ(child_names().size(), before.size() - 2);
}

TEST_F(container, ThePopCounterResetCompletesEveryPendingTweenAndDelayedCallAtOnce) {
  shown->init_pop_item_function(true);
  shown->current_num_of_pop_times_var = 3;
  bool called = false;
  rt::anim::delayed_call(10, [&] { called = true; });
  rt::anim::to(shown->menu_0_var, 5, {{"x", 300}});
  // The clock isn't advanced in this test, so the ten-second call and the five-second tween can
  // finish only inside this reset. The tween lands on its end value, 300.
  shown->reset_current_num_of_pop_times_function();
  EXPECT_TRUE(called);
  EXPECT_DOUBLE_EQ(shown->menu_0_var->x(), 300);
  EXPECT_EQ(shown->current_num_of_pop_times_var, 0);
  EXPECT_EQ(shown->num_children(), 2u);
}

TEST_F(container, ARebuildWithinTwoSecondsOfARewardMakesNoPopGameOnTheOldContainer) {
  hub->correct_vo_primary_function(nullptr, true, true);
  loop->advance(1);
  hub->init_container_function();
  // The pop game is due two seconds after the reward. The rebuild came at one second, so this
  // advance to 2.5 passes the due time, and neither container may have received the game.
  loop->advance(1.5);
  for (const auto& screens : {shown, hub->container_var}) {
    for (const auto& child : screens->children()) {
      EXPECT_FALSE(std::dynamic_pointer_cast<app::spawn_pop_main_class>(child));
    }
  }
}

TEST_F(container, ASwitchUserReplyReachesOnlyAnOpenPanel) {
  // No panel is open yet, so this reply has nowhere to go and isn't kept for the panel opened
  // next.
  hub->update_switch_user_function("dropped");
  shown->init_switch_user_function();
  hub->update_switch_user_function("<reply/>");
  EXPECT_EQ(shown->switch_user_var->shared_data_var, "<reply/>");
  shown->fade_switch_user_function(true);
  EXPECT_FALSE(shown->switch_user_var->visible());
  shown->fade_switch_user_function(false);
  EXPECT_TRUE(shown->switch_user_var->visible());
  shown->remove_switch_user_function();
  // The second removal meets an empty slot and must do nothing.
  shown->remove_switch_user_function();
  EXPECT_FALSE(shown->switch_user_var);
}

}  // namespace
