// Word-by-word judging of sentence tries, the score's bit pattern and the decoders back to flags and
// fractions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sr_manager_package/SRSentenceScorer.h"

namespace {

using app::SRSentenceScorer;
using Flags = SRSentenceScorer::Flags;

constexpr bool T = true;
constexpr bool F = false;

struct scoring_case {
  std::string sentence;
  std::string heard;
  Flags flags;
  std::int32_t score;
  int percent;
};

class SentenceScoringTest : public ::testing::TestWithParam<scoring_case> {};

TEST_P(SentenceScoringTest, OneTryGivesItsFlagsScoreAndPercent) {
  const auto& item = GetParam();
  SRSentenceScorer scorer;
  auto flags = scorer.Score(1, item.sentence, item.heard);
  EXPECT_EQ(flags, item.flags);
  EXPECT_EQ(SRSentenceScorer::ConvertBinaryArrayToInt(flags), item.score);
  EXPECT_EQ(SRSentenceScorer::PercentOf(flags), item.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Tries, SentenceScoringTest,
    ::testing::Values(
        // The first and the fifth word are forgiven beside words said right.
        scoring_case{"The cat sat on the mat.", "cat sat on mat", {T, T, T, T, T, T}, 63, 100},
        // "she" is dropped before any word matched and may not open a take: "he" is not forgiven.
        scoring_case{"He is my dog.", "she is my dog", {F, T, T, T}, 7, 75},
        scoring_case{"He is my dog.", "is my dog", {T, T, T, T}, 15, 100},
        // The second Tom lies before the last match; "and" has a false left neighbour.
        scoring_case{"Tom saw Ann and Tom waved.", "saw Tom waved", {F, T, F, F, F, T}, 17, 33},
        // Small words that were not heard, but whose neighbours were, at the start, inside and at the end.
        scoring_case{"I like the big dog at", "like big dog", {T, T, T, T, T, T}, 63, 100},
        // A word that is not small is never forgiven.
        scoring_case{"Pigs like big mud", "pigs big mud", {T, F, T, T}, 11, 75},
        // Nothing recognized.
        scoring_case{"He is my dog.", "~", {F, F, F, F}, 0, 0},
        // An empty word between two blanks is never forgiven, nor matched by silence.
        scoring_case{"Tom - ran", "Tom ran", {T, F, T}, 5, 66},
        scoring_case{"Tom - ran", "~", {F, F, F}, 0, 0},
        // A one-word sentence is right only when it was heard.
        scoring_case{"the", "~", {F}, 0, 0}, scoring_case{"the", "a cat", {F}, 0, 0},
        scoring_case{"The!", "the", {T}, 1, 100},
        // Apostrophes and hyphens join a word's parts; case does not count.
        scoring_case{"Don't jump-rope", "DONT jumprope", {T, T}, 3, 100},
        // A sentence without letters, digits or blanks gives no flags.
        scoring_case{"", "anything", {}, 0, 0}, scoring_case{"?!", "anything", {}, 0, 0}));

TEST(SentenceTries, RightWordsCarryOverOnlyToTheNextTryOfTheSameSentence) {
  const std::string sentence = "cat dog pig hen";
  SRSentenceScorer scorer;
  EXPECT_EQ(scorer.Score(7, sentence, "cat hen"), (Flags{T, F, F, T}));
  EXPECT_EQ(scorer.Score(7, sentence, "dog hen"), (Flags{T, T, F, T}));

  SRSentenceScorer other;
  other.Score(7, sentence, "cat hen");
  other.Score(8, "a b", "a");
  EXPECT_EQ(other.Score(7, sentence, "dog hen"), (Flags{F, T, F, T}));
}

TEST(SentenceTries, NothingRecognizedKeepsWhatThePreviousTryGotRight) {
  SRSentenceScorer scorer;
  scorer.Score(3, "cat dog", "cat");
  EXPECT_EQ(scorer.Score(3, "cat dog", "~"), (Flags{T, F}));
}

TEST(SentenceNormalising, EveryBlankSplitsAndOtherCharactersVanish) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SRSentenceScorer::NormaliseText("The cat."), (Words{"the", "cat"}));
  EXPECT_EQ(SRSentenceScorer::NormaliseText(" a  b "), (Words{"", "a", "", "b", ""}));
  EXPECT_EQ(SRSentenceScorer::NormaliseText("one\ntwo caf\xc3\xa9"), (Words{"onetwo", "caf"}));
  EXPECT_EQ(SRSentenceScorer::NormaliseText(""), (Words{""}));
}

