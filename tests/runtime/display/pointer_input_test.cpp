/*
 * Checks which object a press or tap reaches, and when no event comes at all. The fixture's
 * buttons write their name into a shared list when clicked, and tapped_at sends a down and an up
 * at one point and reports the first name heard. Visibility, masks, mouse flags, the input gate
 * and the drawn shape are varied between taps. Coordinates given to the stage are stage units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/pointer_event.h"
#include "scene.h"

namespace {

struct PointerInput : ::testing::Test, scene::StageOnManualClock {
  std::vector<std::string> clicks;

  std::shared_ptr<rt::Container> add_button(const std::string& name, double x, double y, double size) {
    auto made = stage->add_child(scene::button(name, x, y, size, size));
    made->add_listener(rt::event_type::click, [this, name](rt::Event&) { clicks.push_back(name); });
    return made;
  }

  // Clears the list first, so the answer belongs to this tap alone; an empty string means nobody
  // was clicked. When a click bubbles through several listeners, the innermost name wins.
  std::string tapped_at(double x, double y) {
    clicks.clear();
    stage->pointer_down(x, y);
    stage->pointer_up(x, y);
    return clicks.empty() ? "" : clicks.front();
  }
};

TEST_F(PointerInput, TapReachesTheTopmostObjectThatTakesInput) {
  add_button("under", 0, 0, 100);
  // Covers 50 to 150 on both axes and is added later, so it lies on top: (75, 75) is in both
  // buttons, (25, 25) just in the lower one.
  auto over = add_button("over", 50, 50, 100);
  EXPECT_EQ(tapped_at(75, 75), "over");
  EXPECT_EQ(tapped_at(25, 25), "under");

  over->set_alpha(0);
  EXPECT_EQ(tapped_at(75, 75), "over") << "an object at alpha 0 still takes taps";
  over->set_visible(false);
  EXPECT_EQ(tapped_at(75, 75), "under") << "an invisible object takes none";
  // Visibility is restored before the mouse flag is cleared, so the next miss can come from that
  // flag alone.
  over->set_visible(true);
  over->set_mouse_enabled(false);
  EXPECT_EQ(tapped_at(75, 75), "under") << "mouse_enabled false lets the tap through";
}

TEST_F(PointerInput, InsideAnInvisibleAncestorNothingIsHit) {
  add_button("under", 0, 0, 100);
  auto group = stage->add_child(std::make_shared<rt::Container>());
  auto inner = group->add_child(scene::button("inner", 0, 0, 100, 100));
  inner->add_listener(rt::event_type::click, [this](rt::Event&) { clicks.push_back("inner"); });
  EXPECT_EQ(tapped_at(50, 50), "inner");
  group->set_visible(false);
  EXPECT_EQ(tapped_at(50, 50), "under");
}

TEST_F(PointerInput, MaskedPartsTakeNoTapsAndTheMaskItselfNone) {
  add_button("under", 0, 0, 200);
  auto picture = add_button("picture", 0, 0, 200);
  // Added after the picture, the mask lies above it at (25, 25) and would swallow the tap if masks
  // took input.
  auto mask = stage->add_child(scene::rectangle(0, 0, 50, 50));
  picture->set_mask(mask);
  EXPECT_EQ(tapped_at(25, 25), "picture");
  EXPECT_EQ(tapped_at(150, 150), "under") << "outside the mask the picture is not there";
}

TEST_F(PointerInput, ContainerWithoutMouseChildrenIsTheTarget) {
  auto panel = add_button("panel", 0, 0, 200);
  auto inner = panel->add_child(scene::button("inner", 10, 10, 50, 50));
  rt::DisplayObject* target = nullptr;
  stage->add_listener(rt::event_type::pointer_down, [&](rt::Event& event) { target = event.target_as<rt::DisplayObject>(); });

  stage->pointer_down(20, 20);
  // The rectangle drawn inside "inner" is what lies under the pointer, yet the container holding
  // it is reported as the target.
  EXPECT_EQ(target, inner.get());
  panel->set_mouse_children(false);
  stage->pointer_down(20, 20);
  EXPECT_EQ(target, panel.get());
  panel->set_mouse_enabled(false);
  stage->pointer_down(20, 20);
  EXPECT_EQ(target, stage.get()) << "neither the panel nor its children take input: the stage does";
}

TEST_F(PointerInput, ClosedGateRefusesEveryPointerEvent) {
  add_button("button", 0, 0, 100);
  int events = 0;
  for (auto type : {rt::event_type::pointer_down, rt::event_type::pointer_up, rt::event_type::pointer_move}) {
    stage->add_listener(type, [&](rt::Event&) { ++events; });
  }
  stage->set_input_enabled(false);
  EXPECT_EQ(tapped_at(50, 50), "");
  stage->pointer_move(60, 60);
  EXPECT_EQ(events, 0);

  stage->set_input_enabled(true);
  EXPECT_EQ(tapped_at(50, 50), "button");
}

TEST_F(PointerInput, PressAcrossAClosingGateMakesNoClick) {
  add_button("button", 0, 0, 100);
  stage->pointer_down(50, 50);
  stage->set_input_enabled(false);
  stage->set_input_enabled(true);
  // The gate is open again when the release arrives, so the missing click shows that closing the
  // gate made the stage forget the press.
  stage->pointer_up(50, 50);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerInput, ClickNeedsDownAndUpOnTheSameObject) {
  add_button("left", 0, 0, 100);
  add_button("right", 200, 0, 100);
  stage->pointer_down(50, 50);
  stage->pointer_up(250, 50);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerInput, EventsCarryStageAndLocalPoints) {
  auto button = add_button("button", 0, 0, 100);
  button->set_position(100, 50);
  button->set_scale(2);
  rt::Point stage_point, local_point;
  button->add_listener(rt::event_type::pointer_down, [&](rt::Event& event) {
    auto* pointer = event.as<rt::PointerEvent>();
    stage_point = pointer->stage_point();
    local_point = pointer->local_point();
  });
  // Taking off the button's position leaves (40, 40), and its scale of 2 turns that into the local
  // point (20, 20).
  stage->pointer_down(140, 90);
  EXPECT_EQ(stage_point, (rt::Point{140, 90}));
  EXPECT_EQ(local_point, (rt::Point{20, 20}));
}

TEST_F(PointerInput, ShapesAreHitOnTheirFillOnly) {
  auto ring = std::make_shared<rt::Shape>();
  ring->begin_fill(0xff0000);
  ring->draw_circle(100, 100, 50);
  // A second circle within the same fill cuts out the first instead of painting over it.
  ring->draw_circle(100, 100, 20);  // the hole
  auto holder = stage->add_child(std::make_shared<rt::Container>());
  holder->add_child(ring);
  // The listener sits on the container, which hears clicks on the shape it holds.
  holder->add_listener(rt::event_type::click, [this](rt::Event&) { clicks.push_back("ring"); });

  // This point is 40 from the centre, between the radii 20 and 50, so it lies on the ring.
  EXPECT_EQ(tapped_at(100, 60), "ring");
  EXPECT_EQ(tapped_at(100, 100), "") << "the hole";
  // About 64 from the centre, so past the radius of 50, but within the square from 50 to 150 that
  // bounds the ring.
  EXPECT_EQ(tapped_at(55, 55), "") << "inside the bounds, outside the circle";
  // With false the test asks about the bounds, with true about the filled area.
  EXPECT_TRUE(ring->hit_test_point(55, 55, false));
  EXPECT_FALSE(ring->hit_test_point(55, 55, true));
}

}  // namespace
