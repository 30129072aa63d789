// The speech requests against the school server: exactly the fields each sends, the reply test, the
// getters of a unit reply, and the codes of failed requests.

#include <gtest/gtest.h>

#include "app/sr_manager_package/SRURLRequestManager.h"
#include "tests/app/srdata/speech_server_fixture.h"

namespace {

using app::SRGlobal;
using srdata_test::fields;

// Shared by the tests here: `load` asks for a unit's list, `upload_and_wait` sends scores, and
// `log` gathers the status events that `manager` reports meanwhile.
class SRURLRequestManagerTest : public srdata_test::speech_server_fixture {
 protected:
  void load(int mode, long long bookID = 101) {
    // The count is taken before the request, so a second load in the same test waits for its own
    // event and not for one already logged.
    const auto heard = log.events.size();
    manager.LoadUnit(1, 1, mode, 1001, 1, "student", scripts(), 1, "pupil1", "S", bookID);
    // A fatal assertion in a helper leaves only the helper: after a timeout the calling test still
    // runs on.
    ASSERT_TRUE(pump_until([&] { return log.events.size() > heard; }));
  }
  // A successful upload adds no event to `log`, so arrival is read from the requests the server
  // has recorded, and the transfer is then left to finish.
  void upload_and_wait(const std::string& script, const std::function<void()>& upload) {
    upload();
    ASSERT_TRUE(pump_until([&] { return !requests_to(script).empty(); }));
    settle_requests();
  }
  // With no transfer left under way, an event that a reply would cause has had its chance to reach
  // `log` before a test counts the events.
  void settle_requests() {
    pump_until([this] { return loop->service<rt::WebClient>().transfers_under_way() == 0; });
  }
  // Gives each node as score, colon, text, in list order: a node "cat" with score 3 becomes
  // "3:cat".
  std::vector<std::string> node_texts() const {
    std::vector<std::string> texts;
    for (const auto& node : manager.GetXMLNodeList()) {
      texts.push_back(std::string(node.node.attribute("score").value()) + ":" + node.node.text().get());
    }
    return texts;
  }

