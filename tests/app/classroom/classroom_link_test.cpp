// The classroom link joins the real teacher station by its QR code, follows its commands and reports the
// worksheets' answers; what the station sends is checked, and every failure shows on the message line.

#include <regex>

#include "app/misc_package/statics.h"
#include "runtime/socket/amf3_encoder.h"
#include "tests/app/classroom/classroom_link_fixture.h"
#include "tests/runtime/socket/amf3_test_bytes.h"
#include "tools/teacher_station/qr_picture.h"

namespace app_test {
namespace {

using app::iplay_socket_main_class;
using app::statics;
using rt::Amf3Value;

// The smallest station message, an object with nothing but its command. It serves as a command the
// link does not know and as bytes to cut short.
Amf3Value command(const std::string& name) { return Amf3Value::object({{"command", Amf3Value::of(name)}}); }

// Joins the way a pupil does, through the prompt and the camera, where the plain fixture hands the
// address straight to the link.
class classroom_join : public classroom_link_fixture {
 protected:
  // Puts the join prompt on the stand-in screen, with `picture` as what the camera sees.
  app::teacher_code_qr_mode_class& prompt_with_camera(const std::string& picture) {
    rt::QrScanner::set_camera_picture(picture);
    prompt = std::make_shared<app::teacher_code_qr_mode_class>();
    holder->add_child(prompt);
    loop->advance(0.3);  // past the overlay stops and the warm-up
    return *prompt;
  }
  // While the scan runs the overlay is up and the stage takes no input. The loop's clock is then
  // moved past the scan's whole length, so the caller can look at the outcome at once.
  void tap_join() {
    tap(*prompt->join_button_var);
    EXPECT_TRUE(loading_overlay().visible());
    EXPECT_FALSE(stage->input_enabled());
    loop->advance(rt::QrScanner::scan_seconds);
    loop->advance(0);
  }
  std::shared_ptr<app::teacher_code_qr_mode_class> prompt;
};

// Follows the address all the way round: the station's join text is written as a QR picture, read
// back by the scanner, passed to the screen and used to connect to that same station.
TEST_F(classroom_join, TheStationsQrPictureJoinsItWithTheChildsDetails) {
  auto picture = (storage.root() / "station.png").string();
  ASSERT_TRUE(station::write_qr_picture(station.join_text(), picture));
  prompt_with_camera(picture);
  EXPECT_NEAR(prompt->join_button_var->width(), app::main::stage_fullScreenWidth / 5, 0.5);
  tap_join();
  EXPECT_EQ(holder->calls.at(0), "connect:" + station.join_text());
  // The connected text is there before any pumping, and the prompt goes away only once the station
  // has answered.
  EXPECT_EQ(holder->calls.at(1), "message:" + iplay_socket_main_class::CONNECTED_TEXT);
  ASSERT_TRUE(pump_until([&] { return holder->called("prompt:false"); }));
  // The overlay may still be on screen while it fades, so it passes when it is either hidden or
  // being tweened.
  EXPECT_FALSE(loading_overlay().visible() && !rt::anim::is_tweening(loading_overlay()));

  auto my_name = station_message("myName");
  ASSERT_EQ(my_name.type, rt::Amf3Type::object);
  // In the account's name %u00c9 is one character, sent as C3 89. The %C3 and %A9 after it are
  // taken as two characters, U+00C3 and U+00A9, and so go out as C3 83 and C2 A9 instead of
  // forming a single letter.
  EXPECT_EQ(my_name.member("myName")->text, "Ann Lee \xC3\x89\xC3\x83\xC2\xA9");  // bytes are not joined
  EXPECT_EQ(my_name.member("myUserID")->text, "31");
  EXPECT_EQ(my_name.member("myID")->text, "1001");
  EXPECT_EQ(my_name.member("teachercode")->text, "");
  EXPECT_EQ(my_name.member("schoolidx")->text, "2");
  EXPECT_EQ(my_name.member("UUID")->text, statics::app_uuid);
  EXPECT_TRUE(std::regex_match(statics::app_uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_EQ(holder->link->currentTeacher_var, statics::IPLAY_STATUS_HEED_TEACHER);
}

TEST_F(classroom_join, ThePromptStopsTheOverlayAtOnceAndAgainAQuarterSecondLater) {
  show_loading_overlay();
  holder->add_child(std::make_shared<app::teacher_code_qr_mode_class>());
  EXPECT_TRUE(progress_stopped());
  loop->advance(0.1);
  // Shown again so that the second stop has something to stop. The steps add up to 0.24 seconds,
  // when the overlay must still be there, and then to 0.26, just past the quarter second.
  show_loading_overlay();
  loop->advance(0.14);
  EXPECT_FALSE(progress_stopped());
  loop->advance(0.02);
  EXPECT_TRUE(progress_stopped());
}

TEST_F(classroom_join, NoPictureOrOneWithoutACodeOnlyStopsTheOverlay) {
  // An empty path is a camera that sees nothing, and the star is a picture without a code.
  for (auto picture : {std::string(), std::string(BOOKCLUB_SOURCE_DIR) + "/assets/library/pictures/sample_star.png"}) {
    prompt_with_camera(picture);
    tap_join();
    EXPECT_TRUE(progress_stopped()) << picture;
    EXPECT_TRUE(holder->calls.empty()) << picture;
    // The link is made by the holder's connect call, so no link means that the scan never got as
    // far as an address.
    EXPECT_FALSE(holder->link);
    prompt->remove_from_parent();
    loop->advance(1);
  }
  EXPECT_EQ(station.student_count(), 0);
}

TEST_F(classroom_join, AScannedAddressOffTheClassroomNetworkOrWithoutAPortBreaksWithError) {
  // In turn an address off the local networks, one without a port, one with a part above 255, one
  // with port zero, and a host name in place of numbers.
  for (auto text : {"8.8.8.8:80", "127.0.0.1", "192.168.1.300:80", "127.0.0.1:0", "localhost:80"}) {
    holder->calls.clear();
    // Each round writes code.png anew under the same path, so the camera is emptied before the
    // file changes and given the path again afterwards.
    rt::QrScanner::set_camera_picture("");
    auto picture = (storage.root() / "code.png").string();
    ASSERT_TRUE(station::write_qr_picture(text, picture));
    prompt_with_camera(picture);
    tap_join();
    // Expected without pumping the loop, because the address is refused before anything would have
    // to come over the network.
    EXPECT_TRUE(holder->called("resume:" + iplay_socket_main_class::ERROR_TEXT)) << text;
    EXPECT_FALSE(holder->link->clientSocket);
    prompt->remove_from_parent();
  }
}

// The join helper also returns on a "resume:" line, so it serves for a refused join as well.
TEST_F(classroom_link_fixture, ARejectionShowsTheStationsMessageAndBreaks) {
  station.set_join_rule({.answer = station::JoinRule::Answer::reject, .reason = "someNewReason",
                         .error_message = "Class is full <b>" + std::string(300, 'x')});
  join();
  // The station's text is cut to 200 characters: the opening words with the tag take 17, which
  // leaves 183 of the 300 letters. The tag stays in the text as it was sent.
  std::string shown = "Class is full <b>" + std::string(200 - 17, 'x');
  EXPECT_TRUE(holder->called("message:" + shown));
  EXPECT_TRUE(holder->called("resume:" + shown));
  EXPECT_FALSE(holder->link->clientSocket);
  // The link closes its side too, which the station notices as a pupil departing.
  ASSERT_TRUE(pump_until([&] { return station.departed_count() == 1; }));
}

// The rounds follow one another without a stop between them, so each new start has to replace the
// quiz id and index of the one before.
TEST_F(classroom_link_fixture, AStartedQuizIsFetchedAndAnswersCarryItsIdTheEchoedIndexAndTheResult) {
  join();
  struct Case {
    Amf3Value quiz_id;
    Amf3Value index;
  };
  auto object_index = Amf3Value::object(
      {{"row", Amf3Value::of(7)}, {"cells", Amf3Value::array({Amf3Value::of("a"), Amf3Value::null_value()})}});
  auto array_index = Amf3Value::array({Amf3Value::of(1), Amf3Value::array({Amf3Value::of(2)})});
  // Gives the array a named member beside its numbered ones, which AMF3 allows, so the echo has to
  // keep both parts.
  array_index.members["team"] = Amf3Value::object({{"name", Amf3Value::of("Red")}});
  // The id is read as a whole number even from text: " +5001abc" gives 5001, with the space, the
  // sign and the trailing letters ignored. The index may be of any type and has to come back as it
  // was sent.
  for (const auto& [quiz_id, index] : std::vector<Case>{{Amf3Value::of(5001), Amf3Value::of(3)},
                                                        {Amf3Value::of("5001"), Amf3Value::of(2.5)},
                                                        {Amf3Value::of(" +5001abc"), Amf3Value::of("row7")},
                                                        {Amf3Value::of(5001), object_index},
                                                        {Amf3Value::of(5001), array_index}}) {
    holder->calls.clear();
    station.start_quiz(quiz_id, Amf3Value::of("Red"), index);
    ASSERT_TRUE(pump_until([&] { return holder->called_starting("quiz:"); }));
    EXPECT_TRUE(holder->called_starting("quiz:5001:Red:<quiz><title>Farm Words</title>")) << holder->calls[0];
    // Counted before the two answers are sent, so they are the messages at this position and the
    // next.
    auto before = station.received_count();
    holder->link->ping_live_socket_function(5001, true, statics::IPLAY_ANSWER);
    holder->link->ping_live_socket_function(5001, false, statics::IPLAY_ANSWER);
    ASSERT_TRUE(pump_until([&] { return station.received_count() == before + 2; }));
    auto messages = station.received();
    const auto& right = messages[before].message;
    // The id goes back as a number even in the rounds where the station sent it as text.
    EXPECT_EQ(*right.member("quizID"), Amf3Value::of(5001));
    EXPECT_EQ(*right.member("myDataGridIndex"), index);
    EXPECT_EQ(*right.member("correct"), Amf3Value::of(true));
    EXPECT_EQ(*messages[before + 1].message.member("correct"), Amf3Value::of(false));
    EXPECT_EQ(right.member("UUID")->text, statics::app_uuid);
  }
  holder->calls.clear();
  holder->link->ping_live_socket_function(5001, true, statics::IPLAY_STUDENTENDQUIZ);
  ASSERT_TRUE(pump_until([&] { return station_message("studentEndQuiz").type == rt::Amf3Type::object; }));
  // Ending the quiz is no answer, so the true passed in above is not sent on. The index is still
  // that of the last quiz started.
  EXPECT_FALSE(station_message("studentEndQuiz").member("correct"));
  EXPECT_EQ(*station_message("studentEndQuiz").member("myDataGridIndex"), array_index);
  // The whole list is compared: the worksheet is removed first, then the message is shown, and
  // nothing else is asked of the screen.
  EXPECT_EQ(holder->calls, (std::vector<std::string>{"remove:Quit", "message:" + iplay_socket_main_class::STUDENT_ENDED_TEXT}));
  EXPECT_EQ(holder->link->currentTeacher_var, statics::IPLAY_STATUS_IGNORE_TEACHER);
}

// The server answers an id of no quiz with a status word, which goes to the screen like any reply.
TEST_F(classroom_link_fixture, AnIdWithoutANumberOrBeyondAnIntFetchesQuizZero) {
  join();
  struct IdCase {
    Amf3Value quiz_id;
    std::string fetched;
  };
  // An int ends at 2147483647, which is kept, while 3000000000 and -2147483649 lie outside and
  // become 0. A negative id inside the range, -7, is asked for as it is.
  for (const auto& [quiz_id, fetched] : std::vector<IdCase>{{Amf3Value::of(0), "0"},
                                                            {Amf3Value::of("quiz"), "0"},
                                                            {Amf3Value::of(3000000000.0), "0"},
                                                            {Amf3Value::of("-2147483649"), "0"},
                                                            {Amf3Value::of(-7), "-7"},
                                                            {Amf3Value::of("2147483647"), "2147483647"}}) {
    holder->calls.clear();
    station.start_quiz(quiz_id, Amf3Value::of("Red"), Amf3Value::of(1));
    ASSERT_TRUE(pump_until([&] { return holder->called_starting("quiz:"); })) << fetched;
    // One call and no more: the status word reaches the screen as an ordinary reply, not as a
    // failure.
    EXPECT_EQ(holder->calls, std::vector<std::string>{"quiz:" + fetched + ":Red:INVALIDDATA"});
  }
}

TEST_F(classroom_link_fixture, AQuizStartWithoutATeamStartsNothing) {
  join();
  // Has a quiz id but no team, so it must not even lead to a request.
  station.send(Amf3Value::object({{"command", Amf3Value::of("startQuiz")}, {"quizID", Amf3Value::of(5001)}}));
  // a last, good one: everything before it has been handled once its reply arrives
  station.start_quiz(Amf3Value::of(5002), Amf3Value::of("Blue"), Amf3Value::of(1));
  ASSERT_TRUE(pump_until([&] { return holder->called_starting("quiz:"); }));
  settle();
  // Counted after everything has settled, so a late reply to the first start would show up as a
  // second quiz.
  EXPECT_EQ(std::count_if(holder->calls.begin(), holder->calls.end(), [](auto& c) { return c.rfind("quiz:", 0) == 0; }), 1);
  EXPECT_TRUE(holder->called_starting("quiz:5002:Blue:"));
}

TEST_F(classroom_link_fixture, AQuizReplyAfterABreakIsDropped) {
  join();
  // Holds the server's reply back, so that the break falls between the request and its answer.
  // Once the request has arrived and the link is broken, the reply is let go and must find nobody
  // waiting.
  server->switches().stall("primary_getQXML.php");
  station.start_quiz(5001, "Red", Amf3Value::of(1));
  ASSERT_TRUE(received("primary_getQXML.php"));
  holder->link->breakFromTeacher_function("", true);
  server->switches().release_all();
  settle();
  loop->advance(0.1);
  EXPECT_FALSE(holder->called_starting("quiz:"));
}

// One stop from the station. Without a value for you_are_winner the stop carries no such member at
// all.
struct StopCase {
  const char* name;
  std::optional<Amf3Value> you_are_winner;
  bool winner_shown;
};

TEST_F(classroom_link_fixture, AStopEndsTheQuizAndShowsTheWinnerOverlayOnlyForAWinningNumber) {
  join();
  // The number 1 and the text "1" both win. A plain true does not, although many conversions would
  // turn it into 1.
  for (const auto& stop : std::vector<StopCase>{{"1", Amf3Value::of(1), true},
                                                {"0", Amf3Value::of(0), false},
                                                {"\"1\"", Amf3Value::of("1"), true},
                                                {"true", Amf3Value::of(true), false},
                                                {"missing", std::nullopt, false}}) {
    holder->calls.clear();
    station.stop_quiz(stop.you_are_winner);
    // An unknown command and a start without a team follow each stop, and neither may disturb how
    // it is handled or end the link.
    station.send(command("no such command"));
    station.send(Amf3Value::object({{"command", Amf3Value::of("startQuiz")}, {"quizID", Amf3Value::of(1)}}));
    ASSERT_TRUE(pump_until([&] { return holder->called("remove:Ended"); })) << stop.name;
    loop->advance(0.1);
    EXPECT_EQ(holder->called("win:itemshow"), stop.winner_shown) << stop.name;
    // The ended text comes before anything else, the winner overlay included.
    EXPECT_EQ(holder->calls.at(0), "message:" + iplay_socket_main_class::QUIZ_ENDED_TEXT) << stop.name;
  }
}

TEST_F(classroom_link_fixture, AStopWhileAnAnswerIsJudgedLeavesTheWorksheetOpen) {
  join();
  holder->calls.clear();
  // Puts the link directly into the state in which it ignores the teacher, without playing a quiz
  // to get there.
  holder->link->currentTeacher_var = statics::IPLAY_STATUS_IGNORE_TEACHER;
  station.stop_quiz(Amf3Value::of("1"));
  ASSERT_TRUE(pump_until([&] { return holder->called("win:itemshow"); }));
  // The win is still shown, but there is no "remove:" line and no message, and the link goes on
  // ignoring the teacher.
  EXPECT_EQ(holder->calls, std::vector<std::string>{"win:itemshow"});
  EXPECT_EQ(holder->link->currentTeacher_var, statics::IPLAY_STATUS_IGNORE_TEACHER);
}

// One way for a joined link to end: act is run on the station after the join, and shown is the
// text the join prompt must come back with.
struct BreakCase {
  const char* name;
  std::function<void(station::TeacherStation&)> act;
  std::string shown;
};

TEST_F(classroom_link_fixture, EveryEndOfTheLinkReturnsToTheJoinPromptWithItsText) {
  std::vector<std::uint8_t> truncated = rt::Amf3Encoder::encode(command("accepted"));
  // Without its last byte the message is incomplete and not yet wrong, so the link goes on
  // waiting. The close is what ends it, hence the disconnected text where malformed bytes give the
  // error text.
  truncated.pop_back();
  std::vector<BreakCase> cases{
      {"disconnectStudent", [](auto& s) { s.disconnect_students(); }, iplay_socket_main_class::DISCONNECTED_TEXT},
      {"endSession", [](auto& s) { s.end_session(); }, iplay_socket_main_class::SESSION_ENDED_TEXT},
      {"abrupt close", [](auto& s) { s.close_abruptly(); }, iplay_socket_main_class::DISCONNECTED_TEXT},
      {"truncated, then closed",
       [truncated](auto& s) {
         s.send_raw(truncated);
         s.close_abruptly();
       },
       iplay_socket_main_class::DISCONNECTED_TEXT},
  };
  for (std::vector<std::uint8_t> hostile : std::vector<std::vector<std::uint8_t>>{
           {0x0A, 0x0B, 0x01, 0x03, 'a', 0x09, 0x03, 0x01, 0x09, 0x03, 0x01, 0x09, 0x03, 0x01, 0x09, 0x03, 0x01, 0x09,
            0x03, 0x01, 0x09, 0x03, 0x01, 0x09, 0x03, 0x01, 0x09, 0x03, 0x01, 0x01},  // too deep
           {0x06, 0xBF, 0xFF, 0xFF, 0xFF},                                            // a huge length
           {0x0A, 0x0B, 0x01, 0x03, 'a', 0x06, 0x08, 0x01},                           // a reference out of range
           {0x0A, 0x07, 0x07, 'F', 'l', 'e', 'x', 0x01},                              // externalizable
           {0x07, 0x01},
           amf3_test::seven_deep_then({0x09, 0x03, 0x01, 0x09, 0x02}),  // too deep through a reference
           amf3_test::string_and_references(4000, 100)}) {                // 4 KiB pasted into 400 KB
    // The bytes are captured by value, since the loop's variable is gone by the time the case is
    // run.
    cases.push_back({"hostile bytes", [hostile](auto& s) { s.send_raw(hostile); }, iplay_socket_main_class::ERROR_TEXT});
  }
  // a typed object with a class name is read as a plain map, never made, and is no station's message
  std::vector<std::uint8_t> typed{0x0A, 0x1B, 0x07, 'J', 'o', 'b', 0x0F, 'c', 'o', 'm', 'm', 'a', 'n', 'd',
                                  0x06, 0x0D, 'e', 'x', 'p', 'l', 'o', 'd', 0x01};
  cases.push_back({"typed", [typed](auto& s) { s.send_raw(typed); }, iplay_socket_main_class::ERROR_TEXT});
  // All cases share one station and one link object, so each round also proves that a link can
  // join again after the break before it.
  for (const auto& end : cases) {
    holder->calls.clear();
    join();
    // The join helper is content with a "resume:" line too, so this makes sure that the pupil was
    // let in before the link is ended.
    ASSERT_TRUE(holder->called("prompt:false")) << end.name;
    end.act(station);
    ASSERT_TRUE(pump_until([&] { return holder->called_starting("resume:"); })) << end.name;
    EXPECT_TRUE(holder->called("resume:" + end.shown)) << end.name << ": " << holder->calls.back();
    EXPECT_FALSE(holder->link->clientSocket) << end.name;
    // Whatever ended the link, it is left heeding the teacher, ready for the next join.
    EXPECT_EQ(holder->link->currentTeacher_var, statics::IPLAY_STATUS_HEED_TEACHER);
  }
}

TEST_F(classroom_link_fixture, AStationThatCannotBeReachedIsAnError) {
  // The port is read while the station still runs, so the link then tries one on which the
  // listener has just gone.
  int port = station.port();
  station.stop();
  holder->connect_qr_function("127.0.0.1", port);
  ASSERT_TRUE(pump_until([&] { return holder->called_starting("resume:"); }));
  EXPECT_TRUE(holder->called("resume:" + iplay_socket_main_class::ERROR_TEXT));
}

TEST_F(classroom_link_fixture, ASilentStationBreaksTheJoinAfterTwentySecondsOfClock) {
  station::JoinRule silence;
  silence.answer = station::JoinRule::Answer::silence;
  station.set_join_rule(silence);
  holder->connect_qr_function("127.0.0.1", station.port());
  // Waits for the pupil's details to arrive, so it is the missing answer that is timed and not a
  // missing connection.
  ASSERT_TRUE(pump_until([&] { return station.received_count() == 1; }));
  // With a limit of 20 seconds the two checks stand at 19.9, when the link must still wait, and at
  // 20.1, when it must have given up. Only the loop's clock is moved, so the test does not last
  // that long.
  loop->advance(iplay_socket_main_class::join_time_limit - 0.1);
  EXPECT_FALSE(holder->called_starting("resume:"));
  loop->advance(0.2);
  EXPECT_TRUE(holder->called("resume:" + iplay_socket_main_class::ERROR_TEXT));
  ASSERT_TRUE(pump_until([&] { return station.departed_count() == 1; }));
}

TEST_F(classroom_link_fixture, LeavingSendsNothingAndAnswersWithoutALinkGoNowhere) {
  join();
  auto before = station.received_count();
  holder->link->breakFromTeacher_function("", true);
  // Leaving by choice brings the prompt back with an empty text.
  EXPECT_TRUE(holder->called("resume:"));
  holder->link->ping_live_socket_function(5001, true, statics::IPLAY_ANSWER);
  ASSERT_TRUE(pump_until([&] { return station.departed_count() == 1; }));
  // Compared only after the station has seen the pupil depart, so anything sent before the close
  // would already have been counted. Neither the leaving nor the answer after it may add a
  // message.
  EXPECT_EQ(station.received_count(), before);
}

}  // namespace
}  // namespace app_test
