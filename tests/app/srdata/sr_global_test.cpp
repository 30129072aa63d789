// The fixed names of the speech code and the paths, addresses and search names built from them.

#include <gtest/gtest.h>

#include "app/sr_manager_package/SRGlobal.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::SRGlobal;

// Pins the exact strings that the static functions of the speech code build from their arguments.
// The functions that return full paths start from the storage root, so their tests use this
// fixture's temporary root. The others depend on their arguments alone and run as plain tests
// without it.
class SRGlobalTest : public ::testing::Test {
 protected:
  std::string root() const { return storage.root().string() + "/SR/"; }

  app_test::temporary_storage_root storage;
};

TEST_F(SRGlobalTest, PathsOfTheSpeechFolder) {
  EXPECT_EQ(SRGlobal::GetRootDir(), root());
  EXPECT_EQ(SRGlobal::GetRawFilesFolderDir(), root() + "Raw/");
  EXPECT_EQ(SRGlobal::GetAMFolderDir(), root() + "AMFiles/");
  // Passing false leaves off the closing slash that the folder functions otherwise add.
  EXPECT_EQ(SRGlobal::GetAMFolderDir(false), root() + "AMFiles");
  EXPECT_EQ(SRGlobal::GetMainDictDir(), root() + "main.dict");
  EXPECT_EQ(SRGlobal::GetListFileDir(1), root() + "app1/SRList.xml");
  EXPECT_EQ(SRGlobal::GetStorageDir(1, 1, 10), root() + "app1/1_10/");
  // The arguments 1, 2, 3 select app1/2_3. A word's file is prefix plus word, capitals kept, while
  // the sentence call below is given the finished name.
  EXPECT_EQ(SRGlobal::GetWordMP3FileDir(1, 2, 3, 0, "w2_3_", "Cat"), root() + "app1/2_3/w2_3_Cat.mp3");
  EXPECT_EQ(SRGlobal::GetSentenceMP3FileDir(1, 2, 3, 1, "abc"), root() + "app1/2_3/abc.mp3");
}

TEST_F(SRGlobalTest, ScoreFileNameJoinsItsPartsWithoutSeparators) {
  EXPECT_EQ(SRGlobal::GetScoreXMLFileDir("student", "S", 1001), root() + "SRScorestudentS1001.xml");
}

TEST_F(SRGlobalTest, ScoreFileNameIsRefusedForPartsThatCouldNameAnotherFile) {
  // One bad part each: a path in the type, a slash in the mark, a negative id and a space. The
  // refusal is an empty string, so callers must test for it before using the path.
  for (auto [type, mark, id] : {std::tuple{"../x", "S", 1LL}, std::tuple{"student", "S/", 1LL},
                                std::tuple{"student", "S", -1LL}, std::tuple{"stu dent", "S", 1LL}}) {
    EXPECT_EQ(SRGlobal::GetScoreXMLFileDir(type, mark, id), "") << type << mark << id;
  }
}

TEST(SRGlobal, AddressesAndNames) {
  EXPECT_EQ(SRGlobal::GetDownloadPHPURL("http://s/", 1), "http://s/getSpeechWords.php");
  EXPECT_EQ(SRGlobal::GetDownloadPHPURL("http://s/", 0), "http://s/getSpeechSentences.php");
  EXPECT_EQ(SRGlobal::GetUploadPHPURL("http://s/", 1), "http://s/setSpeechWordScore.php");
  EXPECT_EQ(SRGlobal::GetUploadPHPURL("http://s/", 0), "http://s/setSpeechSentenceScore.php");
  EXPECT_EQ(SRGlobal::GetUploadScoresPHPURL("http://s/", 1), "http://s/setSpeechWordsScore.php");
  EXPECT_EQ(SRGlobal::GetLevelUnitName(1, 10), "1_10");
  // Mode 0 returns the prefix alone and ignores the word; mode 1 appends it.
  EXPECT_EQ(SRGlobal::GetSwitchModeName("s1_1", 0, "hen"), "s1_1");
  EXPECT_EQ(SRGlobal::GetSwitchModeName("w1_1_", 1, "hen"), "w1_1_hen");
  EXPECT_EQ(SRGlobal::GetNeedUpdateVersionUnitName(0, 3), "s3");
  EXPECT_EQ(SRGlobal::GetNeedUpdateVersionUnitName(1, 3), "w3");
  // Both arguments count: 1 and 3 give 10, and changing either to 0 gives 5.
  EXPECT_EQ(SRGlobal::GetMaxNumOfUnits(1, 0), 5);
  EXPECT_EQ(SRGlobal::GetMaxNumOfUnits(1, 3), 10);
  EXPECT_EQ(SRGlobal::GetMaxNumOfUnits(0, 3), 5);
}

TEST(SRGlobal, CombineWordsFileNameKeepsOnlyGrammarNames) {
  EXPECT_EQ(SRGlobal::CombineWordsFileName({"w_hen.gram", "w_hen.mp3", "w_cat.gram", "w_cat.mp3"}),
            "w_hen.gram&w_cat.gram");
  // A bare .gram has no name before its ending and is skipped like the mp3, leaving no stray
  // separator.
  EXPECT_EQ(SRGlobal::CombineWordsFileName({"w_hen.mp3", ".gram"}), "");
  EXPECT_EQ(SRGlobal::CombineWordsFileName({}), "");
}

TEST(SRGlobal, SmallWordListsAsSentenceScoringUsesThem) {
  // The size and one position are fixed, so a word added, removed or shifted ahead of index 13 is
  // noticed.
  EXPECT_EQ(SRGlobal::EXCLUSION_WORD_LIST.size(), 43u);
  EXPECT_EQ(SRGlobal::EXCLUSION_WORD_LIST[13], "we");
  EXPECT_EQ(SRGlobal::FIRST_WORD_LIST, (std::vector<std::string>{"she", "his", "her"}));
}

TEST(SRGlobal, ServerNamesBecomeFilePathsOnlyAsPlainNamesInsideTheFolder) {
  EXPECT_EQ(SRGlobal::GetCheckedFilePath("/u", "w_hen.gram"), rt::fs::Path("/u/w_hen.gram"));
  // The backslash and drive forms are refused as well, although a POSIX file system would take
  // them as ordinary characters.
  for (auto hostile : {"", ".", "..", "../x.gram", "a/b.gram", "/abs.gram", "a\\b.gram", "C:x.gram"}) {
    EXPECT_FALSE(SRGlobal::GetCheckedFilePath("/u", hostile)) << hostile;
  }
}

}  // namespace
