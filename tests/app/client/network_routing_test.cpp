// Where each reply and failure of the web-server client goes: the login screen or the hub, the switch-user
// hand-over, the notes of the status words, the asking chart, and the callers' handlers.

#include <cctype>

#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/score_chart_interface.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "tests/app/client/client_fixture.h"

namespace {

using app::network_main_class;
using app::statics;
using Mode = school::ServerSwitches::RootMode;
using strings = std::vector<std::string>;

// Keeps each document as text in order of arrival, so a test can count the deliveries and compare
// contents instead of pointers.
class recording_chart : public app::score_chart_interface {
 public:
  void process_recieved_data_function(const app::xml_document_ptr& document) override {
    received.push_back(app::xml_processing_class::xml_text_function(*document));
  }
  strings received;
};

using network_routing = app_test::client_fixture;

TEST_F(network_routing, ALoginReplyGoesWholeToTheLoginScreenWhileThereIsOneElseToTheHub) {
  // Differs on purpose from the "pupil1" passed to the client: finding "typed.id" in the stored
  // file shows that the id came from the login screen and not from the call.
  hub->login_var->username_var = "typed.id";  // as the login tap read it
  client.login_function("pupil1", "reading", statics::PROMPT_LOGIN);
  ASSERT_TRUE(settle());
  // The login screen handed the whole account on with the id typed on it, and the container replaced it.
  auto account = post_form("bookLogin.php", with(login_fields("pupil1"), {{"password", "reading"}}));
  // The expected books come from the same login posted directly to the server and put through the
  // same crafting step, so the test holds no copy of the account document.
  auto books = app::xml_processing_class::craft_books_xml_function(
      *app::xml_processing_class::parse_function(account));
  ASSERT_TRUE(hub->user_borrowed_xml_var);
  EXPECT_EQ(app::xml_processing_class::xml_text_function(*hub->user_borrowed_xml_var),
            app::xml_processing_class::xml_text_function(*books));
  EXPECT_NE(stored("xml/user_data.xml").find(R"(userid="typed.id")"), std::string::npos);
  ASSERT_TRUE(hub->container_var);
  // This is also the precondition of the second half: with no login screen left, the next reply
  // has to go to the hub.
  EXPECT_FALSE(hub->login_var);

  // Holding a shared pointer keeps the first container alive, so the new one cannot be given the
  // same address and the inequality below is meaningful.
  const auto first_container = hub->container_var;
  client.login_function("pupil1", std::nullopt, statics::AUTO_LOGIN);
  ASSERT_TRUE(settle());
  // The hub stored the account, opened a fresh screen container and laid the splash over it.
  EXPECT_EQ(hub->user_data_obj_var.text(statics::LOCAL_STUDID_STATIC), "1001");
  // The automatic login was called with "pupil1", yet the stored account still bears the id typed
  // earlier.
  EXPECT_NE(stored("xml/user_data.xml").find(R"(userid="typed.id")"), std::string::npos);
  ASSERT_TRUE(hub->container_var);
  EXPECT_NE(hub->container_var, first_container);
  // Must be fatal, as must the container check above: splash_above_container() dereferences both
  // pointers.
  ASSERT_TRUE(hub->splash_screen_var);
  EXPECT_TRUE(splash_above_container());
}

// Who takes a login or switch-user outcome.
enum class taker { login_screen, hub, switch_user_panel };

// One row for three different takers: `handed` is the text that failed_login::handed() gives for
// the taker named in `to`.
struct failure_case {
  const char* what;
  taker to;
  std::string script;
  Mode root;
  std::string handed;  // the login screen's message, the hub's offline container or the panel's reply
};

// Puts the three takers behind one pair of calls: prepare() sets the starting state and handed()
// turns whatever the taker received into a text that can be compared.
class failed_login : public app_test::client_fixture {
 protected:
  // The takers as each case meets them: a fresh login screen, no login screen, a fresh switch-user panel.
  void prepare(taker to) {
    // Done for each case, so a login screen case starts without the message of the case before it,
    // and the hub case has no login screen that would take the reply.
    hub->control_login_function(statics::REMOVE_STATIC);
    if (to == taker::login_screen) hub->control_login_function(statics::CREATE_STATIC);
    if (to == taker::switch_user_panel) {
      // An old panel would still hold the reply of the previous case, so it goes before a new one
      // is opened. With no container at all, switch_user_panel() creates one.
      if (hub->container_var) hub->container_var->remove_switch_user_function();
      switch_user_panel();
    }
    // Comes last because opening the panel may have created the container. The shared pointer also
    // keeps the old container's address from being reused by the offline one.
    container_before_ = hub->container_var;
  }

