// The speech data of one exercise on a temporary storage root: the first-use copy, storing and committing a
// fetched unit, scores kept per unit, the records in their order, clears, and refusals of hostile names.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>
#include <iterator>

#include "app/sr_manager_package/SRFilesManager.h"
#include "runtime/crypto/md5.h"
#include "runtime/fs/synced_writer.h"
#include "runtime/loop/loop.h"
#include "tests/app/jobs/status_log.h"
#include "tests/app/srdata/speech_files.h"

namespace {

using app::SRFilesManager;
using app::SRGlobal;
using srdata_test::reply_nodes;

// Drives speech file managers against a temporary storage root and checks both what they answer
// and what the stored XML files hold. A typical test feeds server reply nodes to a manager, which
// splits them into the unit list and the pupil's score file, and then asks a second, freshly made
// manager for the result, so that the answer comes from storage and not from the first one's
// memory. Saves and the basic file copy finish away from the loop, so tests that depend on their
// outcome pump the loop until it is reported.
class SRFilesManagerTest : public ::testing::Test {
 protected:
  // A manager of the pupil on `level`_`unit`.
  std::unique_ptr<SRFilesManager> manager_of(int level, int unit, int mode = SRGlobal::MODE_WORD) {
    // The log is attached before Init, so whatever Init reports is recorded too. It is kept in the
    // fixture and therefore outlives the manager, which belongs to the test body.
    auto made = std::make_unique<SRFilesManager>();
    logs.push_back(std::make_unique<jobs_test::status_log>(*made));
    EXPECT_TRUE(made->Init(1001, level, unit, mode, "student", 1, "S"));
    return made;
  }
  // Collects one field of the records in their given order, so a comparison checks the sorting as
  // well as the values.
  std::vector<std::string> words_of(const app::record_list& records, const std::string& key = "content") {
    std::vector<std::string> values;
    for (const auto& entry : records) values.push_back(entry->text(key));
    return values;
  }
  // A missing file reads as empty text and gives an empty document. Looking up children or
  // attributes in it then yields empty values, so the expectations fail without a crash.
  pugi::xml_document parsed(const std::string& relative) {
    pugi::xml_document document;
    document.load_string(files.text(relative).c_str());
    return document;
  }
  // The log of the manager made last by manager_of; a further manager_of call switches it. At
  // least one such call must come first, as back() needs a non-empty vector.
  const jobs_test::status_log& log() const { return *logs.back(); }
  // The copy runs on a worker; its answer comes on the loop.
  bool copy_basic_files(SRFilesManager& manager) {
    // Optional, so that an answer of false can be told from no answer at all. Both return false,
    // but only the second fails the expectation on the pump.
    std::optional<bool> answer;
    manager.CopyBasicFiles(1, [&](bool copied) { answer = copied; });
    EXPECT_TRUE(loop.pump_until([&] { return answer.has_value(); }));
    return answer.value_or(false);
  }

  // Declared first and so destroyed last, after the storage root and the logs.
  rt::Loop loop{std::make_unique<rt::ManualClock>()};

  srdata_test::speech_storage files;
  std::vector<std::unique_ptr<jobs_test::status_log>> logs;
};

TEST_F(SRFilesManagerTest, FirstUseCopiesTheShippedFilesWhereTheyAreMissingOrOfAnotherSize) {
  // The size alone decides: this text has 17 characters, as does "shipped main.dict", so it stays
  // although the content differs. The mdef text below has 10 against 12 and is replaced.
  files.write(files.stored("main.dict"), "stored main.dict!");
  files.write(files.stored("AMFiles/mdef"), "shipped md");
  files.write(files.stored("app1/SRList.xml"), "<list><wordList unitName=\"1_1\"/></list>");
  SRFilesManager manager;
  EXPECT_TRUE(copy_basic_files(manager));
  EXPECT_EQ(files.text("main.dict"), "stored main.dict!");
  EXPECT_EQ(files.text("AMFiles/mdef"), "shipped mdef");
  EXPECT_EQ(files.text("AMFiles/means"), "shipped means");
  // The app rewrites the unit list: only a missing one is copied.
  EXPECT_EQ(files.text("app1/SRList.xml"), "<list><wordList unitName=\"1_1\"/></list>");
  // Once the copy has answered, no temporary name may be left anywhere under the speech folder.
  for (const auto& entry : rt::fs::list_recursive(files.stored(""))) {
    EXPECT_FALSE(entry.filename().string().ends_with(".tmp")) << entry;
  }
}

TEST_F(SRFilesManagerTest, AShippedFileThatCannotBeCopiedIsErrorOne) {
  // With one shipped file gone from the application folder the whole copy answers false, and the
  // failure is reported once, not once per file.
  rt::fs::remove_all(files.application() / "SR/AMFiles/sendump");
  SRFilesManager manager;
  jobs_test::status_log heard(manager);
  EXPECT_FALSE(copy_basic_files(manager));
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.last().type, "ERROR");
  EXPECT_EQ(heard.last().code, 1);
}

