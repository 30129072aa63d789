// The pack and score jobs against the school server: one bar for the pack, one COMPLETE after both jobs,
// the score file saved before it, every ERROR passed on, and book folders that only ever appear whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>

#include "app/sr_manager_package/LevelPackLoadingManager.h"
#include "tests/app/srdata/speech_server_fixture.h"

namespace {

using app::LevelPackLoadingManager;

// The pack job and the score job share one manager, and so one stream of events. The tests hold
// back or fail single server answers to choose which job ends first, then compare the events with
// what stands in the storage root.
class LevelPackLoadingManagerTest : public srdata_test::speech_server_fixture {
 protected:
  // The manager goes first, while the loop and server of the base fixture still stand. The free
  // space override holds for the whole process and would reach later tests if it were kept.
  void TearDown() override {
    manager.reset();
    rt::fs::set_free_space_override(std::nullopt);
    speech_server_fixture::TearDown();
  }

  // The folder is the zip's name without its last four characters: v2_book_1_1.zip gives
  // v2_book_1_1. False means that nothing had to be fetched.
  bool load_pack(const std::string& zip = "v2_book_1_1.zip") {
    return manager->LoadLevelPack(server->addresses().book_packs(), zip, 1, zip.substr(0, zip.size() - 4));
  }
  bool load_scores(bool force = false) {
    return manager->LoadSRScore(1, 1, 1001, 1, "student", scripts(), 1, "pupil1", "S", 101, force);
  }
  // One entry of the pack is the track, which goes to the shared AUDIO folder and not into the
  // book's, hence one less here.
  bool book_folder_whole() const {
    auto folder = files.storage.root() / "v2_book_1_1";
    return rt::fs::list(folder).size() == pack_entries - 1 &&
           rt::fs::exists(files.storage.root() / "AUDIO/(1_01)_Read_The Red Hen.mp3");
  }
  // Everything in the storage root but the speech folder.
  std::vector<std::string> root_entries() const {
    // Hidden folders are listed too, so staging left behind by an unpack makes an exact comparison
    // fail.
    std::vector<std::string> names;
    for (const auto& path : rt::fs::list(files.storage.root())) {
      if (path.filename() != "SR") names.push_back(path.filename().string());
    }
    return names;
  }
  std::string score_file() const { return files.text(files.score_file()); }
  std::vector<std::string> score_lists() const {
    pugi::xml_document document;
    document.load_string(score_file().c_str());
    std::vector<std::string> lists;
    for (auto list : document.child("user").children()) {
      // Gives name, unit and number of entries, such as "wordList 1_1 2" for a list of two words.
      lists.push_back(std::string(list.name()) + " " + list.attribute("unitName").value() + " " +
                      std::to_string(std::distance(list.begin(), list.end())));
    }
    return lists;
  }
  // Counts COMPLETE alone, while the log's endings() takes in errors as well.
  int completions() const {
    return std::count_if(log.events.begin(), log.events.end(),
                         [](const auto& e) { return e.type == "COMPLETE"; });
  }

  std::unique_ptr<LevelPackLoadingManager> manager = std::make_unique<LevelPackLoadingManager>();
  // Declared after the manager because it is built from it. It stays with this first manager, so a
  // test that makes a new one needs a log of its own.
  jobs_test::status_log log{*manager};
};

TEST_F(LevelPackLoadingManagerTest, OneBarForThePackHalfDownloadHalfUnpack) {
  ASSERT_TRUE(load_pack());
  settle();
  auto bar = log.progress();
  ASSERT_FALSE(bar.empty());
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_LE(bar.front(), 0.5);
  EXPECT_DOUBLE_EQ(bar.back(), 1.0);
  EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](double f) { return f > 0.5 && f < 1; }));
  ASSERT_EQ(log.endings(), 1);
  EXPECT_EQ(log.last().type, "COMPLETE");
  // Only a COMPLETE that the score job brings carries nodes; one that ends with the unpack has no
  // data.
  EXPECT_EQ(log.last().data, "");
  EXPECT_TRUE(book_folder_whole());
  EXPECT_EQ(root_entries(), (std::vector<std::string>{"AUDIO", "v2_book_1_1"}));
}

