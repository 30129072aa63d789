// The switch-user panel against the school server: the document it sends, the own id, each failure word
// with the old account kept whole, and the new account stored in place of the old.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/login_package/switch_user_hidden_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/display/shape.h"
#include "runtime/fs/storage.h"
#include "tests/app/jobs/slow_storage.h"
#include "tests/app/login/full_storage.h"
#include "tests/app/login/login_fixture.h"

namespace {

using app::statics;
using nlohmann::json;
using Mode = school::ServerSwitches::RootMode;

// Each test starts with pupil1's account stored and the bookshelf container on show. The switch
// itself is watched from three sides: the requests the server recorded, the files in the storage
// and the records the hub holds in memory.
class switch_user : public app_test::login_fixture {
 protected:
  void SetUp() override {
    login_fixture::SetUp();
    // Stored before the start, so the hub comes up with the container instead of waiting for a
    // login.
    store_account();
    start();
    ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
    // The bookshelf fetches the school's logo; its end is what fades the splash.
    ASSERT_TRUE(loop->pump_until([this] { return requests_to("files/logo/logo.png") > 0; }));
    settle();
    loop->advance(4.1);
  }

  void TearDown() override {
    // The hook is set through a free function and outlives the test object, so it is cleared here
    // even when a test stops early at an ASSERT; otherwise it would act on the writes of later
    // tests.
    rt::fs::set_atomic_write_interruption(nullptr);
    login_fixture::TearDown();
  }

  // The container has to exist. An ASSERT in here ends only this helper, not the test that called
  // it.
  void open_panel() {
    hub->container_var->init_switch_user_function();
    ASSERT_TRUE(hub->container_var->switch_user_var);
  }

  void type_new_user(const std::string& new_id, const std::string& password) {
    type_into("username_field", new_id);
    type_into("password_field", password);
  }

  void ask_for(const std::string& new_id, const std::string& password) {
    type_new_user(new_id, password);
    tap_and_wait_for("btn_comfirm", "bookSwitchUserVer2.php");
  }

  // Parses the `data` field of the latest request. With nothing sent the result is a null value of
  // size 0, so a check of the size fails plainly.
  json sent_document() const {
    auto sent = server->requests().to("bookSwitchUserVer2.php");
    return sent.empty() ? json() : json::parse(sent.back().fields.find("data")->second);
  }

  // The path has to belong to the signed-in account, student 1001, because the switch sends the
  // scores of that user.
  void store_word_scores(const std::string& lists) const {
    auto path = app::SRGlobal::GetScoreXMLFileDir("student", "S", 1001);
    ASSERT_TRUE(rt::fs::write_text(path, "<user>" + lists + "</user>"));
  }

  std::string message() const { return message_frame("error_message_var"); }

