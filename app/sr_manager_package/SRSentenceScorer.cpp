#include "app/sr_manager_package/SRSentenceScorer.h"

#include <algorithm>
#include <bit>
#include <cctype>

#include "app/sr_manager_package/SRGlobal.h"

namespace app {
namespace {

bool IsKept(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ';
}

bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

SRSentenceScorer::Flags SRSentenceScorer::Score(long long id, std::string_view sentence,
                                                std::string_view heard) {
  Flags flags;
  if (!IsEmptyAfterFiltering(sentence)) {
    auto words = NormaliseText(sentence);
    auto matching = MatchInOrder(words, NormaliseText(heard));
    ForgiveSmallWords(words, matching);
    flags = std::move(matching.flags);
    if (previousId == id) {
      for (std::size_t j = 0; j < std::min(flags.size(), previousFlags.size()); ++j) {
        flags[j] = flags[j] || previousFlags[j];
      }
    }
  }
  previousId = id;
  previousFlags = flags;
  return flags;
}

std::vector<std::string> SRSentenceScorer::NormaliseText(std::string_view text) {
  std::vector<std::string> words(1);
  for (char c : text) {
    if (c == ' ') {
      words.emplace_back();
    } else if (IsKept(c)) {
      words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return words;
}

std::int32_t SRSentenceScorer::ConvertBinaryArrayToInt(const Flags& flags) {
  std::uint32_t pattern = 0;
  for (bool flag : flags) pattern = (pattern << 1) | (flag ? 1u : 0u);
  return static_cast<std::int32_t>(pattern);
}

int SRSentenceScorer::PercentOf(const Flags& flags) {
  if (flags.empty()) return 0;
  auto trues = static_cast<long long>(std::count(flags.begin(), flags.end(), true));
  return static_cast<int>(trues * 100 / static_cast<long long>(flags.size()));
}

SRSentenceScorer::Flags SRSentenceScorer::DecodeToBinaryArray(std::string_view sentence, std::int64_t score) {
  const auto pattern = static_cast<std::uint32_t>(score);
  const std::size_t digits = pattern == 0 ? 1 : static_cast<std::size_t>(std::bit_width(pattern));
  const std::size_t words = NormaliseText(sentence).size();
  Flags flags(words > digits ? words - digits : 0, false);
  for (std::size_t digit = digits; digit-- > 0;) flags.push_back(((pattern >> digit) & 1u) != 0);
  return flags;
}

double SRSentenceScorer::DecodeToPercentageOfCorrectWords(std::string_view sentence, std::int64_t score) {
  const auto ones = std::popcount(static_cast<std::uint32_t>(score));
  const auto words = static_cast<double>(NormaliseText(sentence).size());
  // A score with more 1 digits than the sentence has words is every word said right, not more.
  return std::min(1.0, static_cast<double>(ones) / words);
}

bool SRSentenceScorer::IsEmptyAfterFiltering(std::string_view text) {
  return std::none_of(text.begin(), text.end(), IsKept);
}

// A heard word stays on the first unmatched place of the sentence that holds it, when that place lies after
// the last match; otherwise it is dropped, even when the same word stands further on. An empty heard word
// is nothing said, so it matches nothing.
SRSentenceScorer::Matching SRSentenceScorer::MatchInOrder(const std::vector<std::string>& sentence,
                                                          const std::vector<std::string>& heard) {
  Matching matching{Flags(sentence.size(), false)};
  std::ptrdiff_t last = -1;
  bool anyStayed = false;
  for (const auto& word : heard) {
    std::ptrdiff_t place = -1;
    if (!word.empty()) {
      for (std::size_t p = 0; p < sentence.size() && place < 0; ++p) {
        if (!matching.flags[p] && sentence[p] == word) place = static_cast<std::ptrdiff_t>(p);
      }
    }
    if (place > last) {
      matching.flags[static_cast<std::size_t>(place)] = true;
      last = place;
      anyStayed = true;
    } else if (!anyStayed && Contains(SRGlobal::FIRST_WORD_LIST, word)) {
      matching.firstWordMark = true;
    }
  }
  return matching;
}

// The first word, then the last, then the inner words left to right, each seeing the flags set before it.
void SRSentenceScorer::ForgiveSmallWords(const std::vector<std::string>& sentence, Matching& matching) {
  auto& flags = matching.flags;
  const std::size_t n = flags.size();
  if (n < 2) return;
  if (!flags[0] && flags[1] && !matching.firstWordMark && IsForgivable(sentence[0])) flags[0] = true;
  if (!flags[n - 1] && flags[n - 2] && IsForgivable(sentence[n - 1])) flags[n - 1] = true;
  for (std::size_t j = 1; j + 1 < n; ++j) {
    if (!flags[j] && flags[j - 1] && flags[j + 1] && IsForgivable(sentence[j])) flags[j] = true;
  }
}

bool SRSentenceScorer::IsForgivable(const std::string& word) {
  return Contains(SRGlobal::EXCLUSION_WORD_LIST, word);
}

}  // namespace app