TEST_F(LevelPackLoadingManagerTest, APackOfThreePartsFetchesEachInTurnOnOneBar) {
  for (int part = 0; part < 3; ++part) {
    write_bytes(folder_ / ("files/books/v2_book_3_" + std::to_string(part) + ".zip"),
                jobs_test::make_zip({{"v2_book_3/part" + std::to_string(part), "x"}}));
  }
  // The part number goes before the ending: v2_book_3.zip in three parts is fetched as
  // v2_book_3_0.zip to v2_book_3_2.zip.
  ASSERT_TRUE(manager->LoadLevelPack(server->addresses().book_packs(), "v2_book_3.zip", 3, "v2_book_3"));
  settle();
  std::vector<std::string> fetched;
  for (const auto& request : server->requests().all()) fetched.push_back(request.script);
  EXPECT_EQ(fetched, (std::vector<std::string>{"files/books/v2_book_3_0.zip", "files/books/v2_book_3_1.zip",
                                               "files/books/v2_book_3_2.zip"}));
  auto bar = log.progress();
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  // Each part has a third of the bar, so the end of the first is reported as exactly 1/3.
  EXPECT_NE(std::find(bar.begin(), bar.end(), 1.0 / 3), bar.end());
  EXPECT_DOUBLE_EQ(bar.back(), 1.0);
  EXPECT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(rt::fs::list(files.storage.root() / "v2_book_3").size(), 3u);
}

TEST_F(LevelPackLoadingManagerTest, ScoresEndingLastCompleteWithTheFetchedNodesAfterTheFileIsSaved) {
  server->store().keep_speech_scores("pupil1", {{12, 2, ""}});
  // Holds the score job back so that the pack is sure to finish first.
  server->switches().stall("getSpeechSentences.php");
  bool saved_before_complete = false;
  // Looks at the file at the very moment of COMPLETE; after settle() it would be there in either
  // order.
  manager->add_status_listener([&](const app::ManagerEvent& event) {
    if (event.METype() == "COMPLETE") saved_before_complete = !score_file().empty();
  });
  ASSERT_TRUE(load_pack());
  ASSERT_TRUE(load_scores());
  // The book is whole and the request for sentences has arrived, so only the scores are missing,
  // and COMPLETE must still wait.
  ASSERT_TRUE(
      run_until([&] { return book_folder_whole() && !requests_to("getSpeechSentences.php").empty(); }));
  EXPECT_EQ(completions(), 0);
  server->switches().clear();
  settle();
  ASSERT_EQ(completions(), 1);
  EXPECT_TRUE(saved_before_complete);
  pugi::xml_document data;
  ASSERT_TRUE(data.load_string(log.last().data.c_str()));
  // Two words and one sentence, the same three entries that the saved lists hold below.
  EXPECT_EQ(std::distance(data.child("user").begin(), data.child("user").end()), 3);
  EXPECT_STREQ(data.child("user").find_child_by_attribute("node", "word_id", "12").attribute("score").value(),
               "2");
  EXPECT_EQ(score_lists(), (std::vector<std::string>{"wordList 1_1 2", "sentenceList 1_1 1"}));
}

TEST_F(LevelPackLoadingManagerTest, ScoresEndingFirstLeaveTheCompleteToTheLastUnpack) {
  // The reverse order: now the pack is held back and the scores are finished first.
  server->switches().stall("files/books/v2_book_1_1.zip");
  ASSERT_TRUE(load_pack());
  ASSERT_TRUE(load_scores());
  ASSERT_TRUE(run_until([&] { return !score_file().empty(); }));
  // The end of the score job is not reported by itself, not even as progress.
  EXPECT_TRUE(log.events.empty());
  server->switches().clear();
  settle();
  ASSERT_EQ(log.endings(), 1);
  EXPECT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(log.last().data, "");
}

TEST_F(LevelPackLoadingManagerTest, ABookFolderThatStandsIsNotFetched) {
  ASSERT_TRUE(rt::fs::create_folders(files.storage.root() / "v2_book_1_1"));
  // False, and no event follows, so a caller must not wait for a COMPLETE.
  EXPECT_FALSE(load_pack());
  settle();
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(requests_to("files/books/v2_book_1_1.zip").empty());
}