  // What must not change while a switch fails: the stored files and the records.
  struct account_snapshot {
    std::string user_data;
    std::string user_borrowed;
    std::string userid;
    std::size_t categories;
    // Defaulted, so a field added to the snapshot is compared without further work.
    bool operator==(const account_snapshot&) const = default;
  };
  // Takes the two files from the storage but the id and the categories from the hub's memory, so a
  // failed switch that altered just one of the two sides is noticed.
  account_snapshot snapshot() const {
    return {stored("xml/user_data.xml"), stored("xml/user_borrowed.xml"),
            hub->user_data_obj_var.text(statics::LOCAL_USERID_STATIC), hub->cat_data_array_var.size()};
  }
};

TEST_F(switch_user, TheDocumentCarriesTheNewUserThePreviousUserAndItsWordScoresOfLevelsZeroToSixInOrder) {
  // The lists are out of order on purpose: level 3 stands before level 0. Level 7 is past the last
  // level sent, the sentence score is of another kind, and score 12 is no number. What must come
  // out is 11 with 80, 12 with 0 and 31 with 70, while 71 and 5 are left out.
  store_word_scores(R"(<wordList unitName="3_2"><wordScore scoreid="31">70</wordScore></wordList>)"
                    R"(<wordList unitName="0_1"><wordScore scoreid="11">80</wordScore>)"
                    R"(<wordScore scoreid="12">x</wordScore></wordList>)"
                    R"(<wordList unitName="7_1"><wordScore scoreid="71">90</wordScore></wordList>)"
                    R"(<sentenceList unitName="0_1"><sentenceScore scoreid="5">60</sentenceScore></sentenceList>)");
  open_panel();
  EXPECT_EQ(field("current_user_field")->text(), "pupil1");
  ask_for("teacher1", "teaching");
  json sent = sent_document();
  ASSERT_EQ(sent.size(), 3u) << sent.dump();
  // The server's record shows "<hidden>" where the password was, so this check cannot tell which
  // one was sent. The wrong-password case further down shows that the typed one matters.
  EXPECT_EQ(sent[0], (json{{"newUserID", "teacher1"},
                           {"newUserPassword", "<hidden>"},
                           {"talvOrIndv", "talvor"},
                           {"appLevel", "primary"},
                           {"primaryWithStarter", true},
                           {"versionnumber", "1"},
                           {"prefix", "v2_"}}));
  EXPECT_EQ(sent[1], (json{{"userIdx", 1001}, {"userType", "student"}}));
  EXPECT_EQ(sent[2]["about"], "speechScores");
  // Level 0's scores before level 3's; each level gives its stored scores twice, as the score file does.
  std::vector<std::pair<long long, long long>> scores;
  // Month, day and time must come without leading zeros: "2024-3-5 9:5:3" matches, "2024-03-05
  // 09:05:03" does not.
  const std::regex unpadded(R"(\d{4}-[1-9]\d?-[1-9]\d? (0|[1-9]\d?):(0|[1-9]\d?):(0|[1-9]\d?))");
  for (const auto& entry : sent[2]["scores"]) {
    scores.emplace_back(entry["id"], entry["score"]);
    EXPECT_TRUE(std::regex_match(entry["datetime"].get<std::string>(), unpadded)) << entry["datetime"];
  }
  EXPECT_EQ(scores, (std::vector<std::pair<long long, long long>>{{11, 80}, {12, 0}, {11, 80}, {12, 0}, {31, 70}, {31, 70}}));
}

// The user type comes from the server's account document: bytes that are no UTF-8 are sent replaced, never
// thrown out of the loop.
TEST_F(switch_user, AUserTypeThatIsNoUtf8IsSentReplaced) {
  // The literal is cut in two because a hex escape takes in every hex digit that follows: the "e"
  // of "ent" would otherwise become part of the escape.
  hub->user_data_obj_var.set(statics::LOCAL_USERTYPE_STATIC, std::string("stud\xff" "ent"));
  open_panel();
  // nlohmann's dump throws on invalid UTF-8 unless told to replace it. The byte 0xFF must arrive
  // as U+FFFD.
  ASSERT_NO_THROW(ask_for("teacher1", "teaching"));
  EXPECT_EQ(sent_document()[1]["userType"], "stud\uFFFDent");
}

TEST_F(switch_user, WithoutStoredScoresTheDocumentHasTwoObjects) {
  open_panel();
  ask_for("teacher1", "teaching");
  // Without scores the third object is left out altogether, not sent with an empty list.
  EXPECT_EQ(sent_document().size(), 2u);
}

TEST_F(switch_user, TheOwnIdShowsFrameAlreadySendsNothingAndShakesTheCurrentUserOnce) {
  open_panel();
  // The password is filled in too, so it is the id alone that stops the request.
  type_new_user("pupil1", "reading");
  tap_named("btn_comfirm");
  EXPECT_EQ(message(), "frame_already");
  EXPECT_TRUE(server->requests().to("bookSwitchUserVer2.php").empty());
  auto current = field("current_user_field");
  EXPECT_TRUE(rt::anim::is_tweening(*current));
  // The field must rest at this x again after both taps. A second shake that took a shifted
  // position as its start would leave it beside its place.
  const double x = current->x();
  tap_named("btn_comfirm");
  EXPECT_EQ(message(), "frame_already");
  loop->advance(2);
  EXPECT_DOUBLE_EQ(current->x(), x);
  EXPECT_FALSE(rt::anim::is_tweening(*current));
}

TEST_F(switch_user, EachRefusalOrFailureShowsItsFrameAndKeepsTheOldAccountWhole) {
  // One way to fail, with the frame it must show. An empty `code` means that the error code is not
  // checked.
  struct refusal {
    std::string what;
    std::function<void()> arrange;
    std::string password;
    std::string frame;
    std::string code;
  };
  const std::vector<refusal> cases{
      {"already in", [this] { server->switches().answer_with("bookSwitchUserVer2.php", "ALREADYIN"); },
       "teaching", "frame_already", ""},
      {"wrong password", [] {}, "wrong", "frame_invalid", ""},
      {"failed, root answers", [this] { server->switches().answer_http_status("bookSwitchUserVer2.php", 500); },
       "teaching", "frame_notfound", "#500"},
      {"not an account", [this] { server->switches().answer_with("bookSwitchUserVer2.php", "<html>busy</html>"); },
       "teaching", "frame_notfound", ""},
      {"an account file that cannot be written",
       [] {
         // The hook is given the path of the temporary file before it takes its final name.
         // Removing that file makes the write of user_borrowed fail, while the other account files
         // can still be written.
         rt::fs::set_atomic_write_interruption([](const rt::fs::Path& temporary) {
           if (temporary.string().find("user_borrowed") != std::string::npos) std::filesystem::remove(temporary);
         });
       },
       "teaching", "frame_notfound", ""},
  };
  // Taken once for all cases, so damage done by one of them also shows in those after it.
  const auto before = snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's server answers, and the next line its file hook, so that only the
    // current case's arrangement is at work.
    server->switches().clear();
    rt::fs::set_atomic_write_interruption(nullptr);
    c.arrange();
    open_panel();
    ask_for("teacher1", c.password);
    EXPECT_EQ(message(), c.frame);
    if (!c.code.empty()) {
      EXPECT_EQ(error_code(), c.code);
    }
    EXPECT_TRUE(named("btn_comfirm")->visible());
    rt::fs::set_atomic_write_interruption(nullptr);
    EXPECT_TRUE(before == snapshot());
    // The old folder is set aside under this name during a switch. After a failure it must have
    // been moved back, so nothing may remain here.
    EXPECT_FALSE(std::filesystem::exists(storage.root() / "xml_previous"));
    // The next case opens a new panel, so a message left by this one cannot pass for its result.
    hub->container_var->remove_switch_user_function();
  }
}