// "w1 w2 ... wN"
std::string sentence_of(int words) {
  std::string text;
  for (int i = 1; i <= words; ++i) text += (i > 1 ? " w" : "w") + std::to_string(i);
  return text;
}

TEST(LongSentences, ThirtyOneAndThirtyTwoWordsFitTheScore) {
  for (int words : {31, 32}) {
    SRSentenceScorer scorer;
    auto sentence = sentence_of(words);
    auto flags = scorer.Score(1, sentence, sentence);
    auto score = SRSentenceScorer::ConvertBinaryArrayToInt(flags);
    EXPECT_EQ(score, words == 31 ? 0x7fffffff : -1) << words;
    EXPECT_EQ(SRSentenceScorer::PercentOf(flags), 100);
    EXPECT_EQ(SRSentenceScorer::DecodeToBinaryArray(sentence, score), flags) << words;
    EXPECT_EQ(SRSentenceScorer::DecodeToPercentageOfCorrectWords(sentence, score), 1.0);
  }
}

TEST(LongSentences, BeyondThirtyTwoWordsTheFirstWordsFallOffTheScore) {
  auto sentence = sentence_of(40);
  SRSentenceScorer scorer;
  auto all = scorer.Score(1, sentence, sentence);
  EXPECT_EQ(SRSentenceScorer::PercentOf(all), 100);
  auto score = SRSentenceScorer::ConvertBinaryArrayToInt(all);
  EXPECT_EQ(score, -1);
  Flags decoded(8, false);
  decoded.insert(decoded.end(), 32, true);
  EXPECT_EQ(SRSentenceScorer::DecodeToBinaryArray(sentence, score), decoded);
  EXPECT_DOUBLE_EQ(SRSentenceScorer::DecodeToPercentageOfCorrectWords(sentence, score), 0.8);

  auto first_only = SRSentenceScorer().Score(1, sentence, "w1");
  EXPECT_EQ(SRSentenceScorer::PercentOf(first_only), 2);
  EXPECT_EQ(SRSentenceScorer::ConvertBinaryArrayToInt(first_only), 0);
}

struct decoding_case {
  std::string sentence;
  std::int64_t score;
  Flags flags;
  double fraction;
};

class SentenceDecodingTest : public ::testing::TestWithParam<decoding_case> {};

TEST_P(SentenceDecodingTest, ScoreDecodesToFlagsAndFraction) {
  const auto& item = GetParam();
  EXPECT_EQ(SRSentenceScorer::DecodeToBinaryArray(item.sentence, item.score), item.flags);
  EXPECT_DOUBLE_EQ(SRSentenceScorer::DecodeToPercentageOfCorrectWords(item.sentence, item.score),
                   item.fraction);
}

INSTANTIATE_TEST_SUITE_P(Scores, SentenceDecodingTest,
                         ::testing::Values(decoding_case{"He is my dog.", 7, {F, T, T, T}, 0.75},
                                           decoding_case{"He is my dog.", 0, {F, F, F, F}, 0},
                                           decoding_case{"He is my dog.", 15, {T, T, T, T}, 1},
                                           // More digits than words: one flag per digit.
                                           decoding_case{"He is", 5, {T, F, T}, 1.0},
                                           // More 1 digits than words: every word right, no more.
                                           decoding_case{"He is", 7, {T, T, T}, 1.0},
                                           decoding_case{"He is my dog.", -1, Flags(32, T), 1.0}));

TEST(SentenceDecoding, AnyValueIsReadAsItsUnsigned32BitPattern) {
  Flags top_bit_only(32, false);
  top_bit_only[0] = true;
  EXPECT_EQ(SRSentenceScorer::DecodeToBinaryArray("a b", -2147483648LL), top_bit_only);
  EXPECT_EQ(SRSentenceScorer::DecodeToBinaryArray("a b", (1LL << 32) + 1), (Flags{F, T}));
}

TEST(SentenceScoreBits, FlagsBecomeBase2DigitsFirstWordFirst) {
  EXPECT_EQ(SRSentenceScorer::ConvertBinaryArrayToInt({F, T, T, T}), 7);
  EXPECT_EQ(SRSentenceScorer::ConvertBinaryArrayToInt({}), 0);
}

}  // namespace
