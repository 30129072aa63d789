// The login panel and the switch-user panel as a child meets them with the on-screen keyboard: the lift
// keeps each panel's title on the screen, nothing beneath the switch-user panel shows or takes a tap, a tap
// that the slide's closed gate drops still puts the typing where the finger went, and the wrong-password
// note leaves the Switch button whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "runtime/display/clip.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/first_demo_book.h"

namespace {

std::shared_ptr<rt::TextField> text_field(e2e::app_driver& driver, const std::string& path) {
  return std::dynamic_pointer_cast<rt::TextField>(driver.find(path));
}

// The field that reads `text`, anywhere on the stage.
std::shared_ptr<rt::TextField> field_reading(const rt::DisplayObject& object, const std::string& text) {
  if (auto* field = dynamic_cast<const rt::TextField*>(&object); field && field->text() == text) {
    return std::static_pointer_cast<rt::TextField>(
        std::const_pointer_cast<rt::DisplayObject>(object.shared_from_this()));
  }
  if (const auto* container = dynamic_cast<const rt::Container*>(&object)) {
    for (const auto& child : container->children()) {
      if (auto found = field_reading(*child, text)) return found;
    }
  }
  return nullptr;
}

bool on_screen(const rt::DisplayObject& object) {
  const rt::Rect box = object.bounds_in(nullptr);
  return box.y >= 0 && box.y + box.height <= app::main::stage_fullScreenHeight;
}

class keyboard_panel : public e2e::first_demo_book_test {
 protected:
  // Signs the demo pupil in and opens the switch-user panel from the scores side menu.
  static void open_switch_user(e2e::app_driver& driver) {
    sign_in_to_bookshelf(driver);
    if (HasFatalFailure()) return;
    driver.tap("score_var");
    driver.wait(1);
    driver.tap("btn_switchuser");
    ASSERT_TRUE(driver.until("switch_user_board_var.username_field"));
    driver.wait(1);
  }

  // A tap on the field, and time for the view to slide for the keyboard.
  static void give_keyboard_to(e2e::app_driver& driver, const std::string& field) {
    driver.tap(field);
    driver.wait(0.6);
    ASSERT_TRUE(driver.stage().soft_keyboard_shown()) << field;
  }
};

struct lifted_panel {
  const char* title;
  std::vector<const char*> fields;
  bool signed_in;
  app::screen_size screen;
};

class keyboard_lift : public keyboard_panel, public ::testing::WithParamInterface<lifted_panel> {};

TEST_P(keyboard_lift, EachFieldThatTakesTheKeyboardLiftsThePanelNoFurtherThanItsTitleAndStaysOnTheScreen) {
  settings.screen = GetParam().screen;
  e2e::app_driver driver(settings);
  if (GetParam().signed_in) {
    open_switch_user(driver);
  } else {
    ASSERT_TRUE(driver.until("login_panel_var.username_field_var"));
    driver.wait(4.1);
  }
  if (HasFatalFailure()) return;
  auto title = field_reading(driver.stage(), GetParam().title);
  ASSERT_TRUE(title);
  for (const char* name : GetParam().fields) {
    give_keyboard_to(driver, name);
    EXPECT_TRUE(on_screen(*title)) << name << ": the title stands at " << title->bounds_in(nullptr).y;
    EXPECT_TRUE(on_screen(*driver.find(name)))
        << name << " stands at " << driver.find(name)->bounds_in(nullptr).y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    panels, keyboard_lift,
    ::testing::Values(
        lifted_panel{"Sign in", {"username_field_var", "password_field_var"}, false, {1280, 800}},
        lifted_panel{"Sign in", {"username_field_var", "password_field_var"}, false, {1024, 768}},
        lifted_panel{"Switch user", {"username_field", "password_field"}, true, {1280, 800}},
        lifted_panel{"Switch user", {"username_field", "password_field"}, true, {1024, 768}}),
    [](const auto& info) {
      return std::string(info.param.signed_in ? "switch_user_" : "login_") +
             std::to_string(info.param.screen.width);
    });

TEST_F(keyboard_panel, BeneathTheLiftedSwitchUserPanelTheBookshelfIsDimmedEverywhereAndTakesNoTap) {
  // A screen on which the board stands clear of the top, so that it lifts.
  settings.screen = {1024, 768};
  e2e::app_driver driver(settings);
  open_switch_user(driver);
  if (HasFatalFailure()) return;
  give_keyboard_to(driver, "username_field");
  ASSERT_LT(app::main::instance->y(), 0);
  // The cover lets a third of the light through: nothing beside the board (and its stroke's soft edge) is
  // brighter than that.
  rt::Rect board = driver.find("switch_user_board_var")->bounds_in(nullptr);
  board = {board.x - 3, board.y - 3, board.width + 6, board.height + 6};
  const int width = int(app::main::stage_fullScreenWidth), height = int(app::main::stage_fullScreenHeight);
  int bright = 0;
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; x += 2) {
      if (board.contains({double(x), double(y)})) continue;
      const rt::PixelColor at = driver.pixel(x, y);
      if (at.r > 100 || at.g > 100 || at.b > 100) ++bright;
    }
  }
  EXPECT_EQ(bright, 0) << "undimmed pixels beside the board";
  // Where the books of the shelf lie beneath, low on the screen.
  for (double y = height - 120; y < height; y += 20) {
    for (double x = 20; x < width; x += 120) driver.tap_at(x, y);
  }
  driver.wait(1);
  EXPECT_FALSE(driver.find("p_box_var.panel_var")) << "a book beneath the panel took a tap";
  EXPECT_TRUE(driver.find("switch_user_board_var"));
}