TEST_F(switch_user, ANewAccountThatCannotBeStoredStopsOnTheStorageNoteWithTheOldAccountWhole) {
  const auto before = snapshot();
  open_panel();
  {
    // The storage is full only within this block; the files are read back afterwards under normal
    // conditions. Unlike the single unwritable file above, which shows a frame on the panel, a
    // full storage raises the hub's own error note.
    app_test::full_storage full;
    ask_for("teacher1", "teaching");
  }
  EXPECT_TRUE(hub->error_var->shown());
  EXPECT_EQ(hub->error_var->error_type_var, statics::ERROR_TYPE_FULL);
  EXPECT_TRUE(before == snapshot());
  EXPECT_FALSE(std::filesystem::exists(storage.root() / "xml_previous"));
}

// A save of the last user's still on its way when a switch comes lands in that user's folder before the
// folder is set aside, so a switch that then fails puts it back with the rest.
TEST_F(switch_user, ASwitchThatFailsRightAfterASaveOfTheLastUsersKeepsThatSave) {
  auto books = app::xml_processing_class::load_into_project_function("xml/user_borrowed.xml");
  ASSERT_TRUE(books);
  // The extra element marks this save, so the text read back at the end can only come from it.
  books->document_element().append_child("saved_last");
  const std::string saved = app::xml_processing_class::xml_text_function(*books);
  open_panel();
  // This time the write of user_data fails. The pending save goes to user_borrowed and is not
  // touched by the hook.
  rt::fs::set_atomic_write_interruption([](const rt::fs::Path& temporary) {
    if (temporary.string().find("user_data") != std::string::npos) std::filesystem::remove(temporary);
  });
  {
    // Storage is slowed so that the save asked for on the next line is still under way when the
    // switch begins.
    jobs_test::slow_storage card(0, 0.3);
    ASSERT_TRUE(app::xml_processing_class::write_into_file_function(*books, "xml/user_borrowed.xml"));
    ask_for("teacher1", "teaching");
  }
  EXPECT_EQ(message(), "frame_notfound");
  EXPECT_EQ(stored("xml/user_borrowed.xml"), saved);
  EXPECT_FALSE(std::filesystem::exists(storage.root() / "xml_previous"));
}

