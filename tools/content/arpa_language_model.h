#pragma once
// A small back-off bigram language model in ARPA text form, estimated from a unit's sentences with absolute
// discounting: each seen bigram gives up a fixed part of its count to the unigrams behind it, so the
// recognizer prefers the sentences but still accepts them a little changed.

#include <string>
#include <vector>

namespace content {

class ArpaLanguageModel {
 public:
  static constexpr double discount = 0.5;

  static std::string from_sentences(const std::vector<std::string>& sentences);
};

}  // namespace content
