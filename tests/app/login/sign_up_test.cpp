// The sign-up screen through the hub's command, against a school of nine classes: the school code, the
// class list and its scrolling, the details and each reply word.

#include "app/login_package/sign_up_main_class.h"
#include "runtime/display/stage.h"
#include "tests/app/login/login_fixture.h"

namespace {

using app::statics;

// SetUp leaves every test with the sign-up screen already made by the hub and held in `screen`.
// The helpers look parts up by name at each call, so no test holds on to a part while the panel
// moves from frame to frame.
class sign_up : public app_test::login_fixture {
 protected:
  void SetUp() override {
    login_fixture::SetUp();
    // Nine classes; the fourth has the second one's name.
    auto school = school_json();
    school["school"]["classes"] = nlohmann::json::array();
    for (int i = 1; i <= 9; ++i) {
      // The ids run from 81 to 89. The fourth class is named "C2" like the second, so only the id,
      // 84 against 82, can tell which of the two was chosen.
      school["school"]["classes"].push_back({{"id", std::to_string(80 + i)}, {"name", i == 4 ? "C2" : "C" + std::to_string(i)}});
    }
    write_text(folder_ / "school.json", school.dump());
    // The old server is let go before a new one is built from the same folder, which by now must
    // hold the rewritten school.json.
    server.reset();
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    // Port 0 lets the system pick a free port, so the address is passed on only after the start.
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    statics::set_app_webserver(base());
    start();
    loop->advance(4.1);
    hub->control_sign_up_function(statics::CREATE_STATIC);
    screen = hub->sign_up_var;
    ASSERT_TRUE(screen);
  }

  // Gives null when no part has this name or when the part is not a T. Helpers that dereference
  // the result count on the part being on the screen at that moment.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(screen->find_by_name(name));
  }

  void tap_part(const std::string& name) { tap(*part(name)); }

  int frame_of(const std::string& name) const { return part<rt::Clip>(name)->current_frame(); }

  // The text goes to the stage and not to a field, so the tap has to come first to give the field
  // the focus.
  void type_part(const std::string& name, const std::string& text) {
    tap_part(name);
    loop->advance(0.5);
    stage->text_input(text);
    loop->advance(0.5);
  }

  // An empty code types nothing and sends whatever the field shows, which is how the placeholder
  // gets sent.
  void send_code(const std::string& code) {
    if (!code.empty()) type_part("schoolcode_field_var", code);
    tap_and_wait_for("btn_submit_school_code", "bookSubmitSchoolCodeVer2.php");
  }

  // Reads the seven places from top to bottom. A missing cell gives "-", so the list keeps its
  // length and a failed comparison shows which place was absent.
  std::vector<std::string> shown_classes() const {
    std::vector<std::string> names;
    auto list = part<rt::Clip>("drop_downs_var");
    for (int i = 0; i < 7; ++i) {
      auto cell = list->get_child_as<rt::Container>("cell_" + std::to_string(i) + "_var");
      names.push_back(cell ? cell->get_child_as<rt::TextField>("school_var")->text() : "-");
    }
    return names;
  }

  // Presses the middle of the fourth of the seven places, so there is room to move both ways. A
  // negative distance drags upwards, towards later classes; 40 moves the list by one class.
  void swipe(double distance) {
    auto bounds = part("cell_3_var")->bounds_in(nullptr);
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    stage->pointer_down(x, y);
    stage->pointer_move(x, y + distance);
    stage->pointer_up(x, y + distance);
  }

  // Looks at the latest request to the script. The two bracketed texts keep "no request" apart
  // from "request without that field" when an expectation fails.
  std::string sent(const std::string& script, const std::string& field) const {
    auto requests = server->requests().to(script);
    if (requests.empty()) return "(nothing sent)";
    auto found = requests.back().fields.find(field);
    return found == requests.back().fields.end() ? "(no field)" : found->second;
  }

  // Shares ownership, so the screen can still be examined after the hub has dropped it.
  std::shared_ptr<app::sign_up_main_class> screen;
};

TEST_F(sign_up, TheCodeAsTypedOrItsPlaceholderIsSentAndARefusedCodeCanBeSentAgain) {
  EXPECT_TRUE(part("sign_up_button_var")->visible());
  EXPECT_FALSE(part("sign_up_panel_var")->visible());
  tap_part("sign_up_button_var");
  ASSERT_TRUE(part("sign_up_panel_var")->visible());
  EXPECT_FALSE(part("sign_up_button_var")->visible());
  EXPECT_EQ(part<rt::TextField>("schoolcode_field_var")->text(), "Enter School Code");

  send_code("");
  EXPECT_EQ(sent("bookSubmitSchoolCodeVer2.php", "schoolcode"), "Enter School Code");
  EXPECT_EQ(frame_of("sign_up_panel_var"), 2);
  EXPECT_EQ(frame_of("dropbox_var"), 1);
  EXPECT_FALSE(part("btn_drop_var")->visible());
  EXPECT_TRUE(part("btn_submit_school_code")->visible());

  // Clears what the refused try left in the field, so the second code starts from no text.
  part<rt::TextField>("schoolcode_field_var")->set_text("");
  send_code("TEST7");
  EXPECT_EQ(frame_of("dropbox_var"), 3);
  EXPECT_EQ(part("dropbox_var")->tween_get("x"), part("schoolcode_bg_var")->tween_get("x"));
  // Nine classes still give the frame for seven places; the other two are reached by scrolling.
  EXPECT_EQ(part<rt::Clip>("drop_downs_var")->current_frame_label(), "7_frame");
  EXPECT_EQ(shown_classes(), (std::vector<std::string>{"C1", "C2", "C3", "C2", "C5", "C6", "C7"}));
  EXPECT_EQ(screen->school_id_var, "7");

  tap_part("btn_back_var");
  EXPECT_TRUE(part("sign_up_button_var")->visible());
  EXPECT_FALSE(part("sign_up_panel_var")->visible());
}

