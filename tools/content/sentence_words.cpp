/*
 * Collects lower-cased runs of letters and apostrophes, with any other byte ending a run.
 */
#include "tools/content/sentence_words.h"

#include <cctype>

namespace content {

std::vector<std::string> SentenceWords::of(const std::string& sentence) {
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word; without it "cat" would give nothing.
  for (char c : sentence + " ") {
    // std::isalpha is undefined for negative values, which a plain char can hold.
    auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) || c == '\'') {
      word += static_cast<char>(std::tolower(byte));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace content
