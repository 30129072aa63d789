/*
 * Raises the hub's error note with different types and checks the frame it shows, its code text
 * and what a tap on OK leaves behind. The fixture stores a pupil's account before the start, so
 * the hub reaches its container without a sign-in. A connection note also depends on whether the
 * server's root answers, so those tests choose the root's mode first and settle the transfers
 * before they read the note.
 */
#include <gtest/gtest.h>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/progress_overlay.h"
#include "runtime/display/text_field.h"
#include "tests/app/hub/hub_fixture.h"

namespace {

using app::statics;
using Mode = school::ServerSwitches::RootMode;

class error_note : public app_test::hub_fixture {
 protected:
  void SetUp() override {
    hub_fixture::SetUp();
    // The account has to be on disk before start(), because the app looks for it while starting.
    store_account();
    start();
    // start() waits only for the network object or a shown note, so the container may still be on
    // its way when it returns.
    ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
    note = hub->error_var;
  }

  std::string frame() const {
    return note->error_messages_var->get_child_as<rt::Clip>("message_text_var")->current_frame_label();
  }

  // The marker text keeps a missing field apart from a field that is present but holds no code.
  std::string code() const {
    auto field = note->error_messages_var->find_by_name("error_id_var");
    auto text = std::dynamic_pointer_cast<rt::TextField>(field);
    return text ? text->text() : "(no code field)";
  }

  std::shared_ptr<rt::DisplayObject> ok() const { return note->error_messages_var->get_child_by_name("btn_ok"); }

  std::shared_ptr<app::error_container_class> note;
};

TEST_F(error_note, EachTypeShowsItsFrameAndItsOkDoesWhatTheTypeSays) {
  // Names the state expected after the tap on OK. With no_ok the button is hidden, and a tap on
  // the note itself must leave it up.
  enum class after { rebuilt_container, nothing, progress_stopped, rebuilt_book_hub, logged_out, no_ok };
  const std::vector<std::pair<int, after>> cases{
      {1, after::nothing},       {3, after::no_ok},
      {4, after::rebuilt_container},  {5, after::nothing},
      {6, after::rebuilt_container},  {7, after::progress_stopped},
      {8, after::rebuilt_container},  {9, after::rebuilt_book_hub},
      {11, after::rebuilt_container}, {12, after::rebuilt_book_hub},
      {13, after::logged_out}};
  auto loading = std::dynamic_pointer_cast<app::progress_overlay>(stage->find_by_name("loading_var"));
  for (const auto& [type, expected] : cases) {
    SCOPED_TRACE(type);
    if (!hub->container_var) hub->init_container_function();
    // An open book hub is what tells the two rebuilds apart: a new container has none, while a
    // rebuilt book hub is a different object in the same container.
    hub->container_var->init_menu_1_function();
    auto container = hub->container_var;
    auto book_hub = container->menu_1_var;
    const std::string account = stored("xml/user_data.xml");
    hub->show_progress_function(statics::PROGRESS_TYPE_LOAD);
    hub->update_error_function(type);
    EXPECT_EQ(frame(), "frame_error_" + std::to_string(type));
    EXPECT_EQ(hub->children().back(), note);
    // Showing progress closed the stage's input, so the note has to open it again or its OK could
    // not be tapped.
    EXPECT_TRUE(stage->input_enabled());
    if (expected == after::no_ok) {
      EXPECT_FALSE(ok()->visible());
      tap(*note);
      EXPECT_TRUE(note->shown());
      // The note of type 3 is still up when the next case raises type 4 over it.
      continue;
    }
    ASSERT_TRUE(ok()->visible());
    // Puts the overlay up again after the note, so its visibility later shows whether OK stopped
    // the progress or left it alone.
    loading->show_fill_function();
    tap(*ok());
    EXPECT_FALSE(note->shown());
    // A logout counts as a change too, because the hub's container pointer is then null.
    EXPECT_EQ(hub->container_var != container, expected == after::rebuilt_container || expected == after::logged_out);
    // A stopped overlay fades before it hides, and 0.6 seconds is enough for the fade to end.
    loop->advance(0.6);
    // The screens that a rebuild makes may stop the overlays themselves.
    if (expected == after::nothing || expected == after::progress_stopped) {
      EXPECT_EQ(loading->visible(), expected == after::nothing);
    }
    if (expected == after::rebuilt_container) {
      EXPECT_FALSE(hub->container_var->menu_1_var);
    }
    if (expected == after::rebuilt_book_hub) {
      ASSERT_TRUE(container->menu_1_var);
      EXPECT_NE(container->menu_1_var, book_hub);
    }
    if (expected == after::logged_out) {
      EXPECT_FALSE(hub->container_var);
      EXPECT_TRUE(hub->login_var);
      // This logout ends the session but leaves the pupil's stored account and book list on disk.
      EXPECT_EQ(stored("xml/user_data.xml"), account);
      EXPECT_FALSE(stored("xml/user_borrowed.xml").empty());
    }
    loading->hide_fill_function();
  }
}

TEST_F(error_note, TheConnectionNoteBecomesTheStreamNoteWhenTheRootAnswers) {
  auto container = hub->container_var;
  hub->update_error_function(statics::ERROR_TYPE_CONNECTION, "", 28);
  EXPECT_EQ(frame(), "frame_error_0");
  EXPECT_EQ(code(), "28");
  ASSERT_TRUE(settle());
  EXPECT_EQ(note->error_type_var, statics::ERROR_TYPE_STREAM);
  EXPECT_EQ(frame(), "frame_error_11");
  // The change from type 0 to type 11 keeps the code given with the first note.
  EXPECT_EQ(code(), "28");
  tap(*ok());
  EXPECT_NE(hub->container_var, container);
}

TEST_F(error_note, TheConnectionNoteStaysWhenTheRootDoesNotAnswerAndALateAnswerConcernsOnlyItsOwnNote) {
  server->switches().set_root_mode(Mode::empty);
  hub->update_error_function(statics::ERROR_TYPE_CONNECTION);
  ASSERT_TRUE(settle());
  EXPECT_EQ(frame(), "frame_error_0");
  EXPECT_EQ(code(), "");

  server->switches().set_root_mode(Mode::answer);
  hub->update_error_function(statics::ERROR_TYPE_CONNECTION);
  // Raised before the root's answer has been handled. That answer belongs to the replaced
  // connection note and must not turn type 9 into type 11.
  hub->update_error_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, "", 404);
  ASSERT_TRUE(settle());
  EXPECT_EQ(note->error_type_var, statics::ERROR_TYPE_QUIZ_DOWNLOAD);
  EXPECT_EQ(frame(), "frame_error_9");
  EXPECT_EQ(code(), "404");
}

TEST_F(error_note, WithNoAccountLoadedTheConnectionNotesOkOnlyHides) {
  hub->logout_user_function(true);
  hub->user_data_xml_var = nullptr;
  hub->user_data_obj_var.clear();
  // stored() gives an empty text for a missing file as well as for an empty one, so either passes.
  EXPECT_FALSE(stored("xml/user_data.xml").size());
  server->switches().set_root_mode(Mode::empty);
  hub->update_error_function(statics::ERROR_TYPE_CONNECTION);
  ASSERT_TRUE(settle());
  tap(*ok());
  EXPECT_FALSE(note->shown());
  EXPECT_FALSE(hub->container_var);
  EXPECT_TRUE(hub->login_var);
}

}  // namespace
