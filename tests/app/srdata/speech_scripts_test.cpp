// The school server's speech scripts seen from outside: they want the four user fields of one account,
// a book with a speech unit, and lists of whole numbers of one length.

#include <gtest/gtest.h>

#include "tests/app/srdata/speech_server_fixture.h"

namespace {

// Posts forms to the running server and compares the reply bodies, then reads the server's store
// to see what the uploads left behind. The tests start from one complete set of account fields and
// change or drop single entries, so a refusal can be traced to the field that was changed.
class SpeechScriptsTest : public srdata_test::speech_server_fixture {
 protected:
  static Fields user() {
    return {{"userID", "pupil1"},
            {"uid", "1001"},
            {"userType", "student"},
            {"teacherOrStudent", "S"},
            {"activityid", "1"}};
  }
};

TEST_F(SpeechScriptsTest, ListsNeedOneAccountAndABookWithASpeechUnit) {
  EXPECT_EQ(post_form("getSpeechWords.php", with(user(), {{"uid", "2001"}, {"bookID", "101"}})),
            "INVALIDUSER");
  EXPECT_EQ(post_form("getSpeechWords.php", without(with(user(), {{"bookID", "101"}}), "userType")),
            "INVALIDDATA");
  EXPECT_EQ(post_form("getSpeechSentences.php", with(user(), {{"bookID", "201"}})), "INVALIDDATA");
  auto reply = post_form("getSpeechSentences.php", with(user(), {{"bookID", "102"}}));
  // Book 102 is unit 3_2, whose sentence pack is speech/s3_2.zip; the reply names it without the
  // .zip ending.
  EXPECT_NE(reply.find("<extFile>" + server->addresses().files() + "speech/s3_2</extFile>"),
            std::string::npos)
      << reply;
  // Nothing was uploaded for sentence 51, so it comes with score 0 rather than without the
  // attribute.
  EXPECT_NE(reply.find("<node sentence_id=\"51\" score=\"0\">Up and away we go.</node>"), std::string::npos)
      << reply;
}

TEST_F(SpeechScriptsTest, UploadsKeepTheLatestScoreOfEachIdAndRefuseListsThatDoNotMatch) {
  EXPECT_EQ(post_form("setSpeechWordScore.php",
                      with(user(), {{"wordID", "11,12"}, {"score", "1,4"}, {"percent", "0,0"}})),
            "OK");
  // This names word 12 alone: 11 must keep its 1, while 12 drops from 4 to 2, so the latest score
  // wins and not the highest.
  EXPECT_EQ(
      post_form("setSpeechWordScore.php", with(user(), {{"wordID", "12"}, {"score", "2"}, {"percent", "0"}})),
      "OK");
  // One fault each: two ids with one score, an id that is no number, a trailing comma that leaves
  // an empty id, and no percent for one id.
  for (auto [ids, scores, percents] : {std::tuple{"11,12", "1", "0,0"}, std::tuple{"11,x", "1,2", "0,0"},
                                       std::tuple{"11,", "1,2", "0,0"}, std::tuple{"11", "1", ""}}) {
    auto fields = with(user(), {{"wordID", ids}, {"score", scores}, {"percent", percents}});
    EXPECT_EQ(post_form("setSpeechWordScore.php", fields), "INVALIDDATA")
        << ids << " " << scores << " " << percents;
  }
  auto stored = server->store().speech_scores("pupil1");
  // Still two entries after four refused uploads, so none of them added an id.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].score, 1);
  EXPECT_EQ(stored[1].score, 2);
  EXPECT_TRUE(server->store().speech_sentence_scores("pupil1").empty());
}

}  // namespace