TEST_F(LevelPackLoadingManagerTest, StoredWordScoresOfTheUnitAreFetchedOnlyWhenForced) {
  // A list without a single word is enough for the unit to count as stored.
  files.write(files.stored(files.score_file()), "<user><wordList unitName=\"1_1\"/></user>");
  EXPECT_FALSE(load_scores());
  settle();
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(load_scores(true));
  settle();
  EXPECT_EQ(log.last().type, "COMPLETE");
}

TEST_F(LevelPackLoadingManagerTest, AFailedSentencesRequestKeepsTheFileAndPlacesNoBookAfterIt) {
  // The pack is still under way when the sentences fail, so the error has to end both jobs.
  server->switches().stall("files/books/v2_book_1_1.zip");
  server->switches().answer_http_status("getSpeechSentences.php", 500);
  ASSERT_TRUE(load_pack());
  ASSERT_TRUE(load_scores());
  ASSERT_TRUE(run_until([&] { return log.endings() > 0; }));
  // The held pack may now be answered. Nothing of it may be placed and no second ending may
  // follow.
  server->switches().clear();
  settle();
  ASSERT_EQ(log.endings(), 1);
  EXPECT_EQ(log.last().type, "ERROR");
  EXPECT_EQ(log.last().code, 101);
  EXPECT_TRUE(manager->IsIdle());
  // No file is written from the words alone: both lists are saved or neither.
  EXPECT_FALSE(rt::fs::exists(files.stored(files.score_file())));
  EXPECT_TRUE(root_entries().empty());
}

TEST_F(LevelPackLoadingManagerTest, APartThatFailsLeavesNothingOfTheEarlierParts) {
  // Only part 0 exists on the server, so the second of the two parts cannot be fetched.
  write_bytes(folder_ / "files/books/v2_book_3_0.zip", jobs_test::make_zip({{"v2_book_3/part0", "x"}}));
  ASSERT_TRUE(manager->LoadLevelPack(server->addresses().book_packs(), "v2_book_3.zip", 2, "v2_book_3"));
  settle();
  ASSERT_EQ(log.endings(), 1);
  EXPECT_EQ(log.last().code, 101);
  EXPECT_TRUE(root_entries().empty());
}

TEST_F(LevelPackLoadingManagerTest, AReplyWithXmlThatDoesNotParseIsTenFiveOhOne) {
  // Begins as XML but leaves its elements open, so it is the parsing that fails and not the
  // request.
  server->switches().answer_with("getSpeechWords.php", "<?xml version=\"1.0\"?><unit><version>");
  ASSERT_TRUE(load_scores());
  settle();
  EXPECT_EQ(log.last().code, 10501);
}

TEST_F(LevelPackLoadingManagerTest, APackWithAnEntryOutsideItsFolderIsRefusedWithNothingWritten) {
  // Four places a pack may not write to: above the storage root, the speech folder, the app's own
  // data and the folder of another book.
  for (auto hostile : {"../outside.txt", "SR/main.dict", "xml/user_data.xml", "other_book/page.txt"}) {
    // The proper entry comes first, so the refusal must cover the whole pack and not just skip the
    // one that is out of place.
    std::vector<jobs_test::zip_item> items{{"evil/page.txt", "x"}, {hostile, "x"}};
    write_bytes(folder_ / "files/books/evil.zip", jobs_test::make_zip(items));
    // A new manager and log for each pack, so that one ending is expected every time.
    manager = std::make_unique<LevelPackLoadingManager>();
    jobs_test::status_log heard(*manager);
    ASSERT_TRUE(load_pack("evil.zip"));
    settle();
    ASSERT_EQ(heard.endings(), 1) << hostile;
    EXPECT_EQ(heard.last().code, 1) << hostile;
    EXPECT_TRUE(root_entries().empty()) << hostile;
    EXPECT_EQ(rt::fs::list(files.storage.outside()).size(), 2u) << hostile;
  }
}

