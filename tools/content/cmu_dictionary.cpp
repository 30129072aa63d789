/*
 * Reads the dictionary into lists of lines keyed by head word, then copies out the lines of the
 * words asked for.
 */
#include "tools/content/cmu_dictionary.h"

#include <fstream>

namespace content {

namespace {

// "read(2)" is the second pronunciation of "read".
std::string head_word(const std::string& entry) {
  // Without a "(", find gives npos and substr keeps the whole entry.
  return entry.substr(0, entry.find('('));
}

}  // namespace

std::filesystem::path CmuDictionary::installed_file() {
  return "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
}

CmuDictionary CmuDictionary::load(const std::filesystem::path& file) {
  CmuDictionary dictionary;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    auto space = line.find(' ');
    // Skips blank lines and those with no word before the first space.
    if (space == std::string::npos || space == 0) continue;
    // The whole line is stored, so a cut keeps markers such as "(2)".
    dictionary.pronunciations_[head_word(line.substr(0, space))].push_back(line);
  }
  return dictionary;
}

CmuDictionary::Cut CmuDictionary::cut(const std::set<std::string>& words) const {
  Cut cut;
  for (const auto& word : words) {
    auto found = pronunciations_.find(word);
    if (found == pronunciations_.end()) {
      cut.missing.push_back(word);
      continue;
    }
    for (const auto& line : found->second) cut.text += line + "\n";
  }
  return cut;
}

}  // namespace content
