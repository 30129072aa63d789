#pragma once
// The installed CMU pronunciation dictionary, and cuts of it: the entries (every pronunciation) of just the
// words a unit needs, in the dictionary's own line form, so the recognizer loads a few lines, not 134,000.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

class CmuDictionary {
 public:
  struct Cut {
    std::string text;                  // one "word PHONES" line per pronunciation, words in order
    std::vector<std::string> missing;  // words the dictionary does not have
  };

  static std::filesystem::path installed_file();

  // Empty when the file cannot be read.
  static CmuDictionary load(const std::filesystem::path& file);

  bool empty() const { return pronunciations_.empty(); }
  Cut cut(const std::set<std::string>& words) const;

 private:
  std::map<std::string, std::vector<std::string>> pronunciations_;  // word -> its lines
};

}  // namespace content
