#pragma once
// Judges the tries of "Read the Sentence" word by word, and turns a stored sentence score back into word
// flags. The recognizer's text is matched against the sentence in reading order; small words that a
// child's take often loses are forgiven beside words said right; the words said right in the previous try
// of the same sentence stay right.
//
// A sentence score is the 32-bit pattern of the flags, first word most significant, sent as that
// pattern's signed value: 32 words fill it, and beyond 32 the first words' flags fall off. The decoders
// read any value as its unsigned 32-bit pattern, so a word whose bit lies beyond it decodes as not said
// right.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class SRSentenceScorer {
 public:
  using Flags = std::vector<bool>;

  // The flags of one try of the sentence `id`, carrying over what the previous try of the same sentence
  // got right; empty when the sentence has no letters, digits or blanks. Every call becomes the previous
  // try, an empty one too.
  Flags Score(long long id, std::string_view sentence, std::string_view heard);

  // Lower case; every run of characters but a-z, A-Z, 0-9 and the blank removed; split at every blank,
  // so two blanks in a row give an empty word between them. An empty text is one empty word.
  static std::vector<std::string> NormaliseText(std::string_view text);
  // The flags as a score: true as 1, first flag most significant; 0 for no flags.
  static std::int32_t ConvertBinaryArrayToInt(const Flags& flags);
  // The whole percent of the flags that are true; 0 for no flags.
  static int PercentOf(const Flags& flags);
  // One flag per word of `sentence`, or per digit of the score when it has more.
  static Flags DecodeToBinaryArray(std::string_view sentence, std::int64_t score);
  // The 1 digits of the score over the sentence's word count, from 0 to 1.
  static double DecodeToPercentageOfCorrectWords(std::string_view sentence, std::int64_t score);

 private:
  struct Matching {
    Flags flags;
    // A word that may not open a take was dropped before any heard word matched.
    bool firstWordMark = false;
  };

  static bool IsEmptyAfterFiltering(std::string_view text);
  static Matching MatchInOrder(const std::vector<std::string>& sentence,
                               const std::vector<std::string>& heard);
  static void ForgiveSmallWords(const std::vector<std::string>& sentence, Matching& matching);
  static bool IsForgivable(const std::string& word);

  std::optional<long long> previousId;
  Flags previousFlags;
};

}  // namespace app
