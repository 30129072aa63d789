// Where each reply and failure of the web-server client goes: the login screen or the hub, the switch-user
// hand-over, the notes of the status words, the asking chart, and the callers' handlers.

#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/score_chart_interface.h"
#include "tests/app/client/client_fixture.h"

namespace {

using app::network_main_class;
using app::statics;
using Mode = school::ServerSwitches::RootMode;
using strings = std::vector<std::string>;

class recording_chart : public app::score_chart_interface {
 public:
  void process_recieved_data_function(const app::xml_document_ptr& document) override {
    received.push_back(app::xml_processing_class::xml_text_function(*document));
  }
  strings received;
};

using network_routing = app_test::client_fixture;

TEST_F(network_routing, ALoginReplyGoesWholeToTheLoginScreenWhileThereIsOneElseToTheHub) {
  hub->login_screen_stand_in_var = true;
  client.login_function("pupil1", "reading", statics::PROMPT_LOGIN);
  ASSERT_TRUE(settle());
  auto account = post_form("bookLogin.php", with(login_fields("pupil1"), {{"password", "reading"}}));
  EXPECT_EQ(asked(), strings{"get_login_status " + account});

  hub->login_screen_stand_in_var = false;
  hub->asked_layer_operations_var.clear();
  client.login_function("pupil1", std::nullopt, statics::AUTO_LOGIN);
  ASSERT_TRUE(settle());
  // The hub stored the account and opened the screen container.
  EXPECT_EQ(asked(), (strings{"init_container_function", "control_splash_screen_function itemlayer"}));
  EXPECT_EQ(hub->user_data_obj_var.text(statics::LOCAL_STUDID_STATIC), "1001");
}

struct failure_case {
  const char* what;
  bool login_screen;
  std::string script;
  Mode root;
  strings asked;
};

TEST_F(network_routing, AFailedLoginOrSwitchUserGetsTheStreamErrorOnlyWhileTheRootAnswers) {
  const strings offline = {"init_container_function", "control_splash_screen_function itemlayer",
                           "stop_progress_function"};
  const failure_case cases[] = {
      {"manual login, root answers",
       true,
       "bookLogin.php",
       Mode::answer,
       {"get_login_status STREAMERROR_#500", "stop_progress_function"}},
      {"manual login, root silent",
       true,
       "bookLogin.php",
       Mode::silent,
       {"get_login_status IOERROR", "stop_progress_function"}},
      {"automatic login, root answers", false, "bookPlayAgain.php", Mode::answer, offline},
      {"automatic login, root silent", false, "bookPlayAgain.php", Mode::silent, offline},
      {"switch user, root answers",
       false,
       "bookSwitchUserVer2.php",
       Mode::answer,
       {"update_switch_user_function STREAMERROR_#500", "stop_progress_function"}},
      {"switch user, root silent",
       false,
       "bookSwitchUserVer2.php",
       Mode::silent,
       {"update_switch_user_function IOERROR", "stop_progress_function"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hub->asked_layer_operations_var.clear();
    hub->login_screen_stand_in_var = c.login_screen;
    server->switches().clear();
    server->switches().answer_http_status(c.script, 500);
    server->switches().set_root_mode(c.root);
    if (c.script == "bookSwitchUserVer2.php") {
      client.switch_user_function("[]");
    } else {
      client.login_function("pupil1", "reading",
                            c.login_screen ? statics::PROMPT_LOGIN : statics::AUTO_LOGIN);
    }
    // The check asks the root only once the request has failed; a silent root is given up after 20 s.
    ASSERT_TRUE(received("/", server->requests().to("/").size() + 1));
    if (c.root == Mode::silent) {
      loop->advance(19.9);
      EXPECT_TRUE(asked().empty());
      loop->advance(0.1);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(), c.asked);
  }
}

TEST_F(network_routing, ALoginStalledForAMinuteOnTheLoopsClockFails) {
  hub->login_screen_stand_in_var = true;
  server->switches().stall("bookLogin.php");
  client.login_function("pupil1", "reading", statics::PROMPT_LOGIN);
  ASSERT_TRUE(received("bookLogin.php"));
  loop->advance(59.9);
  EXPECT_TRUE(asked().empty());
  loop->advance(0.1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(asked(), (strings{"get_login_status STREAMERROR_#1100", "stop_progress_function"}));
}

TEST_F(network_routing, ASwitchUserReplyGoesWholeToTheContainer) {
  client.switch_user_function("not the document");
  ASSERT_TRUE(settle());
  EXPECT_EQ(asked(), strings{"update_switch_user_function INVALIDDATA"});
}

struct status_case {
  const char* what;
  std::function<void(network_main_class&, strings& handed)> send;
  std::string script;
  std::optional<std::string> answer;  // a fixed reply; none for a failure
  strings asked;                      // notes raised, then what the handler was handed
};

std::vector<status_case> status_cases() {
  auto pop = [](network_main_class& c, strings&) { c.savePopScore(); };
  auto lyrics = [](network_main_class& c, strings&) { c.set_lyrics_function("<myLyrics/>", 101); };
  auto chart = [](network_main_class& c, strings&) {
    c.get_score_for_quiz_score_function("lower", statics::SCORE_LIST_STATIC, 0, {});
  };
  auto school_code = [](network_main_class& c, strings& handed) {
    c.submit_school_code_function("TEST7", [&handed](const network_main_class::class_list& list) {
      if (auto* text = std::get_if<std::string>(&list)) return handed.push_back("text " + *text);
      handed.push_back("document " +
                       std::string(std::get<app::xml_document_ptr>(list)->document_element().name()));
    });
  };
  auto sign_up = [](network_main_class& c, strings& handed) {
    c.sign_up_book_cluber_function(
        "TEST7", "7", "71", "Ann", "ann@test.example",
        [&handed](const std::string& result) { handed.push_back("text " + result); });
  };
  const std::string pop_script = "savePopScore.php";
  const std::string lyrics_script = "primary_setLyrics.php";
  const std::string chart_script = "primary_getAllScoresVer2.php";
  const std::string code_script = "bookSubmitSchoolCodeVer2.php";
  const std::string sign_up_script = "bookSignUpAsTalvorVer2.php";
  const std::string note_0 = "update_error_function 0";
  const std::string note_8 = "update_error_function 8";
  const std::string note_13 = "update_error_function 13";
  return {
      {"pop score, invalid user", pop, pop_script, "INVALIDUSER", {note_13}},
      {"pop score, invalid data", pop, pop_script, "INVALIDDATA", {note_8}},
      {"pop score, a word inside a longer reply", pop, pop_script, "not INVALIDUSER here", {}},
      {"pop score, saved", pop, pop_script, std::nullopt, {}},
      {"chart, invalid user", chart, chart_script, "INVALIDUSER", {note_13}},
      {"chart, invalid data", chart, chart_script, "INVALIDDATA", {note_8}},
      {"chart, a word inside a longer reply", chart, chart_script, "INVALIDDATA!", {note_0}},
      {"chart, no document", chart, chart_script, "<scores><unclosed></scores>", {note_0}},
      {"lyrics store, a word inside a longer reply", lyrics, lyrics_script, "not INVALIDDATA here", {note_8}},
      {"lyrics store, invalid user", lyrics, lyrics_script, "INVALIDUSER", {note_8}},
      {"lyrics store, stored", lyrics, lyrics_script, "OK", {}},
      {"school code, invalid data", school_code, code_script, "INVALIDDATA", {"text INVALIDDATA"}},
      {"school code, no class",
       school_code,
       code_script,
       "SCHOOL_HAS_NO_CLASS",
       {"text SCHOOL_HAS_NO_CLASS"}},
      {"school code, class list", school_code, code_script, std::nullopt, {"document school"}},
      {"school code, no document", school_code, code_script, "SCHOOL HAS NO CLASS", {note_0}},
      {"sign-up, any reply", sign_up, sign_up_script, "EMAIL_EXISTS", {"text EMAIL_EXISTS"}},
  };
}

TEST_F(network_routing, StatusWordsRaiseTheirNotesAndOtherRepliesGoToTheirHandlers) {
  for (const auto& c : status_cases()) {
    SCOPED_TRACE(c.what);
    hub->asked_layer_operations_var.clear();
    server->switches().clear();
    if (c.answer) server->switches().answer_with(c.script, *c.answer);
    c.send(client, hub->asked_layer_operations_var);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(), c.asked);
  }
}

TEST_F(network_routing, AFailureRaisesTheConnectionNoteOrIsIgnoredAsEachRequestSays) {
  const std::string scripts[] = {"savePopScore.php", "primary_setLyrics.php", "primary_getAllScoresVer2.php",
                                 "bookSubmitSchoolCodeVer2.php", "bookSignUpAsTalvorVer2.php"};
  for (const auto& script : scripts) server->switches().answer_http_status(script, 503);
  client.savePopScore();
  client.set_lyrics_function("<myLyrics/>", 101);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(asked().empty());
  client.get_score_for_quiz_score_function("lower", statics::SCORE_LIST_STATIC, 0, {});
  client.submit_school_code_function("TEST7", [](const auto&) { ADD_FAILURE() << "no class list"; });
  client.sign_up_book_cluber_function("TEST7", "7", "71", "Ann", "ann@test.example",
                                      [](const auto&) { ADD_FAILURE() << "no sign-up reply"; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(asked(), strings(3, "update_error_function 0"));
}

TEST_F(network_routing, AChartReplyReachesOnlyTheChartThatAskedWhileItIsStillHeld) {
  auto asking = std::make_shared<recording_chart>();
  auto other = std::make_shared<recording_chart>();
  auto request = [&] {
    client.get_score_for_quiz_score_function("lower", statics::SCORE_BOOK_STATIC, 3, asking);
    ASSERT_TRUE(settle());
  };
  hub->score_info_stand_in_var = asking;
  request();
  auto reply = get(
      "primary_getAllUnitsCategories.php",
      with(pupil_fields(), {{"studentLevel", "lower"}, {"primaryWithStarter", "true"}, {"categoryid", "3"}}));
  ASSERT_EQ(asking->received.size(), 1u);
  EXPECT_EQ(asking->received[0],
            app::xml_processing_class::xml_text_function(*app::xml_processing_class::parse_function(reply)));
  hub->score_info_stand_in_var = other;
  request();
  hub->score_info_stand_in_var = nullptr;  // no screen container
  request();
  EXPECT_EQ(asking->received.size(), 1u);
  EXPECT_TRUE(other->received.empty());
  EXPECT_TRUE(asked().empty());
}

TEST_F(network_routing, OverlappingRequestsEachReachOnlyTheirOwnHandlerOnce) {
  std::map<int, strings> handed;
  for (int quiz : {5001, 5002}) {
    client.get_primary_xml_function(
        quiz, [&handed, quiz](const rt::WebOutcome& outcome) { handed[quiz].push_back(outcome.reply); });
  }
  server->switches().answer_with("savePopScore.php", "INVALIDUSER");
  client.savePopScore();
  client.savePopScore();
  ASSERT_TRUE(settle());
  EXPECT_EQ(handed[5001], strings{"<quiz><title>Farm Words</title><questions/></quiz>"});
  EXPECT_EQ(handed[5002], strings{"<quiz><title>Fill the Gap</title><questions/></quiz>"});
  EXPECT_EQ(asked(), strings(2, "update_error_function 13"));
}

TEST_F(network_routing, AHandlerGetsTheFailureWithItsNumberAndNoNoteIsRaised) {
  server->switches().answer_http_status("primary_saveScore.php", 404);
  server->switches().stall("primary_getLyrics.php");
  std::vector<int> numbers;
  auto keep_number = [&numbers](const rt::WebOutcome& outcome) {
    ASSERT_TRUE(outcome.failed());
    numbers.push_back(network_main_class::error_number_function(outcome.failure->text));
  };
  client.save_quiz_score_function(5001, "1/2", keep_number);
  client.get_lyrics_function(keep_number, 101);
  ASSERT_TRUE(received("primary_getLyrics.php"));
  ASSERT_TRUE(loop->pump_until([&] { return numbers.size() == 1; }));
  loop->advance(60);
  ASSERT_TRUE(settle());
  EXPECT_EQ(numbers, (std::vector<int>{404, rt::NetFailure::idle_timeout}));
  EXPECT_TRUE(asked().empty());
}

TEST(network_error_number, IsTheNumberBetweenTheFirstHashAndTheColonAfterIt) {
  const std::pair<const char*, int> cases[] = {{"Error #2032: Stream Error. URL: x", 2032},
                                               {"Error #1100: idle: no data", 1100},
                                               {"no number here", 0},
                                               {"Error #12 without a colon", 0},
                                               {"Error #abc: not a number", 0}};
  for (const auto& [text, number] : cases)
    EXPECT_EQ(network_main_class::error_number_function(text), number) << text;
}

}  // namespace
