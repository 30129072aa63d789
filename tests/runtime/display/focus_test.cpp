/*
 * Checks which object receives typed text and keys, and when the on-screen keyboard comes and
 * goes. A press on the stage or set_focus picks the focused object; text_input and key_down then
 * deliver to it. The fixture puts one Field on the stage and logs the focus and keyboard events
 * heard there, so a test can compare their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/key_event.h"
#include "scene.h"

namespace {

// The least a text input needs: takes focus and the on-screen keyboard, collects what it is given.
class Field : public rt::DisplayObject {
 public:
  std::string text;
  std::vector<rt::Key> keys;

  // The tap points in the tests depend on this size: (10, 10) falls inside, (200, 200) outside.
  rt::Rect local_bounds() const override { return {0, 0, 100, 30}; }
  bool accepts_focus() const override { return true; }
  bool wants_soft_keyboard() const override { return true; }
  void on_text_input(std::string_view typed) override { text += typed; }
  void on_key(const rt::KeyEvent& key) override { keys.push_back(key.key()); }
};

struct Focus : ::testing::Test, scene::StageOnManualClock {
  // The stage comes from a base class, which C++ constructs before this member, so it is ready to
  // take the child.
  std::shared_ptr<Field> field = stage->add_child(std::make_shared<Field>());
  std::vector<std::string> log;

  void SetUp() override {
    for (auto type : {rt::event_type::focus_in, rt::event_type::focus_out, rt::event_type::keyboard_shown,
                      rt::event_type::keyboard_hidden}) {
      stage->add_listener(type, [this](rt::Event& event) { log.push_back(event.type()); });
    }
  }
};

TEST_F(Focus, TapGivesFocusAndTapElsewhereTakesItAway) {
  stage->pointer_down(10, 10);
  EXPECT_EQ(stage->focus(), field);
  EXPECT_TRUE(stage->soft_keyboard_shown());
  // The keyboard fills the bottom 120 units of the 400 x 300 stage, hence y = 300 - 120 = 180.
  EXPECT_EQ(stage->soft_keyboard_rect(), (rt::Rect{0, 180, 400, 120}));
  stage->pointer_down(200, 200);
  EXPECT_EQ(stage->focus(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"focusIn", "keyboardShown", "focusOut", "keyboardHidden"}));
  EXPECT_TRUE(stage->soft_keyboard_rect().empty());
}

TEST_F(Focus, APressThatTheClosedGateRefusesStillMovesTheFocusSoTypingFollowsTheFinger) {
  auto second = stage->add_child(std::make_shared<Field>());
  second->set_y(100);
  int presses = 0;
  stage->add_listener(rt::event_type::pointer_down, [&](rt::Event&) { ++presses; });
  stage->pointer_down(10, 10);
  stage->set_input_enabled(false);
  // The second field spans y 100 to 130, so this press lands in it; the listener count stays at 1
  // although the focus moves.
  stage->pointer_down(10, 110);
  stage->text_input("typed");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(field->text, "");
  EXPECT_EQ(second->text, "typed");
  stage->pointer_down(200, 200);
  EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(Focus, TextAndKeysGoToTheFocusedObjectUnlessAListenerPreventsThem) {
  // Nothing has focus yet, so this text must vanish; otherwise the field would end up with
  // "lostab".
  stage->text_input("lost");
  stage->set_focus(field);
  stage->text_input("ab");
  stage->key_down(rt::Key::backspace);
  auto id = field->add_listener(rt::event_type::key_down, [](rt::Event& event) {
    if (event.as<rt::KeyEvent>()->key() == rt::Key::enter) event.prevent_default();
  });
  // The listener prevents the default for enter, so on_key is not reached and the backspace sent
  // earlier stays the one recorded key.
  stage->key_down(rt::Key::enter);
  field->remove_listener(id);
  EXPECT_EQ(field->text, "ab");
  EXPECT_EQ(field->keys, (std::vector<rt::Key>{rt::Key::backspace}));
}

TEST_F(Focus, ObjectLeavingTheStageLosesFocus) {
  stage->set_focus(field);
  field->remove_from_parent();
  EXPECT_EQ(stage->focus(), nullptr);
  stage->text_input("x");
  EXPECT_EQ(field->text, "");
}

}  // namespace