TEST_F(switch_user, ASilentRootShowsFrameConnection) {
  server->switches().answer_http_status("bookSwitchUserVer2.php", 500);
  // After the script's failure the root address is asked as well. Here it stays silent, which
  // gives frame_connection; the same status 500 with an answering root gave frame_notfound.
  server->switches().set_root_mode(Mode::silent);
  open_panel();
  type_new_user("teacher1", "teaching");
  // Tapped without waiting for the outcome, because the loading sign has to be seen while the root
  // is still being asked.
  tap_named("btn_comfirm");
  ASSERT_TRUE(loop->pump_until([this] { return requests_to("/") > 0; }));
  EXPECT_TRUE(named("loading_ui_var")->visible());
  loop->advance(20);
  settle();
  EXPECT_EQ(message(), "frame_connection");
}

TEST_F(switch_user, SuccessReplacesOnlyTheXmlFolderThenShowsTheNewUserAndRebuildsTheContainer) {
  // One file lies outside the xml folder and must survive; the next one lies inside it and belongs
  // to the old account, so it must go.
  write_stored("v2_book_1_1/page.txt", "kept");
  write_stored("xml/leftover.xml", "<old/>");
  open_panel();
  // Holding the old container keeps its address in use, so the comparisons below cannot mistake a
  // new container for it.
  auto old_container = hub->container_var;
  ask_for("teacher1", "teaching");
  EXPECT_EQ(named<rt::Clip>("switch_user_board_var")->current_frame(), 2);
  EXPECT_EQ(field("user_field")->text(), "teacher1");
  EXPECT_FALSE(std::filesystem::exists(storage.root() / "xml/leftover.xml"));
  EXPECT_EQ(stored("v2_book_1_1/page.txt"), "kept");
  EXPECT_EQ(hub->user_data_obj_var.text(statics::LOCAL_USERID_STATIC), "teacher1");
  EXPECT_EQ(hub->user_data_obj_var.text(statics::LOCAL_STUDID_STATIC), "2001");
  EXPECT_NE(stored("xml/user_data.xml").find("userid=\"teacher1\""), std::string::npos);
  // The typed password must not end up in the stored account.
  EXPECT_EQ(stored("xml/user_data.xml").find("teaching"), std::string::npos);
  EXPECT_EQ(hub->container_var, old_container);
  // The hub's records are already the new user's while the old container stays up. The rebuild has
  // to fall between 2.9 and 3.1 seconds after this point.
  loop->advance(2.9);
  EXPECT_EQ(hub->container_var, old_container);
  loop->advance(0.2);
  EXPECT_NE(hub->container_var, old_container);
  EXPECT_FALSE(hub->container_var->switch_user_var);
}

}  // namespace

namespace {

TEST_F(switch_user, TheBoardLiftsTheViewForTheKeyboardAndLowersItWithoutFreezingOtherTweens) {
  // This tween has nothing to do with the panel. It runs while the view is lifted and lowered and
  // must still reach 0 at the end.
  auto fading = std::make_shared<rt::Shape>();
  hub->add_child(fading);
  rt::anim::to(fading, 2, {{"alpha", 0}});
  open_panel();
  tap(*field("username_field"));
  // Cut so that the board's top, with its title, stays on the screen.
  const double board_top = named("switch_user_board_var")->bounds_in(hub).y;
  // The smaller of the two limits wins and its fraction is dropped: a height of 700 and a board
  // top at 150.7 give min(200, 150.7), so 150.
  const int lift = int(std::min(app::main::stage_fullScreenHeight / 3.5, board_top));
  // A lift of 0 would let the checks of the position pass without any movement.
  EXPECT_GT(lift, 0);
  loop->advance(0.3);
  EXPECT_DOUBLE_EQ(hub->y(), -lift);
  EXPECT_TRUE(stage->input_enabled());
  unfocus();
  EXPECT_DOUBLE_EQ(hub->y(), 0);
  loop->advance(1);
  EXPECT_DOUBLE_EQ(fading->alpha(), 0);
}

}  // namespace