TEST_F(SRFilesManagerTest, AManagerGoneBeforeItsCopyEndsHearsNothing) {
  // Lives outside the block because the callback refers to it and could still be queued when the
  // manager is gone.
  bool answered = false;
  {
    SRFilesManager manager;
    manager.CopyBasicFiles(1, [&](bool) { answered = true; });
  }
  // The manager's end waited for its worker: whatever the copy posted is queued by now.
  loop.turn(0);
  EXPECT_FALSE(answered);
}

TEST_F(SRFilesManagerTest, AFetchedUnitIsStoredWithVersionMinusOneAndCommittedLater) {
  auto manager = manager_of(1, 1);
  // The reply says version 2, but the list gets -1 until UpdateLocalVersion is called. A unit
  // whose files were never all fetched thus does not pass for an up-to-date one.
  ASSERT_TRUE(manager->UpdateLocalXML(reply_nodes({{"11", "hen", "3"}, {"12", "Cat", "0"}}), 2, "w1_1_"));
  auto document = parsed("app1/SRList.xml");
  auto list = document.child("list").child("wordList");
  EXPECT_STREQ(list.attribute("unitName").value(), "1_1");
  EXPECT_STREQ(list.attribute("prefileName").value(), "w1_1_");
  EXPECT_STREQ(list.attribute("version").value(), "-1");
  EXPECT_STREQ(list.child("word").attribute("word_id").value(), "11");
  // The score from the reply goes to the pupil's score file; the unit list holds none.
  EXPECT_FALSE(list.child("word").attribute("score"));
  EXPECT_EQ(manager->GetLocalFileVersion(1, 1), -1);
  // Each word needs a grammar and a sound file, named prefix plus word with its capitals kept, in
  // the order of the nodes.
  EXPECT_EQ(manager->GetReqFileNameList(),
            (std::vector<std::string>{"w1_1_hen.gram", "w1_1_hen.mp3", "w1_1_Cat.gram", "w1_1_Cat.mp3"}));

  ASSERT_TRUE(manager->UpdateLocalVersion());
  EXPECT_EQ(manager_of(1, 1)->GetLocalFileVersion(1, 1), 2);
}

TEST_F(SRFilesManagerTest, AVersionNotAboveTheStoredOneChangesNothing) {
  auto manager = manager_of(1, 1);
  manager->UpdateLocalXML(reply_nodes({{"11", "hen", "3"}}), 2, "w1_1_");
  manager->UpdateLocalVersion();
  auto list_before = files.text("app1/SRList.xml");
  auto scores_before = files.text(files.score_file());
  auto again = manager_of(1, 1);
  // Version 2 equals the stored 2, and equal is not enough to replace it. The call still succeeds,
  // but dog and the new prefix are dropped, and the required files below are those of the stored
  // hen.
  ASSERT_TRUE(again->UpdateLocalXML(reply_nodes({{"13", "dog", "1"}}), 2, "w1_1_v2_"));
  EXPECT_EQ(files.text("app1/SRList.xml"), list_before);
  EXPECT_EQ(files.text(files.score_file()), scores_before);
  EXPECT_EQ(again->GetReqFileNameList(), (std::vector<std::string>{"w1_1_hen.gram", "w1_1_hen.mp3"}));
}

TEST_F(SRFilesManagerTest, VersionZeroIsNeverCommitted) {
  auto manager = manager_of(1, 1);
  // The commit that follows has 0 to write and leaves the -1 in place, so the unit goes on
  // counting as not committed.
  manager->UpdateLocalXML(reply_nodes({{"11", "hen", "3"}}), 0, "w1_1_");
  manager->UpdateLocalVersion();
  EXPECT_EQ(manager_of(1, 1)->GetLocalFileVersion(1, 1), -1);
}

