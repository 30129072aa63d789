/*
 * Checks how objects join, leave and move within the display tree, and which stage events they
 * hear on the way. Containers made by named write "+name" and "-name" to a shared log, so one
 * comparison proves both the order and that nobody is told twice. Several tests change the tree
 * from inside such an event, while the add or remove call that sent it is still running. The rest
 * cover frame events, child order, lookups and the stage's destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene.h"

namespace {

struct StageTree : ::testing::Test, scene::StageOnManualClock {
  std::vector<std::string> log;

  std::shared_ptr<rt::Container> named(const std::string& name) {
    auto object = std::make_shared<rt::Container>();
    object->set_name(name);
    // The name is captured by value, because the listener lives on after this function's argument
    // is gone.
    object->add_listener(rt::event_type::added_to_stage, [this, name](rt::Event&) { log.push_back("+" + name); });
    object->add_listener(rt::event_type::removed_from_stage,
                         [this, name](rt::Event&) { log.push_back("-" + name); });
    return object;
  }
};

TEST_F(StageTree, JoiningAndLeavingTheStageTellsTheSubtreeParentsFirst) {
  auto screen = named("screen");
  auto panel = screen->add_child(named("panel"));
  panel->add_child(named("button"));
  screen->add_child(named("logo"));
  EXPECT_TRUE(log.empty()) << "nothing is on the stage yet";

  stage->add_child(screen);
  // The walk is depth first: panel's own child comes before its sibling logo.
  EXPECT_EQ(log, (std::vector<std::string>{"+screen", "+panel", "+button", "+logo"}));
  EXPECT_EQ(panel->stage(), stage.get());

  log.clear();
  stage->remove_child(*screen);
  EXPECT_EQ(log, (std::vector<std::string>{"-screen", "-panel", "-button", "-logo"}));
  EXPECT_EQ(panel->stage(), nullptr);
}

TEST_F(StageTree, RemovedFromStageArrivesWhileStillOnIt) {
  auto screen = stage->add_child(named("screen"));
  rt::Stage* seen = nullptr;
  // The stage is read inside the listener, since the event is sent before the object is detached;
  // afterwards stage() gives null.
  screen->add_listener(rt::event_type::removed_from_stage, [&](rt::Event&) { seen = screen->stage(); });
  screen->remove_from_parent();
  EXPECT_EQ(seen, stage.get());
}

TEST_F(StageTree, ScreenTearingDownItsChildrenOnRemovalTellsEachOnce) {
  auto screen = stage->add_child(named("screen"));
  screen->add_child(named("a"));
  screen->add_child(named("b"));
  // Registered after the logging listener, so "-screen" is written first. The children then leave
  // through remove_children, and the walk already under way must not tell them again.
  screen->add_listener(rt::event_type::removed_from_stage, [&](rt::Event&) { screen->remove_children(); });
  log.clear();
  screen->remove_from_parent();
  EXPECT_EQ(log, (std::vector<std::string>{"-screen", "-a", "-b"}));
  EXPECT_EQ(screen->num_children(), 0u);
}

TEST_F(StageTree, PanelClosingItsScreenAsItIsRemovedLeavesTheScreenWhole) {
  // Only the stage holds the screen; the code that removes the panel (a timer, a tween's end) holds neither.
  for (bool all_children : {false, true}) {
    auto screen = stage->add_child(named("screen"));
    auto panel = screen->add_child(named("panel"));
    screen->add_child(named("logo"));
    rt::Container* closing = screen.get();
    // The stage drops the last owner of the screen while the screen's own remove call is still
    // running, so that call has to keep the screen alive until it returns.
    panel->add_listener(rt::event_type::removed_from_stage, [&](rt::Event&) { stage->remove_child(*closing); });
    screen.reset();
    log.clear();
    if (all_children) {
      closing->remove_children();
    } else {
      EXPECT_EQ(closing->remove_child(*panel), panel);
    }
    // The panel has already been told when the screen leaves, so it appears once, ahead of the
    // screen and its remaining child.
    EXPECT_EQ(log, (std::vector<std::string>{"-panel", "-screen", "-logo"})) << all_children;
    EXPECT_EQ(panel->parent(), nullptr);
  }
}

TEST_F(StageTree, ScreenBuildingItselfWhenAddedDoesNotHearItsNewChildrenTwice) {
  auto screen = named("screen");
  // The new child joins a screen that is already on the stage and hears the event from its own
  // add_child; the walk that is telling the screen's subtree must then pass it over.
  screen->add_listener(rt::event_type::added_to_stage, [&](rt::Event&) { screen->add_child(named("built")); });
  stage->add_child(screen);
  EXPECT_EQ(log, (std::vector<std::string>{"+screen", "+built"}));
}

TEST_F(StageTree, EnterFrameReachesEachListenerOnTheStageOncePerFrame) {
  auto on = stage->add_child(std::make_shared<rt::Container>());
  auto off = std::make_shared<rt::Container>();
  int on_frames = 0, off_frames = 0;
  on->add_listener(rt::event_type::enter_frame, [&](rt::Event&) { ++on_frames; });
  off->add_listener(rt::event_type::enter_frame, [&](rt::Event&) { ++off_frames; });
  // The small extra time keeps rounding from leaving the clock just short of the tenth frame.
  loop.advance(10 * loop.frame_interval() + 1e-9);
  EXPECT_EQ(on_frames, 10);
  EXPECT_EQ(off_frames, 0);
}

TEST_F(StageTree, ContainerOperationsKeepOrderAndRefuseLoops) {
  auto a = stage->add_child(named("a"));
  auto b = stage->add_child(named("b"));
  // Inserting at 0 gives the order c, a, b; bringing c to the top makes it a, b, c, which the
  // later index checks build on.
  auto c = stage->add_child_at(named("c"), 0);
  EXPECT_EQ(*stage->index_of(*c), 0u);
  EXPECT_TRUE(stage->bring_to_top(*c));
  EXPECT_EQ(stage->child_at(2), c);
  EXPECT_EQ(stage->add_child(stage), nullptr);
  auto inner = a->add_child(named("inner"));
  EXPECT_EQ(inner->add_child(a), nullptr) << "an ancestor cannot become a child";

  b->add_child(inner);
  EXPECT_EQ(a->num_children(), 0u) << "adding takes the child off its old parent";
  EXPECT_EQ(stage->find_by_name("inner"), inner);
  EXPECT_EQ(stage->find_by_path("b.inner"), inner);
  EXPECT_EQ(stage->find_by_path("b/inner"), inner);
  EXPECT_EQ(stage->find_by_path("a.inner"), nullptr);
  EXPECT_EQ(stage->get_child_by_name("inner"), nullptr) << "only direct children";

  // The start lies past the end, so the range is empty. With a start alone, as in the next call,
  // everything from that index on goes, leaving a.
  stage->remove_children(2, 1);
  EXPECT_EQ(stage->num_children(), 3u) << "an empty range removes nothing";
  stage->remove_children(1);
  EXPECT_EQ(stage->children(), (rt::Container::Children{a}));
}

TEST_F(StageTree, ChildOutlivingItsStageForgetsIt) {
  auto child = std::make_shared<rt::Container>();
  stage->add_child(child);
  // The test still holds the child when the stage goes, so the child's links to its stage and
  // parent must be cleared, not left dangling.
  stage.reset();
  EXPECT_EQ(child->stage(), nullptr);
  EXPECT_EQ(child->parent(), nullptr);
}

}  // namespace