TEST_F(keyboard_panel, ATapThatTheLoginSlideDropsStillMovesTheTypingToThePasswordFieldWhichHidesIt) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(driver.until("login_panel_var.username_field_var"));
  driver.wait(4.1);
  driver.tap("username_field_var");
  driver.type("pupil1");
  ASSERT_FALSE(driver.stage().input_enabled()) << "the keyboard's slide holds the gate";
  driver.tap("password_field_var");
  driver.type("reading");
  driver.wait(0.6);
  auto user = text_field(driver, "username_field_var");
  auto password = text_field(driver, "password_field_var");
  ASSERT_TRUE(user && password);
  EXPECT_EQ(user->text(), "pupil1");
  EXPECT_EQ(password->text(), "reading");
  EXPECT_TRUE(password->display_as_password());
  EXPECT_TRUE(password->has_focus());
  driver.tap("btn_login_var");
  EXPECT_TRUE(driver.until("container_var.menu_0_class", 15));
}

TEST_F(keyboard_panel, TheSwitchUserPanelsWrongPasswordNoteLeavesItsSwitchButtonWholeAndBothOnTheBoard) {
  e2e::app_driver driver(settings);
  open_switch_user(driver);
  if (HasFatalFailure()) return;
  give_keyboard_to(driver, "username_field");
  driver.type("pupil2");
  give_keyboard_to(driver, "password_field");
  driver.type("wrong");
  driver.tap("btn_comfirm");
  ASSERT_TRUE(driver.until("switch_user_board_var.error_message_var", 15));
  driver.wait(1);
  auto note = std::dynamic_pointer_cast<rt::Clip>(driver.find("switch_user_board_var.error_message_var"));
  auto button = driver.find("switch_user_board_var.btn_comfirm");
  ASSERT_TRUE(note && button);
  EXPECT_EQ(note->current_frame_label(), "frame_invalid");
  const rt::Rect board = driver.find("switch_user_board_var")->bounds_in(nullptr);
  const rt::Rect note_box = note->bounds_in(nullptr), button_box = button->bounds_in(nullptr);
  EXPECT_FALSE(note_box.intersects(button_box));
  for (const rt::Rect& box : {note_box, button_box}) {
    EXPECT_TRUE(board.intersected(box) == box);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.y + box.height, app::main::stage_fullScreenHeight);
  }
}

}  // namespace
