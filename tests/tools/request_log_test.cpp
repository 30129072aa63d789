/*
 * Sends requests through the fixture's helpers and then looks them up by script name in the log
 * the server keeps. The expected fields are built with the same helpers that built the request, so
 * an added, lost or altered field shows up as a difference. The last test uses a log of its own,
 * without a server.
 */
#include "tests/tools/school_server_fixture.h"

namespace {

using RequestLog = SchoolServerFixture;
using Fields = SchoolServerFixture::Fields;

TEST_F(RequestLog, EachRequestIsRecordedWithExactlyItsFieldsAndNoPassword) {
  post_form("bookLogin.php", with(login_fields("pupil1"), {{"password", "reading"}}));
  auto logins = server->requests().to("bookLogin.php");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].method, "POST");
  // The password field stays in the record with its value replaced, so a reader can still see that
  // it was sent.
  EXPECT_EQ(logins[0].fields, with(login_fields("pupil1"), {{"password", "<hidden>"}}));
  // A form post is recorded through its fields alone; only the JSON test below expects a body as
  // well.
  EXPECT_EQ(logins[0].body, "");

  get("primary_getQXML.php", with(pupil_fields(), {{"exid", "5001"}}));
  auto quizzes = server->requests().to("primary_getQXML.php");
  ASSERT_EQ(quizzes.size(), 1u);
  EXPECT_EQ(quizzes[0].method, "GET");
  EXPECT_EQ(quizzes[0].fields, with(pupil_fields(), {{"exid", "5001"}}));
}

TEST_F(RequestLog, TheSwitchUserDocumentIsRecordedWithoutItsPassword) {
  auto data = nlohmann::json::array({{{"newUserID", "teacher1"}, {"newUserPassword", "teaching"}},
                                     {{"userIdx", 1001}, {"userType", "student"}}});
  post_form("bookSwitchUserVer2.php", {{"data", data.dump()}, {"tt", "5"}});
  auto switches = server->requests().to("bookSwitchUserVer2.php");
  ASSERT_EQ(switches.size(), 1u);
  // The "data" field is itself JSON text, and its password sits inside the first element. Parsing
  // it again lets the test check single members and compare the second element whole, whatever the
  // spacing.
  auto recorded = nlohmann::json::parse(switches[0].fields.find("data")->second);
  EXPECT_EQ(recorded[0]["newUserID"], "teacher1");
  EXPECT_EQ(recorded[0]["newUserPassword"], "<hidden>");
  EXPECT_EQ(recorded[1], data[1]);
  EXPECT_EQ(switches[0].fields.count("tt"), 1u);
}

TEST_F(RequestLog, AJsonBodyIsRecordedWholeAndByMember) {
  auto body = pupil_json();
  body["activity_id"] = 101;
  post_json("primary_getLyrics.php", body);
  auto asked = server->requests().to("primary_getLyrics.php");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(asked[0].body), body);
  // Numbers in the body become text in the fields: activity_id 101 is recorded as "101", and so is
  // `tt`.
  EXPECT_EQ(asked[0].fields, (Fields{{"userID", "pupil1"},
                                     {"uid", "1001"},
                                     {"userType", "student"},
                                     {"teacherOrStudent", "S"},
                                     {"tt", "1700000000000"},
                                     {"activity_id", "101"}}));
}

// With room for two, adding "a", "b" and "c" drops "a", and the rest stay oldest first.
TEST(RequestLogCapacity, KeepsTheLatestRequests) {
  school::RequestLog log(2);
  for (const char* script : {"a", "b", "c"}) log.add({script, "GET", {}, {}});
  auto kept = log.all();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].script, "b");
  EXPECT_EQ(kept[1].script, "c");
}

}  // namespace
