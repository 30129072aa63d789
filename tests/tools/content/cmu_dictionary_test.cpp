/*
 * Loads the installed pronunciation dictionary, cuts it down to a few words and checks both the
 * kept text and the words not found.
 */
#include "tools/content/cmu_dictionary.h"

#include <gtest/gtest.h>

namespace content {
namespace {

TEST(CmuDictionary, CutKeepsEveryPronunciationOfTheWordsAndNamesTheMissing) {
  auto dictionary = CmuDictionary::load(CmuDictionary::installed_file());
  ASSERT_FALSE(dictionary.empty());
  auto cut = dictionary.cut({"hen", "read", "zzxqj"});
  // A word's further pronunciations carry a number, as in "read(2)", and must survive the cut.
  EXPECT_EQ(cut.text, "hen HH EH N\nread R EH D\nread(2) R IY D\n");
  EXPECT_EQ(cut.missing, std::vector<std::string>{"zzxqj"});
}

TEST(CmuDictionary, AMissingFileGivesAnEmptyDictionary) {
  EXPECT_TRUE(CmuDictionary::load("/no/such/dictionary.dict").empty());
}

}  // namespace
}  // namespace content
