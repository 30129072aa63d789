#pragma once
// The words of a sentence as the recognizer knows them: lower case, letters and apostrophes only, so that
// "Not I, says the cat." is not, i, says, the, cat.

#include <string>
#include <vector>

namespace content {

class SentenceWords {
 public:
  static std::vector<std::string> of(const std::string& sentence);
};

}  // namespace content