TEST_F(SRFilesManagerTest, TheReplyNodesReplaceTheUnitsScores) {
  auto manager = manager_of(1, 1);
  manager->UpdateLocalXML(reply_nodes({{"11", "hen", "3"}, {"12", "cat", "1"}}), 1, "w1_1_");
  // The new list replaces the old one instead of being merged: 11 disappears, 12 goes from 1 to 4,
  // and 13 gets an entry although the unit list has no such word. Its missing score is stored as
  // empty text, not as 0.
  ASSERT_TRUE(manager->UpdateScore(reply_nodes({{"12", "cat", "4"}, {"13", "dog", ""}})));
  auto document = parsed(files.score_file());
  auto list = document.child("user").child("wordList");
  std::vector<std::pair<std::string, std::string>> scores;
  for (auto score : list.children("wordScore"))
    scores.emplace_back(score.attribute("scoreid").value(), score.text().get());
  EXPECT_EQ(scores, (std::vector<std::pair<std::string, std::string>>{{"12", "4"}, {"13", ""}}));
}

TEST_F(SRFilesManagerTest, AWordIdSharedByTwoUnitsKeepsTheirScoresApart) {
  auto first = manager_of(1, 1);
  first->UpdateLocalXML(reply_nodes({{"11", "hen", "1"}}), 1, "w1_1_");
  auto second = manager_of(3, 2);
  second->UpdateLocalXML(reply_nodes({{"11", "up", "2"}}), 1, "w3_2_");
  // Id 11 exists in both units; the 4 must reach only 3_2, the unit this manager was made for, and
  // leave the 1 of 1_1 alone.
  ASSERT_TRUE(second->SetWordScore(11, 4));
  ASSERT_TRUE(second->SaveScores());
  EXPECT_EQ(words_of(manager_of(1, 1)->GetWordList(), "score"), std::vector<std::string>{"1"});
  EXPECT_EQ(words_of(manager_of(3, 2)->GetWordList(), "score"), std::vector<std::string>{"4"});
}