TEST_F(sign_up, NineClassesScrollInAWindowOfSevenAndTheTappedPlaceChoosesTheClass) {
  tap_part("sign_up_button_var");
  send_code("TEST7");
  tap_part("btn_drop_var");
  ASSERT_TRUE(part("drop_downs_var")->visible());
  // Nine classes in seven places leave two steps of scrolling, so two swipes reach the end, and
  // the third one below must change nothing.
  swipe(-40);
  swipe(-40);
  EXPECT_EQ(shown_classes(), (std::vector<std::string>{"C3", "C2", "C5", "C6", "C7", "C8", "C9"}));
  swipe(-40);
  EXPECT_EQ(shown_classes()[0], "C3");
  swipe(40);
  EXPECT_EQ(shown_classes(), (std::vector<std::string>{"C2", "C3", "C2", "C5", "C6", "C7", "C8"}));
  EXPECT_TRUE(part("drop_downs_var")->visible()) << "a swipe chooses nothing";

  // After one step back the window starts at the second class, so place 2 is index 1 + 2 = 3, the
  // fourth class, with id 80 + 4 = 84. A choice by name would have found 82.
  tap_part("cell_2_var");  // the second "C2", class 84
  EXPECT_EQ(screen->class_id_var, "84");
  EXPECT_FALSE(part("drop_downs_var")->visible());
  EXPECT_EQ(frame_of("sign_up_panel_var"), 3);
  EXPECT_EQ(part("dropbox_var")->tween_get("x"), part("schoolcode_bg_var")->tween_get("x"));
}

TEST_F(sign_up, PlaceholdersAreNeverSentAndEachReplyWordShowsItsFrame) {
  tap_part("sign_up_button_var");
  send_code("TEST7");
  tap_part("btn_drop_var");
  tap_part("cell_0_var");
  ASSERT_EQ(frame_of("sign_up_panel_var"), 3);
  EXPECT_EQ(part<rt::TextField>("name_field_var")->text(), "Enter Your Name");
  EXPECT_FALSE(part("error_message_var")->visible());
  // Both fields still show their placeholders, which count as not filled in: the message appears
  // and no request leaves.
  tap_part("btn_comfirm_details_var");
  EXPECT_EQ(frame_of("error_message_var"), 1);
  EXPECT_TRUE(part("error_message_var")->visible());
  EXPECT_TRUE(server->requests().to("bookSignUpAsTalvorVer2.php").empty());

  struct reply_case {
    std::string word;
    int frame;
  };
  // The words go straight to the reply handler, with no request. The message already stands on
  // frame 1, so starting with frame 3 makes the later return to 1 a real change. The confirm
  // button has to be there after each word for another try.
  for (const auto& [word, frame] : std::vector<reply_case>{{"EMAIL_EXISTS", 3}, {"INVALIDDATA", 1}, {"EMAILERROR", 1}, {"", 2}}) {
    SCOPED_TRACE(word);
    screen->process_application_function(word);
    EXPECT_EQ(frame_of("error_message_var"), frame);
    EXPECT_TRUE(part("btn_comfirm_details_var")->visible());
  }

  type_part("name_field_var", "Leo");
  type_part("email_field_var", "leo@test.example");
  tap_and_wait_for("btn_comfirm_details_var", "bookSignUpAsTalvorVer2.php");
  EXPECT_EQ(sent("bookSignUpAsTalvorVer2.php", "classID"), "81");
  EXPECT_EQ(sent("bookSignUpAsTalvorVer2.php", "schoolID"), "7");
  // The school code was typed on an earlier frame of the panel and must still be known when the
  // details are sent.
  EXPECT_EQ(sent("bookSignUpAsTalvorVer2.php", "schoolcode"), "TEST7");
  EXPECT_EQ(frame_of("sign_up_panel_var"), 4);
}

TEST_F(sign_up, TheHubsCommandMakesOneScreenLayersItAndRemovesIt) {
  hub->control_sign_up_function(statics::CREATE_STATIC);
  EXPECT_EQ(hub->sign_up_var, screen);
  hub->control_login_function(statics::REMOVE_STATIC);
  // Layering puts the screen on top, which means last among the hub's children.
  hub->control_sign_up_function(statics::LAYER_STATIC);
  EXPECT_EQ(hub->children().back(), screen);
  hub->control_sign_up_function("itemother");
  hub->control_sign_up_function(statics::REMOVE_STATIC);
  EXPECT_FALSE(hub->sign_up_var);
  // The hub's own pointer is gone, but `screen` keeps the object alive, so its detachment and the
  // removal of its children can be checked.
  EXPECT_FALSE(screen->parent());
  EXPECT_EQ(screen->num_children(), 0u);
}

}  // namespace
