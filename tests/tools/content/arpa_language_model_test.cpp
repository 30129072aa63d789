/*
 * Builds a language model from three sentences, parses its ARPA text back into maps and checks the
 * numbers as probabilities. Both tests go through the same reader and the same back-off rule, so
 * they judge the text that was written and not the builder's inner state.
 */
#include "tools/content/arpa_language_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace content {
namespace {

// The model read back from its ARPA text: log10 probabilities and back-off weights.
struct ReadModel {
  std::map<std::string, double> unigram, backoff;
  std::map<std::pair<std::string, std::string>, double> bigram;
  std::map<int, int> declared;

  // A pair seen in the sentences has its own probability. Any other pair takes the history's
  // back-off weight times the word's unigram probability, which is a sum in log10: -0.3 and -1.2
  // give 10^-1.5, about 0.032. A history without a weight, or an unknown word, makes at() throw.
  double probability(const std::string& history, const std::string& word) const {
    if (auto found = bigram.find({history, word}); found != bigram.end()) return std::pow(10, found->second);
    return std::pow(10, backoff.at(history) + unigram.at(word));
  }
};

// The section number says how the lines below a heading are split into fields. Lines that don't
// begin with a number, such as blank ones and the closing mark, fail the extraction and are
// skipped.
ReadModel read(const std::string& text) {
  ReadModel model;
  std::istringstream lines(text);
  std::string line;
  int section = 0;
  while (std::getline(lines, line)) {
    if (line == "\\1-grams:" || line == "\\2-grams:") {
      section = line[1] - '0';
      continue;
    }
    std::istringstream fields(line);
    if (line.starts_with("ngram ")) {
      // In "ngram 1=12" the order is character 6 and the count starts at character 8, after the
      // equals sign.
      int order = line[6] - '0';
      model.declared[order] = std::stoi(line.substr(8));
      continue;
    }
    double probability = 0, weight = 0;
    std::string first, second;
    if (section == 1 && fields >> probability >> first) {
      model.unigram[first] = probability;
      // The weight is optional. A word without one gets no back-off entry, so the sum test doesn't
      // use it as a history.
      if (fields >> weight) model.backoff[first] = weight;
    } else if (section == 2 && fields >> probability >> first >> second) {
      model.bigram[{first, second}] = probability;
    }
  }
  return model;
}

const std::vector<std::string> sentences = {"The red hen finds a grain.", "Not I, says the cat.",
                                            "The hen eats the bread."};

TEST(ArpaLanguageModel, EveryHistoryGivesTheNextWordsProbabilitiesThatSumToOne) {
  auto model = read(ArpaLanguageModel::from_sentences(sentences));
  ASSERT_EQ(model.declared[1], static_cast<int>(model.unigram.size()));
  ASSERT_EQ(model.declared[2], static_cast<int>(model.bigram.size()));
  for (const auto& [history, weight] : model.backoff) {
    double sum = 0;
    for (const auto& [word, log_probability] : model.unigram) {
      // "<s>" only opens a sentence and is never a next word, so its unigram entry stays out of
      // the sum.
      if (word != "<s>") sum += model.probability(history, word);
    }
    EXPECT_NEAR(sum, 1.0, 2e-3) << history;
  }
}

TEST(ArpaLanguageModel, SeenSentencesScoreAboveTheSameWordsShuffled) {
  auto model = read(ArpaLanguageModel::from_sentences(sentences));
  auto score = [&](const std::vector<std::string>& words) {
    double total = 0;
    std::string history = "<s>";
    for (const auto& word : words) {
      total += std::log10(model.probability(history, word));
      history = word;
    }
    return total;
  };
  // Both lists hold the same six tokens, so only their order can make the scores differ. The first
  // is the third training sentence, whose pairs were all seen.
  EXPECT_GT(score({"the", "hen", "eats", "the", "bread", "</s>"}),
            score({"bread", "the", "eats", "hen", "the", "</s>"}));
}

}  // namespace
}  // namespace content