// The nodes as the server sends them, and the words in the order the manager must return them.
struct order_case {
  std::vector<srdata_test::reply_node> nodes;
  std::vector<std::string> words;
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SRWordOrderTest : public SRFilesManagerTest, public ::testing::WithParamInterface<order_case> {};

TEST_P(SRWordOrderTest, NotTriedThenFailedByTextThenSaidRightHighestFirst) {
  auto manager = manager_of(1, 1);
  manager->UpdateLocalXML(reply_nodes(GetParam().nodes), 1, "w_");
  EXPECT_EQ(words_of(manager->GetWordList()), GetParam().words);
}

// In the first case ant and pig, both at 0, lead in text order, followed by 4, 3, 2 and 1. In the
// second, David comes before chew at the same score, so capitals sort ahead of small letters.
INSTANTIATE_TEST_SUITE_P(Scores, SRWordOrderTest,
                         ::testing::Values(order_case{{{"1", "pig", "0"},
                                                       {"2", "fox", "4"},
                                                       {"3", "two", "2"},
                                                       {"4", "ant", "0"},
                                                       {"5", "three", "3"},
                                                       {"6", "one", "1"}},
                                                      {"ant", "pig", "fox", "three", "two", "one"}},
                                           order_case{
                                               {{"1", "chew", "0"}, {"2", "David", "0"}, {"3", "Adam", ""}},
                                               {"Adam", "David", "chew"}}));

TEST_F(SRFilesManagerTest, WordRecordsCarryTheirVoiceFileAndAMissingScoreIsZero) {
  auto manager = manager_of(1, 1);
  manager->UpdateLocalXML(reply_nodes({{"11", "hen", "2"}}), 1, "w1_1_");
  loop.service<rt::fs::SyncedWriter>().flush();  // on disk before the file is changed by hand
  files.write(files.stored(files.score_file()), "<user><wordList unitName=\"1_1\"/></user>");
  // The new manager finds the unit in the score file but no entry for word 11, so the record says
  // 0 and not the 2 sent earlier.
  auto record = manager_of(1, 1)->GetWordList().at(0);
  EXPECT_EQ(record->text("id"), "11");
  EXPECT_EQ(record->text("score"), "0");
  EXPECT_EQ(record->text("voDir"), files.stored("app1/1_1/w1_1_hen.mp3").string());
}

TEST_F(SRFilesManagerTest, SentenceRecordsAndAClearThatKeepsThePercents) {
  auto manager = manager_of(1, 1, SRGlobal::MODE_SENTENCE);
  manager->UpdateLocalXML(reply_nodes({{"51", "The red hen.", "5"}, {"52", "Not I.", ""}}, false), 1, "s1_1");
  ASSERT_TRUE(manager->SetSentenceScore(51, 7, 100));
  ASSERT_TRUE(manager->SaveScores());
  auto records = manager->GetSentenceList();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(words_of(records, "score"), (std::vector<std::string>{"7", "0"}));
  EXPECT_EQ(words_of(records, "percent"), (std::vector<std::string>{"100", "0"}));
  // A sentence's sound file is named by the MD5 of its text, so spaces and punctuation never reach
  // the file name.
  EXPECT_EQ(records[0]->text("voDir"),
            files.stored("app1/1_1/" + rt::md5_hex("The red hen.") + ".mp3").string());
  // Sentences share one .lm and one .dict per unit, named by the prefix alone, and add one sound
  // file each. Words have a grammar apiece instead.
  EXPECT_EQ(manager->GetReqFileNameList(),
            (std::vector<std::string>{"s1_1.lm", "s1_1.dict", rt::md5_hex("The red hen.") + ".mp3",
                                      rt::md5_hex("Not I.") + ".mp3"}));

  ASSERT_TRUE(manager->ClearAllSentenceScoreInThisUnit());
  // A new manager sees the zeros with no SaveScores call in between, so the clear stores its own
  // result. The 100 percent of sentence 51 survives.
  records = manager_of(1, 1, SRGlobal::MODE_SENTENCE)->GetSentenceList();
  EXPECT_EQ(words_of(records, "score"), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(words_of(records, "percent"), (std::vector<std::string>{"100", "0"}));
}

TEST_F(SRFilesManagerTest, MissingFilesAreTheRequiredOnesNotInTheUnitFolder) {
  auto manager = manager_of(1, 1);
  manager->UpdateLocalXML(reply_nodes({{"11", "hen", "0"}}), 1, "w1_1_");
  // The unit requires w1_1_hen.gram and w1_1_hen.mp3; with the first put in its folder, only the
  // second is missing.
  files.write(files.stored("app1/1_1/w1_1_hen.gram"), "#JSGF V1.0;");
  EXPECT_EQ(manager->GetMissingFiles(), std::vector<std::string>{"w1_1_hen.mp3"});
}

TEST_F(SRFilesManagerTest, AllScoresOfALevelListEachWordScoreTwice) {
  EXPECT_TRUE(SRFilesManager::GetAllScoresInALevel(4, 1001, "student", 1, "S").empty());
  auto manager = manager_of(4, 2);
  manager->UpdateLocalXML(reply_nodes({{"1", "sea", "1"}, {"2", "sun", "4"}, {"3", "sky", "0"}}), 1, "w4_2_");
  auto entries = SRFilesManager::GetAllScoresInALevel(4, 1001, "student", 1, "S");
  // Three words give six entries: the whole list once without a percent field, then again with
  // one. The percent of the second round is present but empty, which is why has() and text() are
  // checked separately.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(words_of(entries, "id"), (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
  EXPECT_EQ(words_of(entries, "score"), (std::vector<std::string>{"1", "4", "0", "1", "4", "0"}));
  EXPECT_FALSE(entries[2]->has("percent"));
  EXPECT_TRUE(entries[3]->has("percent"));
  EXPECT_EQ(entries[5]->text("percent"), "");
}

TEST_F(SRFilesManagerTest, AHostilePrefixRefusesTheUnitWithNothingWritten) {
  auto manager = manager_of(1, 1);
  auto list_before = files.text("app1/SRList.xml");
  // The prefix becomes the start of file names. Path separators and an empty prefix make the whole
  // update fail with code 10501, before the list or the score file is touched.
  for (auto prefix : {"../", "a/", ""}) {
    EXPECT_FALSE(manager->UpdateLocalXML(reply_nodes({{"11", "hen", "1"}}), 1, prefix)) << prefix;
    EXPECT_EQ(log().last().code, 10501);
  }
  EXPECT_EQ(files.text("app1/SRList.xml"), list_before);
  EXPECT_FALSE(rt::fs::exists(files.stored(files.score_file())));
}

TEST_F(SRFilesManagerTest, HostileWordsAndIdsAreLeftOutOfTheirUnit) {
  auto manager = manager_of(1, 1);
  // Unlike a bad prefix, a bad node costs only itself: two words with path separators and the id
  // 1x, which is no whole number, are skipped, and the update succeeds with hen.
  ASSERT_TRUE(manager->UpdateLocalXML(
      reply_nodes({{"11", "hen", "1"}, {"12", "../../x", "1"}, {"13", "a/b", "1"}, {"1x", "cat", "1"}}), 1,
      "w_"));
  EXPECT_EQ(words_of(manager->GetWordList()), std::vector<std::string>{"hen"});
  EXPECT_EQ(manager->GetReqFileNameList(), (std::vector<std::string>{"w_hen.gram", "w_hen.mp3"}));
  // Searches the raw text, so it relies on nothing else in the score file containing 12.
  EXPECT_EQ(files.text(files.score_file()).find("12"), std::string::npos);
}

TEST_F(SRFilesManagerTest, AnUnparsableScoreFileCountsAsMissing) {
  // Cut off inside an attribute, so it does not parse. The update below starts the scores afresh
  // and leaves a well-formed file in its place.
  files.write(files.stored(files.score_file()), "<user><wordList unitName=");
  auto manager = manager_of(1, 1);
  ASSERT_TRUE(manager->UpdateLocalXML(reply_nodes({{"11", "hen", "2"}}), 1, "w_"));
  EXPECT_EQ(words_of(manager->GetWordList(), "score"), std::vector<std::string>{"2"});
  auto document = parsed(files.score_file());
  EXPECT_STREQ(document.child("user").child("wordList").child("wordScore").text().get(), "2");
}

// The save is written off the loop: its failure comes once the writer reports it, and what waits for the
// saves never runs.
TEST_F(SRFilesManagerTest, AScoreFileThatCannotBeSavedIsErrorOneAndWhatWaitsForTheSavesNeverRuns) {
  auto manager = manager_of(1, 1);
  // Puts a folder with something in it where the score file belongs, so the file can be neither
  // opened for writing nor renamed into place.
  ASSERT_TRUE(rt::fs::create_folders(files.stored(files.score_file()) / "in_the_way"));
  // Still true: the write has not been tried to its end, so the failure can only arrive later
  // through the log.
  ASSERT_TRUE(manager->UpdateLocalXML(reply_nodes({{"11", "hen", "2"}}), 1, "w_"));
  bool went_on = false;
  manager->AfterSaves([&] { went_on = true; });
  bool settled = false;
  // A callback that must not run gives nothing to wait for. The writer's own after_writes fires
  // even though the save failed, and so marks the moment when went_on can be judged.
  loop.service<rt::fs::SyncedWriter>().after_writes([&] { settled = true; });
  ASSERT_TRUE(loop.pump_until([&] { return settled; }));
  ASSERT_FALSE(log().events.empty());
  EXPECT_EQ(log().last().type, "ERROR");
  EXPECT_EQ(log().last().code, 1);
  EXPECT_FALSE(went_on);
}

TEST_F(SRFilesManagerTest, WhatWaitsForTheSavesRunsOnceTheyAreOnDisk) {
  auto manager = manager_of(1, 1);
  ASSERT_TRUE(manager->UpdateLocalXML(reply_nodes({{"11", "hen", "2"}}), 1, "w_"));
  std::string on_disk;
  manager->AfterSaves([&] {
    // Uses a plain stream instead of the storage helpers, so the callback sees what the file on
    // disk holds at that moment.
    std::ifstream in(files.stored(files.score_file()), std::ios::binary);
    on_disk.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  ASSERT_TRUE(loop.pump_until([&] { return !on_disk.empty(); }));
  EXPECT_NE(on_disk.find("scoreid=\"11\">2<"), std::string::npos) << on_disk;
  EXPECT_TRUE(log().events.empty());
}

TEST_F(SRFilesManagerTest, UnitsWhoseStoredVersionIsBelowTheServersAreNamed) {
  auto manager = manager_of(1, 2);
  manager->UpdateLocalXML(reply_nodes({{"11", "hen", "0"}}), 3, "w_");
  manager->UpdateLocalVersion();
  // Entry i of the list is the server's version of unit i + 1. Unit 2 is stored at 3 and the
  // server has 3, so it is left out. Units 1, 3 and 4 have nothing stored, which counts as below
  // even the server's 0 for unit 3.
  EXPECT_EQ(manager->GetVersionsArrayCompareResult({1, 3, 0, 1}),
            (std::vector<std::string>{"w1", "w3", "w4"}));
}

}  // namespace
