// Saves on a cheap tablet's card, where every sync takes 300 ms: a Say exercise and a song-writing session go
// on without the loop ever waiting for a sync, and every file is whole afterwards; of two saves of one file
// the later is what the screen reads back and what the disk keeps, also when the app quits right after.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/misc_package/statics.h"
#include "app/say_package/words_speech_class.h"
#include "tests/app/jobs/slow_storage.h"
#include "tests/e2e/say_practice_fixture.h"
#include "tests/e2e/song_writing_fixture.h"

namespace {

using app::statics;

constexpr double seconds_per_sync = 0.3;
const std::string song_file = "v2_book_1_1/song_edit_data.xml";

// What the disk itself holds, past any write still on its way; empty for a missing file.
std::string on_disk(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

::testing::AssertionResult whole_xml(const std::filesystem::path& file) {
  pugi::xml_document document;
  const std::string text = on_disk(file);
  if (!text.empty() && document.load_string(text.c_str()) && document.document_element()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << file << " is not a whole document: \"" << text << "\"";
}

::testing::AssertionResult no_temporaries(const std::filesystem::path& folder) {
  for (const auto& entry : rt::fs::list_recursive(folder)) {
    if (entry.filename().string().ends_with(".tmp")) return ::testing::AssertionFailure() << entry;
  }
  return ::testing::AssertionSuccess();
}

class slow_sync_say : public say_practice_fixture {
 protected:
  static std::string id_of(const app::words_speech_class& words, const std::string& word) {
    for (const auto& entry : words.list_var) {
      if (entry->text(statics::SPEECH_LIST_CONTENT) == word) return entry->text(statics::SPEECH_LIST_ID);
    }
    return "";
  }
};

TEST_F(slow_sync_say, SayTheWordsJudgesAndStoresTwoWordsWithoutTheLoopWaitingForASyncAndLeavesItsFilesWhole) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  // Both takes are made before the exercise, so that flite's time is not taken from the loop's turns.
  say("dog");
  say("ball");
  open_say_menu(driver, "book_0_0");
  std::string ball, dog;
  {
    jobs_test::slow_storage card(0, seconds_per_sync);
    driver.tap("pink_menu_var.btn_words_var");
    auto host = say_host(driver);
    ASSERT_TRUE(host);
    auto words = std::dynamic_pointer_cast<app::words_speech_class>(host->version_intereactivity_var);
    ASSERT_TRUE(words);
    ASSERT_TRUE(run_until(driver, [&] { return words->say_stage_var != nullptr; }));
    ball = id_of(*words, "ball");
    dog = id_of(*words, "dog");
    ASSERT_EQ(asked(*words), "ball");
    ASSERT_TRUE(judged_as(driver, *words, 1));
    draw_judgement(driver);
    say("dog");
    driver.tap("say_stage_var.btn_next_var");
    ASSERT_EQ(asked(*words), "dog");
    ASSERT_TRUE(judged_as(driver, *words, 1));
    draw_judgement(driver);
    driver.tap("words_speech_class.say_bar_var.btn_home_var");
    driver.wait(1);
    // Each would be a gap of 300 ms between two turns of the loop.
    EXPECT_EQ(card.syncs_on_this_thread(), 0);
    EXPECT_GE(card.syncs(), 6) << "the unit list and scores stored, the version, two judged scores";
    e2e::finish_saves();
  }
  const auto scores = storage / "SR/SRScorestudentS1001.xml";
  ASSERT_TRUE(whole_xml(scores));
  EXPECT_TRUE(whole_xml(storage / "SR/app1/SRList.xml"));
  EXPECT_EQ(stored_score(on_disk(scores), ball), "1");
  EXPECT_EQ(stored_score(on_disk(scores), dog), "1");
  EXPECT_TRUE(no_temporaries(storage));
}

class slow_sync_song : public song_writing_fixture {};

TEST_F(slow_sync_song, ASessionSavesWithoutTheLoopWaitingForASyncAndOfTwoSavesTheLaterIsReadBackAndKept) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
  {
    jobs_test::slow_storage card(0, seconds_per_sync);
    auto screen = open_creative(driver);
    ASSERT_TRUE(screen);
    driver.tap("white_stage_var.0_0_1_0");
    driver.tap("input_box_var.goose");
    driver.wait(0.1);
    driver.tap("white_stage_var.0_0_1_0");
    driver.tap("input_box_var.duck");
    driver.wait(0.1);
    // Opened again at once: the later save is still on its way to the disk.
    screen = reopen(driver);
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown_text(*screen, 0, 0), "duck");
    // Each would be a gap of 300 ms between two turns of the loop.
    EXPECT_EQ(card.syncs_on_this_thread(), 0);
    EXPECT_GE(card.syncs(), 2);
    e2e::finish_saves();
  }
  ASSERT_TRUE(whole_xml(storage / song_file));
  EXPECT_NE(on_disk(storage / song_file).find(">duck</w>"), std::string::npos);
  EXPECT_TRUE(no_temporaries(storage));
}

// The second save waits behind the first one's syncs when the app quits.
TEST_F(slow_sync_song, AQuitRightAfterTwoSavesLeavesTheFileWholeWithTheLater) {
  std::optional<jobs_test::slow_storage> card;
  {
    e2e::app_driver driver(settings);
    ASSERT_TRUE(open_song(driver, "pupil1", "reading", "book_0_5"));
    card.emplace(0, seconds_per_sync);
    // Each change is written once the frame that shows it is drawn.
    for (const char* word : {"goose", "duck"}) {
      driver.tap("white_stage_var.0_0_1_0");
      driver.tap(std::string("input_box_var.") + word);
      driver.wait(driver.loop().frame_interval());
    }
  }
  ASSERT_TRUE(whole_xml(storage / song_file));
  EXPECT_NE(on_disk(storage / song_file).find(">duck</w>"), std::string::npos);
  EXPECT_TRUE(no_temporaries(storage));
}

}  // namespace