TEST_F(LevelPackLoadingManagerTest, ABombLikePackOrOneWithAnotherBooksTrackEndsInItsErrorWithNoFolderLeft) {
  // Has the same path as the track inside the pack of the third case, which therefore must neither
  // replace it nor delete it while cleaning up.
  const auto other_track = files.storage.root() / "AUDIO/(1_01)_Read_The Red Hen.mp3";
  ASSERT_TRUE(rt::fs::write_text(other_track, "the other book's track"));
  const std::string zeros(64 << 20, '\0');
  auto liar = jobs_test::make_zip({{"v2_book_1_2/zeros.bin", zeros}});
  // The zip now claims 6 MiB for an entry that inflates to 64 MiB.
  jobs_test::declare_size(liar, "v2_book_1_2/zeros.bin", 6 << 20);
  struct pack_case {
    std::string what;
    rt::fs::Bytes pack;
    int code;
  };
  const std::vector<pack_case> cases{
      {"zeros past the free space", jobs_test::make_zip({{"v2_book_1_2/zeros.bin", zeros}}), 203},
      {"an entry that inflates past its declared size", liar, 202},
      {"another book's track",
       jobs_test::make_zip(
           {{"v2_book_1_2/reader_data.xml", "<r/>"}, {"AUDIO/(1_01)_Read_The Red Hen.mp3", "x"}}),
       1}};
  // With 32 MiB free, the honest 64 MiB are refused for lack of space with 203. The claimed 6 MiB
  // would fit, so that pack gets as far as inflating and ends with 202 when it passes its claim.
  rt::fs::set_free_space_override(std::uint64_t{32} << 20);
  for (const auto& c : cases) {
    write_bytes(folder_ / "files/books/v2_book_1_2.zip", c.pack);
    manager = std::make_unique<LevelPackLoadingManager>();
    jobs_test::status_log heard(*manager);
    ASSERT_TRUE(load_pack("v2_book_1_2.zip"));
    settle();
    ASSERT_EQ(heard.endings(), 1) << c.what;
    EXPECT_EQ(heard.last().type, "ERROR") << c.what;
    EXPECT_EQ(heard.last().code, c.code) << c.what << ": " << heard.last().data;
    // AUDIO stood before the pack came; no book folder and no staging may join it.
    EXPECT_EQ(root_entries(), std::vector<std::string>{"AUDIO"}) << c.what;
    EXPECT_EQ(rt::fs::list(other_track.parent_path()), std::vector<rt::fs::Path>{other_track}) << c.what;
    EXPECT_EQ(rt::fs::read_text(other_track), "the other book's track") << c.what;
  }
}

TEST_F(LevelPackLoadingManagerTest, AFullDiskLeavesNoBookFolder) {
  rt::fs::set_free_space_override(std::uint64_t{100});
  ASSERT_TRUE(load_pack());
  settle();
  EXPECT_EQ(log.last().code, 203);
  EXPECT_TRUE(root_entries().empty());
}

TEST_F(LevelPackLoadingManagerTest, APackKilledHalfwayLeavesNothingTakenForTheBookAndIsCleanedUpNextTime) {
  ASSERT_TRUE(load_pack());
  // Past 0.5 the download is over and the unpack has begun, so there are staged files when the
  // manager is dropped.
  ASSERT_TRUE(pump_until([&] { return !log.progress().empty() && log.progress().back() > 0.5; }));
  manager.reset();
  EXPECT_FALSE(rt::fs::exists(files.storage.root() / "v2_book_1_1"));
  EXPECT_FALSE(rt::fs::exists(files.storage.root() / "AUDIO"));

  manager = std::make_unique<LevelPackLoadingManager>();
  jobs_test::status_log heard(*manager);
  // Accepted again, since what the broken run left is not taken for the book.
  ASSERT_TRUE(load_pack());
  settle();
  EXPECT_EQ(heard.last().type, "COMPLETE");
  EXPECT_TRUE(book_folder_whole());
  // The exact list shows that the second run also removed the staging of the first.
  EXPECT_EQ(root_entries(), (std::vector<std::string>{"AUDIO", "v2_book_1_1"}));
}

}  // namespace
