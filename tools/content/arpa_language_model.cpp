/*
 * Turns sentences into the text of a bigram model. One pass tallies words and word pairs, the line
 * writers turn the tallies into base-10 logarithms, and the public method joins them under a
 * header with their counts. The pair probabilities and the back-off weights must use the same
 * discount, or a history's row would no longer sum to 1.
 */
#include "tools/content/arpa_language_model.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "tools/content/sentence_words.h"

namespace content {

namespace {

constexpr const char* sentence_start = "<s>";
constexpr const char* sentence_end = "</s>";

struct Counts {
  std::map<std::string, double> unigrams;                        // as a predicted word; never <s>
  std::map<std::string, std::map<std::string, double>> bigrams;  // history -> word -> count
  double tokens = 0;
};

// The words "a b" add the pairs <s> a, a b and b </s>, and 3 tokens. </s> is counted as a
// predicted word but is no history, because the next sentence starts again from <s>.
Counts count(const std::vector<std::string>& sentences) {
  Counts counts;
  for (const auto& sentence : sentences) {
    auto words = SentenceWords::of(sentence);
    // Without this, a sentence with no words would count as the pair <s> </s>.
    if (words.empty()) continue;
    words.push_back(sentence_end);
    std::string history = sentence_start;
    for (const auto& word : words) {
      counts.unigrams[word] += 1;
      counts.bigrams[history][word] += 1;
      counts.tokens += 1;
      history = word;
    }
  }
  return counts;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// at() throws for an uncounted word; the callers pass words that count() has entered.
double unigram_probability(const Counts& counts, const std::string& word) {
  return counts.unigrams.at(word) / counts.tokens;
}

// A pair seen once after a history seen twice gets (1 - 0.5) / 2 = 0.25. Counts start at 1, so the
// result stays above zero and its logarithm is finite.
double bigram_probability(double pair_count, double history_count) {
  return (pair_count - ArpaLanguageModel::discount) / history_count;
}

// The weight that scales the unigrams for the words never seen after `history`, so that its row sums to 1.
double backoff_weight(const Counts& counts, const std::map<std::string, double>& followers) {
  double history_count = 0, seen_unigram_mass = 0;
  for (const auto& [word, pair_count] : followers) {
    history_count += pair_count;
    seen_unigram_mass += unigram_probability(counts, word);
  }
  // Each distinct follower gave up one discount: two followers seen once each leave 0.5 * 2 / 2 =
  // 0.5 for the unseen words.
  double left_over = ArpaLanguageModel::discount * static_cast<double>(followers.size()) / history_count;
  double unseen_unigram_mass = 1 - seen_unigram_mass;
  // When the followers cover the whole vocabulary there is no unseen mass to divide by, and weight
  // 1 is written as logarithm 0.
  return unseen_unigram_mass > 1e-9 ? left_over / unseen_unigram_mass : 1;
}

std::string unigram_lines(const Counts& counts) {
  std::string lines;
  auto weight_of = [&](const std::string& history) -> std::string {
    auto found = counts.bigrams.find(history);
    // </s> has no followers, so its line ends without a weight.
    if (found == counts.bigrams.end()) return {};
    // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
    const std::string weight = number(std::log10(backoff_weight(counts, found->second)));
    return " " + weight;
  };
  // <s> is never predicted: the customary -99 stands for a zero probability.
  lines += "-99.0000 " + std::string(sentence_start) + weight_of(sentence_start) + "\n";
  for (const auto& [word, word_count] : counts.unigrams) {
    lines += number(std::log10(unigram_probability(counts, word))) + " " + word + weight_of(word) + "\n";
  }
  return lines;
}

// Adds to bigram_count without resetting it, so the caller starts it at zero.
std::string bigram_lines(const Counts& counts, std::size_t& bigram_count) {
  std::string lines;
  for (const auto& [history, followers] : counts.bigrams) {
    double history_count = 0;
    for (const auto& [word, pair_count] : followers) history_count += pair_count;
    for (const auto& [word, pair_count] : followers) {
      lines += number(std::log10(bigram_probability(pair_count, history_count))) + " " + history + " " +
               word + "\n";
      ++bigram_count;
    }
  }
  return lines;
}

}  // namespace

std::string ArpaLanguageModel::from_sentences(const std::vector<std::string>& sentences) {
  auto counts = count(sentences);
  std::size_t bigram_count = 0;
  // Built before the header, which states the number of bigrams. The unigram count gets 1 more for
  // <s>, which has a line but is not in the tally.
  auto bigrams = bigram_lines(counts, bigram_count);
  return "\\data\\\nngram 1=" + std::to_string(counts.unigrams.size() + 1) +
         "\nngram 2=" + std::to_string(bigram_count) + "\n\n\\1-grams:\n" + unigram_lines(counts) +
         "\n\\2-grams:\n" + bigrams + "\n\\end\\\n";
}

}  // namespace content