  app::SRURLRequestManager manager;
  // Declared after `manager`, because it is built on it and has to be destroyed before it.
  jobs_test::status_log log{manager};
};

TEST_F(SRURLRequestManagerTest, AWordListSendsTheUserFieldsAndTheBookWithoutAStamp) {
  // Stored before the load so that the reply can carry it: word 12 comes back as "3:cat", while
  // "hen", which has no stored score, shows 0.
  server->store().keep_speech_scores("pupil1", {{12, 3, ""}});
  load(SRGlobal::MODE_WORD);
  auto sent = requests_to("getSpeechWords.php");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  // The whole field set is compared, so one field too many, such as a stamp, fails as surely as a
  // missing one.
  EXPECT_EQ(sent[0].fields, fields({{"userID", "pupil1"},
                                    {"uid", "1001"},
                                    {"userType", "student"},
                                    {"teacherOrStudent", "S"},
                                    {"bookID", "101"},
                                    {"activityid", "1"}}));
  ASSERT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(manager.GetVersion(), 2);
  EXPECT_EQ(manager.GetPrefileName(), "w1_1_");
  EXPECT_EQ(manager.GetWordZipFileName(), "w1_1.zip");
  EXPECT_EQ(manager.GetWordZipFileURL(), server->addresses().files() + "speech/");
  EXPECT_EQ(node_texts(), (std::vector<std::string>{"0:hen", "3:cat"}));
}

TEST_F(SRURLRequestManagerTest, ASentenceListNamesItsFilesByTheExtFileAddress) {
  load(SRGlobal::MODE_SENTENCE);
  ASSERT_EQ(requests_to("getSpeechSentences.php").size(), 1u);
  ASSERT_EQ(log.last().type, "COMPLETE");
  // One address gives all three values: its last part is the prefix, that part plus ".zip" the
  // file name, and the rest, slash included, the folder.
  EXPECT_EQ(manager.GetPrefileName(), "s1_1");
  EXPECT_EQ(manager.GetSentenceZipFileName(), "s1_1.zip");
  EXPECT_EQ(manager.GetSentenceFileURL(), server->addresses().files() + "speech/");
  EXPECT_EQ(node_texts(), std::vector<std::string>{"0:The red hen finds a grain."});
}

TEST_F(SRURLRequestManagerTest, AddressesSplitAtTheirLastSlash) {
  server->switches().answer_with(
      "getSpeechSentences.php",
      "<?xml version=\"1.0\"?><unit><version>4</version><extFile>http://h/s/u1</extFile></unit>");
  load(SRGlobal::MODE_SENTENCE);
  EXPECT_EQ(manager.GetPrefileName(), "u1");
  EXPECT_EQ(manager.GetSentenceZipFileName(), "u1.zip");
  EXPECT_EQ(manager.GetSentenceFileURL(), "http://h/s/");

  server->switches().answer_with("getSpeechWords.php",
                                 "<?xml version=\"1.0\"?><unit><version>4</version><gramFile>u1_</gramFile>"
                                 "<zipfile>http://h/u1.zip/files/u1.zip</zipfile></unit>");
  load(SRGlobal::MODE_WORD);
  EXPECT_EQ(manager.GetWordZipFileName(), "u1.zip");
  EXPECT_EQ(manager.GetWordZipFileURL(), "http://h/u1.zip/files/");
}

// Runs the same check once for each reply text, with the fixture's `load` and `log`.
class SRUnusableReplyTest : public SRURLRequestManagerTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(SRUnusableReplyTest, IsErrorTenFiveOhOne) {
  server->switches().answer_with("getSpeechWords.php", GetParam());
  load(SRGlobal::MODE_WORD);
  EXPECT_EQ(log.last().type, "ERROR");
  EXPECT_EQ(log.last().code, 10501);
}

// The first three are no complete document: a bare word, a blank and a unit that is never closed.
// The other three are well formed, but each lacks one needed element: the version, the gramFile or
// the zipfile.
INSTANTIATE_TEST_SUITE_P(
    Replies, SRUnusableReplyTest,
    ::testing::Values("INVALIDUSER", " ", "<?xml version=\"1.0\"?><unit><version>1</version>",
                      "<?xml version=\"1.0\"?><unit><gramFile>p</gramFile><zipfile>a/p.zip</zipfile></unit>",
                      "<?xml version=\"1.0\"?><unit><version>1</version><zipfile>a/p.zip</zipfile></unit>",
                      "<?xml version=\"1.0\"?><unit><version>1</version><gramFile>p</gramFile></unit>"));

TEST_F(SRURLRequestManagerTest, AnUnknownBookIsNoUnit) {
  // No unit comes back for book 999, and this ends in the same code as an unusable reply, not in
  // that of a failed request.
  load(SRGlobal::MODE_WORD, 999);
  EXPECT_EQ(log.last().code, 10501);
}

TEST_F(SRURLRequestManagerTest, ASingleUploadSendsTheRememberedUserId) {
  // The load has to come first: `UploadScore` takes no numeric user id, and the uid 1001 expected
  // below is the one given to this load.
  load(SRGlobal::MODE_WORD);
  upload_and_wait("setSpeechWordScore.php", [&] {
    manager.UploadScore(3, 11, SRGlobal::MODE_WORD, scripts(), "student", 1, "pupil1", "S", 1);
  });
  EXPECT_EQ(requests_to("setSpeechWordScore.php").at(0).fields, fields({{"userID", "pupil1"},
                                                                        {"uid", "1001"},
                                                                        {"userType", "student"},
                                                                        {"teacherOrStudent", "S"},
                                                                        {"activityid", "1"},
                                                                        {"wordID", "11"},
                                                                        {"score", "3"},
                                                                        {"percent", "0"}}));
  auto stored = server->store().speech_scores("pupil1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].score, 3);
  // The single event is the load's own; the upload succeeded without reporting anything.
  EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(SRURLRequestManagerTest, BulkUploadsJoinEachListWithCommas) {
  // Without a `percent` the record has no such key at all, which is how the word entries below are
  // made; the manager then sends 0 for each.
  auto entry = [](std::string id, std::string score, std::optional<std::string> percent) {
    auto made = std::make_shared<app::record>(app::record{{"id", id}, {"score", score}});
    if (percent) made->set("percent", *percent);
    return made;
  };
  upload_and_wait("setSpeechSentenceScore.php", [&] {
    manager.UploadAllScore(1, 1, SRGlobal::MODE_SENTENCE, 1001, 1, "student",
                           {entry("51", "5", "66"), entry("52", "0", "0"), entry("53", "-1", "100")},
                           scripts(), 1, "pupil1", "S", 1);
  });
  auto sentences = requests_to("setSpeechSentenceScore.php").at(0).fields;
  EXPECT_EQ(sentences.find("wordID")->second, "51,52,53");
  // A sentence of 32 words all said right fills the pattern, which travels as -1.
  EXPECT_EQ(sentences.find("score")->second, "5,0,-1");
  EXPECT_EQ(sentences.find("percent")->second, "66,0,100");
  EXPECT_EQ(sentences.find("uid")->second, "1001");
  EXPECT_EQ(sentences.count("tt"), 0u);
  EXPECT_EQ(server->store().speech_sentence_scores("pupil1").at(2).percent, 100);
  EXPECT_EQ(server->store().speech_sentence_scores("pupil1").at(2).score, -1);

  upload_and_wait("setSpeechWordScore.php", [&] {
    manager.UploadAllScore(1, 1, SRGlobal::MODE_WORD, 1001, 1, "student",
                           {entry("11", "1", {}), entry("12", "4", {}), entry("13", "0", {})}, scripts(), 1,
                           "pupil1", "S", 1);
    // An empty list still makes a request, whose joined fields are empty strings.
    manager.UploadAllScore(1, 1, SRGlobal::MODE_WORD, 1001, 1, "student", {}, scripts(), 1, "pupil1", "S", 1);
  });
  // `upload_and_wait` is content with one recorded request, so the second is waited for here.
  pump_until([&] { return requests_to("setSpeechWordScore.php").size() == 2; });
  settle_requests();
  auto words = requests_to("setSpeechWordScore.php");
  ASSERT_EQ(words.size(), 2u);
  // Both uploads are under way together and may arrive in either order, so the percents are
  // compared without regard to order.
  std::multiset<std::string> percents;
  for (const auto& request : words) percents.insert(request.fields.find("percent")->second);
  EXPECT_EQ(percents, (std::multiset<std::string>{"0,0,0", ""}));
  // No list was loaded in this test, so any event here would come from an upload that failed.
  EXPECT_TRUE(log.events.empty());
}

TEST_F(SRURLRequestManagerTest, FailedRequestsCarryTheirCodes) {
  // Both scripts fail from the start, and the code tells which kind of request it was: 101 for the
  // list, 102 for the upload. Unlike a success, a failed upload does add an event, so the count
  // grows by one each time.
  server->switches().answer_http_status("getSpeechWords.php", 500);
  server->switches().answer_http_status("setSpeechWordScore.php", 500);
  load(SRGlobal::MODE_WORD);
  EXPECT_EQ(log.last().code, 101);
  manager.UploadScore(1, 11, SRGlobal::MODE_WORD, scripts(), "student", 1, "pupil1", "S", 1);
  ASSERT_TRUE(pump_until([&] { return log.events.size() == 2; }));
  EXPECT_EQ(log.last().code, 102);
  // No request can be made to an address of this scheme, so there is no HTTP status to report, and
  // the code is 1 instead of 102.
  manager.UploadScore(1, 11, SRGlobal::MODE_WORD, "nowhere://at/all/", "student", 1, "pupil1", "S", 1);
  ASSERT_TRUE(pump_until([&] { return log.events.size() == 3; }));
  EXPECT_EQ(log.last().code, 1);
}

}  // namespace