  // A login message with the frame "frame_notfound" and the code "#500" gives "frame_notfound
  // #500"; without a code the frame stands alone, with no trailing space. No message at all gives
  // an empty text.
  std::string handed(taker to) const {
    switch (to) {
      case taker::login_screen: {
        auto [frame, code] = login_message();
        return frame + (code.empty() ? "" : " " + code);
      }
      case taker::hub:
        // The hub has no message to read, so its sign is a container other than the one prepare()
        // saw. Until then the text is empty.
        return hub->container_var && hub->container_var != container_before_ ? "offline container" : "";
      case taker::switch_user_panel:
        // Keeps a missing panel apart from a panel that was handed an empty text.
        return switch_user_reply().value_or("<no panel>");
    }
    return "";
  }

 private:
  std::shared_ptr<app::container_main_class> container_before_;
};

// The script fails with the same status 500 in all six cases; only the root's behaviour varies.
// For the login screen and the panel, the status number appears only when the root answers, while
// the hub opens its offline container either way.
TEST_F(failed_login, AFailedLoginOrSwitchUserGetsTheStreamErrorOnlyWhileTheRootAnswers) {
  const failure_case cases[] = {
      {"manual login, root answers", taker::login_screen, "bookLogin.php", Mode::answer,
       "frame_notfound #500"},
      {"manual login, root silent", taker::login_screen, "bookLogin.php", Mode::silent, "frame_connection"},
      {"automatic login, root answers", taker::hub, "bookPlayAgain.php", Mode::answer, "offline container"},
      {"automatic login, root silent", taker::hub, "bookPlayAgain.php", Mode::silent, "offline container"},
      {"switch user, root answers", taker::switch_user_panel, "bookSwitchUserVer2.php", Mode::answer,
       "STREAMERROR_#500"},
      {"switch user, root silent", taker::switch_user_panel, "bookSwitchUserVer2.php", Mode::silent,
       "IOERROR"},
  };
  // All cases share one app and the server's record is never cleared, so the wait for the root
  // check counts one request beyond those already recorded.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.to);
    // Kept for the silent root, where the taker must still show exactly this after 19.9 s.
    const std::string before = handed(c.to);
    // Without an overlay and a closed input gate to begin with, progress_stopped() could hold
    // before anything had happened.
    show_loading_overlay();
    // Drops the failing script and the root mode of the previous case before setting those of this
    // one.
    server->switches().clear();
    server->switches().answer_http_status(c.script, 500);
    server->switches().set_root_mode(c.root);
    if (c.to == taker::switch_user_panel) {
      // The content is irrelevant here, as the script is set to answer 500.
      client.switch_user_function("[]");
    } else {
      client.login_function("pupil1", "reading",
                            c.to == taker::login_screen ? statics::PROMPT_LOGIN : statics::AUTO_LOGIN);
    }
    // The check asks the root only once the request has failed; a silent root is given up after 20 s.
    ASSERT_TRUE(received("/", server->requests().to("/").size() + 1));
    if (c.root == Mode::silent) {
      // Stops just short of the limit, 19.9 + 0.1 = 20 s on the loop's clock. The request itself
      // has already failed, but neither the outcome nor the end of the overlay may show while the
      // root check is still open.
      loop->advance(19.9);
      EXPECT_EQ(handed(c.to), before);
      EXPECT_FALSE(progress_stopped());
      loop->advance(0.1);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(handed(c.to), c.handed);
    EXPECT_TRUE(progress_stopped());
  }
}

// The limit is approached in two steps, 59.9 + 0.1 = 60 s, to show that the login neither fails
// early nor waits longer.
TEST_F(network_routing, ALoginStalledForAMinuteOnTheLoopsClockFails) {
  show_loading_overlay();
  server->switches().stall("bookLogin.php");
  client.login_function("pupil1", "reading", statics::PROMPT_LOGIN);
  // The clock is moved only after the request has reached the server, so that the whole minute
  // counts as waiting for the reply.
  ASSERT_TRUE(received("bookLogin.php"));
  loop->advance(59.9);
  EXPECT_EQ(login_message(), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_FALSE(progress_stopped());
  loop->advance(0.1);
  ASSERT_TRUE(settle());
  // The code is the client's own number for a connection without data, in the place where a
  // refused request shows its HTTP status.
  EXPECT_EQ(login_message(), (std::pair<std::string, std::string>{"frame_notfound", "#1100"}));
  EXPECT_TRUE(progress_stopped());
}

TEST_F(network_routing, ASwitchUserReplyGoesWholeToTheContainer) {
  auto& panel = switch_user_panel();
  client.switch_user_function("not the document");
  ASSERT_TRUE(settle());
  // The server refuses a text that is not the expected document with this word, and the panel must
  // receive it unaltered.
  EXPECT_EQ(panel.shared_data_var, "INVALIDDATA");
}

// Notes and handlers are checked together: an empty `note` demands that no note shows, and an
// empty `handed` that no handler was called.
struct status_case {
  const char* what;
  std::function<void(network_main_class&, strings& handed)> send;
  std::string script;
  std::optional<std::string> answer;  // a fixed reply; none for a failure
  std::optional<int> note;            // the note raised
  strings handed;                     // what the handler was handed
};

// The rows are built before any fixture exists, so they hold no app state: `send` is given the
// client and the list to fill when the test runs.
std::vector<status_case> status_cases() {
  auto pop = [](network_main_class& c, strings&) { c.savePopScore(); };
  auto lyrics = [](network_main_class& c, strings&) {
    c.set_lyrics_function("<myLyrics/>", 101);
  };
  // No chart is passed in, so these rows test the notes alone; delivery to a chart has its own
  // test below.
  auto chart = [](network_main_class& c, strings&) {
    c.get_score_for_quiz_score_function("lower", statics::SCORE_LIST_STATIC, 0, {});
  };
  auto school_code = [](network_main_class& c, strings& handed) {
    // The handler keeps a reference to the caller's list, which therefore has to live until the
    // reply has been handled.
    c.submit_school_code_function("TEST7", [&handed](const network_main_class::class_list& list) {
      // The class list is either a text or a document. The prefix records which of them came, so a
      // status word cannot be mistaken for a document.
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
  const auto none = std::nullopt;
  // The requests match status words differently. Pop score and chart need the whole reply to be
  // the word: "not INVALIDUSER here" raises nothing for the pop score, and "INVALIDDATA!" counts
  // as an unreadable chart, giving note 0. The lyrics store finds the word inside a longer reply
  // and raises 8 for either word. For the school code, "SCHOOL HAS NO CLASS" with spaces is no
  // status word and no document either, so note 0 shows and the handler is not called.
  return {
      {"pop score, invalid user", pop, pop_script, "INVALIDUSER", 13, {}},
      {"pop score, invalid data", pop, pop_script, "INVALIDDATA", 8, {}},
      {"pop score, a word inside a longer reply", pop, pop_script, "not INVALIDUSER here", none, {}},
      {"pop score, saved", pop, pop_script, std::nullopt, none, {}},
      {"chart, invalid user", chart, chart_script, "INVALIDUSER", 13, {}},
      {"chart, invalid data", chart, chart_script, "INVALIDDATA", 8, {}},
      {"chart, a word inside a longer reply", chart, chart_script, "INVALIDDATA!", 0, {}},
      {"chart, no document", chart, chart_script, "<scores><unclosed></scores>", 0, {}},
      {"lyrics store, a word inside a longer reply", lyrics, lyrics_script, "not INVALIDDATA here", 8, {}},
      {"lyrics store, invalid user", lyrics, lyrics_script, "INVALIDUSER", 8, {}},
      {"lyrics store, stored", lyrics, lyrics_script, "OK", none, {}},
      {"school code, invalid data", school_code, code_script, "INVALIDDATA", none, {"text INVALIDDATA"}},
      {"school code, no class",
       school_code,
       code_script,
       "SCHOOL_HAS_NO_CLASS",
       none,
       {"text SCHOOL_HAS_NO_CLASS"}},
      {"school code, class list", school_code, code_script, std::nullopt, none, {"document school"}},
      {"school code, no document", school_code, code_script, "SCHOOL HAS NO CLASS", 0, {}},
      {"sign-up, any reply", sign_up, sign_up_script, "EMAIL_EXISTS", none, {"text EMAIL_EXISTS"}},
  };
}

// Each case on a fresh app, so that the note it leaves is its own. The root answers empty: a connection
// note's re-test of it finds it unreachable, and the note stays the connection note.
class status_words : public app_test::client_fixture, public testing::WithParamInterface<status_case> {
 protected:
  // The base SetUp() runs first because it brings up the server and the app that the next line and
  // the test rely on.
  void SetUp() override {
    client_fixture::SetUp();
    server->switches().set_root_mode(Mode::empty);
  }
};

TEST_P(status_words, RaiseTheirNotesAndOtherRepliesGoToTheirHandlers) {
  const auto& c = GetParam();
  SCOPED_TRACE(c.what);
  // A row without a fixed answer leaves the script to reply by itself, as in "pop score, saved"
  // and "school code, class list".
  if (c.answer) server->switches().answer_with(c.script, *c.answer);
  // Declared before the request and read after settle(), so it outlives the handlers that write to
  // it by reference.
  strings handed;
  c.send(client, handed);
  ASSERT_TRUE(settle());
  // Both sides are optional, so a row without a note also fails if an unexpected one shows.
  EXPECT_EQ(shown_note(), c.note);
  // A connection note re-tests the root once; no other note does.
  EXPECT_EQ(server->requests().to("/").size(), c.note == 0 ? 1u : 0u);
  EXPECT_EQ(handed, c.handed);
}

INSTANTIATE_TEST_SUITE_P(cases, status_words, testing::ValuesIn(status_cases()),
                         [](const testing::TestParamInfo<status_case>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique. "chart, no document" becomes
                           // "chartnodocument", so two rows must differ in more than spaces and
                           // punctuation.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c) {
                             // The cast is needed because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// The two requests that ignore a failure run first and settle on their own, so the absence of a
// note can be put down to them. The three that raise the connection note follow.
TEST_F(network_routing, AFailureRaisesTheConnectionNoteOrIsIgnoredAsEachRequestSays) {
  server->switches().set_root_mode(Mode::empty);
  const std::string scripts[] = {"savePopScore.php", "primary_setLyrics.php", "primary_getAllScoresVer2.php",
                                 "bookSubmitSchoolCodeVer2.php", "bookSignUpAsTalvorVer2.php"};
  for (const auto& script : scripts) server->switches().answer_http_status(script, 503);
  client.savePopScore();
  client.set_lyrics_function("<myLyrics/>", 101);
  ASSERT_TRUE(settle());
  EXPECT_EQ(shown_note(), std::nullopt);
  client.get_score_for_quiz_score_function("lower", statics::SCORE_LIST_STATIC, 0, {});
  // The handler exists only to fail the test: a failed request must raise the note without calling
  // it.
  client.submit_school_code_function("TEST7", [](const auto&) { ADD_FAILURE() << "no class list"; });
  client.sign_up_book_cluber_function("TEST7", "7", "71", "Ann", "ann@test.example",
                                      [](const auto&) { ADD_FAILURE() << "no sign-up reply"; });
  ASSERT_TRUE(settle());
  EXPECT_EQ(shown_note(), statics::ERROR_TYPE_CONNECTION);
  // Each connection note re-tests the root once: three notes.
  EXPECT_EQ(server->requests().to("/").size(), 3u);
}

TEST_F(network_routing, AChartReplyReachesOnlyTheChartThatAskedWhileItIsStillHeld) {
  auto asking = std::make_shared<recording_chart>();
  auto other = std::make_shared<recording_chart>();
  // A lambda returning nothing, as a fatal assertion requires. Such a failure leaves only the
  // lambda, not the whole test.
  auto request = [&] {
    client.get_score_for_quiz_score_function("lower", statics::SCORE_BOOK_STATIC, 3, asking);
    ASSERT_TRUE(settle());
  };
  hub->init_container_function();
  ASSERT_TRUE(settle());
  // A reference into the container's menu, valid only as long as that container lives; it must not
  // be used after the logout below.
  auto& side_menu = *hub->container_var->menu_0_var->side_menu_var;
  // The chart held here decides the delivery: the reply is passed on only if it is the chart that
  // asked.
  side_menu.score_info_var = asking;
  request();
  auto reply = get(
      "primary_getAllUnitsCategories.php",
      with(pupil_fields(), {{"studentLevel", "lower"}, {"primaryWithStarter", "true"}, {"categoryid", "3"}}));
  ASSERT_EQ(asking->received.size(), 1u);
  EXPECT_EQ(asking->received[0],
            app::xml_processing_class::xml_text_function(*app::xml_processing_class::parse_function(reply)));
  // Now another chart is on show when the reply comes, so neither may receive it: not the one that
  // asked, nor the one that took its place.
  side_menu.score_info_var = other;
  request();
  // Put back before the logout, so that the missing container is the only reason left for the
  // third reply to be dropped.
  side_menu.score_info_var = asking;
  hub->logout_user_function(false);  // no screen container
  ASSERT_FALSE(hub->container_var);
  request();
  // Three requests were made and only the first was delivered.
  EXPECT_EQ(asking->received.size(), 1u);
  EXPECT_TRUE(other->received.empty());
  EXPECT_EQ(shown_note(), std::nullopt);
}

// All four requests are started before the loop runs to completion, so their replies are handled
// while others may still be open.
TEST_F(network_routing, OverlappingRequestsEachReachOnlyTheirOwnHandlerOnce) {
  std::map<int, strings> handed;
  for (int quiz : {5001, 5002}) {
    // The quiz number is captured by value because the loop variable is gone by the time the reply
    // arrives; the map outlives the handlers.
    client.get_primary_xml_function(
        quiz, [&handed, quiz](const rt::WebOutcome& outcome) { handed[quiz].push_back(outcome.reply); });
  }
  server->switches().answer_with("savePopScore.php", "INVALIDUSER");
  client.savePopScore();
  client.savePopScore();
  ASSERT_TRUE(settle());
  // Each list holds exactly one entry, which rules out both a second call and a reply delivered to
  // the other quiz's handler.
  EXPECT_EQ(handed[5001], strings{"<quiz><title>Farm Words</title><questions/></quiz>"});
  EXPECT_EQ(handed[5002], strings{"<quiz><title>Fill the Gap</title><questions/></quiz>"});
  EXPECT_EQ(server->requests().to("savePopScore.php").size(), 2u);
  EXPECT_EQ(shown_note(), statics::ERROR_TYPE_INVALID_USER);
}

// One request fails at once with a status and the other only by timeout, so both kinds of failure
// pass through the same handler.
TEST_F(network_routing, AHandlerGetsTheFailureWithItsNumberAndNoNoteIsRaised) {
  server->switches().answer_http_status("primary_saveScore.php", 404);
  server->switches().stall("primary_getLyrics.php");
  std::vector<int> numbers;
  auto keep_number = [&numbers](const rt::WebOutcome& outcome) {
    // Guards the next line, which reads the failure and needs one to be there.
    ASSERT_TRUE(outcome.failed());
    numbers.push_back(network_main_class::error_number_function(outcome.failure->text));
  };
  client.save_quiz_score_function(5001, "1/2", keep_number);
  client.get_lyrics_function(keep_number, 101);
  ASSERT_TRUE(received("primary_getLyrics.php"));
  // The 404 has to be delivered before the clock moves. This fixes the order of the two numbers
  // and leaves only the stalled request for the 60 s to end.
  ASSERT_TRUE(loop->pump_until([&] { return numbers.size() == 1; }));
  loop->advance(60);
  ASSERT_TRUE(settle());
  EXPECT_EQ(numbers, (std::vector<int>{404, rt::NetFailure::idle_timeout}));
  EXPECT_EQ(shown_note(), std::nullopt);
}

// For "Error #1100: idle: no data" the number ends at the first colon after the hash, not at the
// last. A text without a hash, without a colon or without digits between them gives 0.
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
