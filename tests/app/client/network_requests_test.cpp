// What each operation of the web-server client sends, as the school server received it.

#include <nlohmann/json.hpp>
#include <regex>

#include "tests/app/client/client_fixture.h"

namespace {

using app::network_main_class;
using app::statics;
using Fields = SchoolServerFixture::Fields;

// These are the account values that client_fixture's SetUp() puts into the hub's user data. The
// cases built on them pass only while both places agree, so a changed id, type or letter has to
// change in both.
const Fields pupil = {
    {"userID", "pupil1"}, {"uid", "1001"}, {"userType", "student"}, {"teacherOrStudent", "S"}};
// Both login cases expect these fields; the manual one adds the password. The flag
// primaryWithStarter is the text "true" here, while switch_user_document() carries it as a JSON
// boolean.
const Fields login = {{"login", "pupil1"}, {"talvOrIndv", "talvor"},       {"appLevel", "primary"},
                      {"prefix", "v2_"},   {"primaryWithStarter", "true"}, {"versionnumber", "1"}};
const std::string lyrics = R"(<myLyrics title="Hen"><edit page="0" line="1" w="2">red</edit></myLyrics>)";

// Works on its own copy of the first argument, so the shared constants stay as they are while each
// case adds its fields. The insert never overwrites a value that is already there.
Fields joined(Fields fields, const Fields& more) {
  fields.insert(more.begin(), more.end());
  return fields;
}

// Builds the two-part document: the user to switch to, then the present one. It is used twice,
// once with the real password as the client's input and once with "<hidden>" as the text expected
// in the server's record. The two are compared as dumped text, which works because nlohmann::json
// writes object keys in sorted order.
nlohmann::json switch_user_document(const std::string& password) {
  return nlohmann::json::array({{{"newUserID", "teacher1"},
                                 {"newUserPassword", password},
                                 {"talvOrIndv", "talvor"},
                                 {"appLevel", "primary"},
                                 {"primaryWithStarter", true},
                                 {"versionnumber", "1"},
                                 {"prefix", "v2_"}},
                                {{"userIdx", 1001}, {"userType", "student"}}});
}

// One row of the table: `send` makes the call, and the other members say what the server must have
// recorded for it.
struct request_case {
  const char* operation;
  std::function<void(network_main_class&)> send;
  std::string script;
  std::string method;
  Fields fields;  // besides `tt` (and `datetime`, checked for its form)
};

// Some arguments are changed or dropped on the way. The score "3/4" also yields percent 75, which
// is 3 * 100 / 4. The last number of a score request, 3, is sent as categoryid for the book chart
// only; the score list and the category chart are called with the same 3 and must not send it.
std::vector<request_case> request_cases() {
  // The cases below capture this handler by copy, because they run after this function has
  // returned and a reference would dangle.
  auto ignore = [](const rt::WebOutcome&) {};
  return {
      {"manual login", [](auto& c) { c.login_function("pupil1", "reading", statics::PROMPT_LOGIN); },
       "bookLogin.php", "POST", joined(login, {{"password", "<hidden>"}})},
      {"automatic login", [](auto& c) { c.login_function("pupil1", std::nullopt, statics::AUTO_LOGIN); },
       "bookPlayAgain.php", "POST", login},
      {"switch user",
       [](auto& c) { c.switch_user_function(switch_user_document("teaching").dump()); },
       "bookSwitchUserVer2.php",
       "POST",
       {{"data", switch_user_document("<hidden>").dump()}}},
      {"school code",
       [](auto& c) { c.submit_school_code_function("TEST7", [](const auto&) {}); },
       "bookSubmitSchoolCodeVer2.php",
       "POST",
       {{"schoolcode", "TEST7"}, {"appLevel", "primary"}, {"versionnumber", "1"}}},
      {"sign-up",
       [](auto& c) {
         // The arguments go out in this order as schoolcode, schoolID, classID, name and email.
         // All five are texts, so the compiler would not notice two of them swapped; the expected
         // fields do.
         c.sign_up_book_cluber_function("TEST7", "7", "71", "Ann Lee", "ann@test.example",
                                        [](const auto&) {});
       },
       "bookSignUpAsTalvorVer2.php",
       "POST",
       {{"schoolcode", "TEST7"},
        {"schoolID", "7"},
        {"classID", "71"},
        {"name", "Ann Lee"},
        {"email", "ann@test.example"},
        {"appLevel", "primary"},
        {"versionnumber", "1"}}},
      {"pop score", [](auto& c) { c.savePopScore(); }, "savePopScore.php", "GET",
       joined(pupil, {{"popScore", "34"}, {"versionnumber", "1"}})},
      {"worksheet list", [ignore](auto& c) { c.get_primary_playlist_function(1, 2, ignore); },
       "primary_getAssessments.php", "GET",
       joined(pupil, {{"studentLevel", "1"}, {"unitID", "2"}, {"versionnumber", "1"}})},
      {"quiz document", [ignore](auto& c) { c.get_primary_xml_function(5001, ignore); },
       "primary_getQXML.php", "GET", joined(pupil, {{"exid", "5001"}, {"versionnumber", "1"}})},
      {"score save", [ignore](auto& c) { c.save_quiz_score_function(5001, "3/4", ignore); },
       "primary_saveScore.php", "GET",
       joined(pupil,
              {{"assessmentID", "5001"}, {"score", "3/4"}, {"percent", "75"}, {"versionnumber", "1"}})},
      {"score list",
       [](auto& c) { c.get_score_for_quiz_score_function("lower", statics::SCORE_LIST_STATIC, 3, {}); },
       "primary_getAllScoresVer2.php", "GET",
       joined(pupil, {{"studentLevel", "lower"}, {"primaryWithStarter", "true"}, {"versionnumber", "1"}})},
      {"category chart",
       [](auto& c) { c.get_score_for_quiz_score_function("upper", statics::SCORE_CATEGORY_STATIC, 3, {}); },
       "primary_getAllUnitsCategories.php", "GET",
       joined(pupil, {{"studentLevel", "upper"}, {"primaryWithStarter", "true"}, {"versionnumber", "1"}})},
      {"book chart",
       [](auto& c) { c.get_score_for_quiz_score_function("lower", statics::SCORE_BOOK_STATIC, 3, {}); },
       "primary_getAllUnitsCategories.php", "GET",
       joined(pupil, {{"studentLevel", "lower"},
                      {"primaryWithStarter", "true"},
                      {"versionnumber", "1"},
                      {"categoryid", "3"}})},
      {"lyrics store", [](auto& c) { c.set_lyrics_function(lyrics, 101); },
       "primary_setLyrics.php", "POST", joined(pupil, {{"activity_id", "101"}, {"activity_data", lyrics}})},
      {"lyrics fetch", [ignore](auto& c) { c.get_lyrics_function(ignore, 101); }, "primary_getLyrics.php",
       "POST", joined(pupil, {{"activity_id", "101"}})},
  };
}

using network_requests = app_test::client_fixture;

// Runs the whole table against one started app, so each case has to leave the client and the
// server's record usable for the next.
TEST_F(network_requests, EachOperationSendsTheFieldsOfItsScriptWithTheTime) {
  // The login screen is refused the pupil, so the signed-in pupil's fields stay.
  for (const char* script : {"bookLogin.php", "bookPlayAgain.php"}) {
    server->switches().answer_with(script, "INVALIDUSER");
  }
  for (const auto& c : request_cases()) {
    SCOPED_TRACE(c.operation);
    // The category chart and the book chart use the same script. Without this, received() would be
    // satisfied at once by the earlier request, and the wrong one would be compared.
    server->requests().clear();
    // Taken before the call and again after the arrival, the two times bracket the moment of
    // sending, so `tt` can be checked without a fixed clock. Both count milliseconds of the system
    // clock.
    const auto before = now_in_ms();
    c.send(client);
    ASSERT_TRUE(received(c.script));
    const auto after = now_in_ms();
    auto sent = server->requests().to(c.script).back();
    EXPECT_EQ(sent.method, c.method);
    // Has to be fatal: the next line dereferences the result of find().
    ASSERT_EQ(sent.fields.count("tt"), 1u);
    const auto tt = std::stoll(sent.fields.find("tt")->second);
    EXPECT_TRUE(before <= tt && tt <= after) << tt;
    // The varying fields are taken out once checked, so that the comparison below can be exact: a
    // missing, extra or altered field fails the case.
    sent.fields.erase("tt");
    if (auto datetime = sent.fields.find("datetime"); datetime != sent.fields.end()) {
      // Checks only the layout of digits and separators, not whether the numbers form a real date.
      EXPECT_TRUE(std::regex_match(datetime->second, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
      sent.fields.erase(datetime);
    }
    EXPECT_EQ(sent.fields, c.fields);
    ASSERT_TRUE(settle());
  }
}

// Parses the raw body, because the recorded `fields` are texts and could not tell the number 101
// from the text "101".
TEST_F(network_requests, JsonBodiesCarryTheIdAndTimeAsNumbersAndTheRestAsTexts) {
  client.set_lyrics_function(lyrics, 101);
  ASSERT_TRUE(received("primary_setLyrics.php"));
  auto body = nlohmann::json::parse(server->requests().to("primary_setLyrics.php").back().body);
  EXPECT_TRUE(body["activity_id"].is_number_integer());
  EXPECT_TRUE(body["tt"].is_number_integer());
  for (const char* text : {"userID", "uid", "userType", "teacherOrStudent", "activity_data", "datetime"}) {
    EXPECT_TRUE(body[text].is_string()) << text;
  }
  // The two numbers and the six texts checked above make eight, so an additional key fails here.
  EXPECT_EQ(body.size(), 8u);
  ASSERT_TRUE(settle());
}

// Account fields come from the server's documents and the lyrics from a book pack: bytes that are no UTF-8
// must not make the JSON body throw out of the loop.
TEST_F(network_requests, JsonBodiesSendTextsThatAreNoUtf8) {
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "e" of "ent" would become part of it. The "\xe9n" below needs no split, as "n" is no hex
  // digit.
  hub->user_data_obj_var.set(statics::LOCAL_USERTYPE_STATIC, std::string("stud\xff"
                                                                         "ent"));
  // The storing call meets bad bytes in both the user type and the lyrics, the fetching call in
  // the user type alone.
  ASSERT_NO_THROW(client.set_lyrics_function("<myLyrics title=\"H\xe9n\"/>", 101));
  ASSERT_NO_THROW(client.get_lyrics_function([](const rt::WebOutcome&) {}, 101));
  ASSERT_TRUE(received("primary_getLyrics.php"));
  ASSERT_TRUE(received("primary_setLyrics.php"));
  // received() is content with one request or more; these two checks also rule out a repeated one.
  ASSERT_EQ(server->requests().to("primary_setLyrics.php").size(), 1u);
  ASSERT_EQ(server->requests().to("primary_getLyrics.php").size(), 1u);
  // Parsing is itself a check, since nlohmann's parser throws on bytes that are not UTF-8. What
  // stands in place of the bad byte is left open; the value only has to remain a text.
  auto body = nlohmann::json::parse(server->requests().to("primary_getLyrics.php").back().body);
  EXPECT_TRUE(body["userType"].is_string());
}

}  // namespace
