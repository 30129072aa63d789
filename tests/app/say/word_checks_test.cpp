// The three checks of "Say the Words", loosening with each try: the word exactly (any case), then half of
// its letters found in the answer as received, then any answer of two characters; "~" (nothing heard)
// never passes.

#include <gtest/gtest.h>

#include <string>

#include "app/say_package/words_speech_class.h"

namespace {

using app::words_speech_class;

TEST(word_checks, EachTryLoosensTheCheckAndNothingHeardNeverPasses) {
  struct check_case {
    int level;
    std::string answer;
    std::string word;
    bool right;
  };
  const check_case cases[] = {
      {1, "SUN", "sun", true},        {1, "the sun", "sun", false}, {1, "sun ", "sun", false},
      {1, "~", "sun", false},         {2, "ape", "apple", true},    {2, "on", "moon", true},
      {2, "a", "cat", false},         {2, "BUS", "bus", false},     {2, "~", "sun", false},
      {2, "ca", "cart", true},        {2, "c", "cart", false},      {3, "no", "whatever", true},
      {3, "a", "apple", false},       {3, "~", "apple", false},     {3, "the cat", "dog", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.answer + " / " + c.word);
    const bool right = c.level == 1   ? words_speech_class::check_answer_level_1_function(c.answer, c.word)
                       : c.level == 2 ? words_speech_class::check_answer_level_2_function(c.answer, c.word)
                                      : words_speech_class::check_answer_level_3_function(c.answer);
    EXPECT_EQ(right, c.right);
  }
}

}  // namespace
