/*
 * Copies the dictionary entries whose headword occurs in the search files to a temporary file,
 * which the returned object owns and its destructor removes. The words are gathered in memory
 * first, then the dictionary is streamed past them line by line.
 */
#include "runtime/ext/speech/search_dictionary.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace rt {
namespace {

constexpr std::string_view grammar_marks = ";=|()[]<>*+/{}";

// Every run of characters between blanks and JSGF's marks, as written and in lower case (the shipped
// dictionary's words are lower case).
std::optional<std::set<std::string>> words_of(const DecoderSetup& setup) {
  std::set<std::string> words;
  for (const auto& search : setup.searches) {
    std::ifstream in(search.file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string word;
    auto keep = [&] {
      if (word.empty()) return;
      words.insert(word);
      for (auto& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      words.insert(word);
      word.clear();
    };
    for (char c; in.get(c);) {
      if (std::isspace(static_cast<unsigned char>(c)) || grammar_marks.find(c) != std::string_view::npos) {
        keep();
      } else {
        word += c;
      }
    }
    // The file may end right after a word, with no blank or mark to close it.
    keep();
  }
  return words;
}

}  // namespace

std::unique_ptr<SearchDictionary> SearchDictionary::write(const DecoderSetup& setup) {
  auto words = words_of(setup);
  std::ifstream in(setup.dictionary, std::ios::binary);
  if (!words || !in) return nullptr;
  std::string pattern = (std::filesystem::temp_directory_path() / "search_dictionary_XXXXXX").string();
  // mkstemp creates the file and writes its real name over the X's in `pattern`; the stream below
  // reopens it by that name.
  int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return nullptr;
  close(descriptor);
  // Owned from here on, so the file is also removed when writing fails below.
  auto kept = std::make_unique<SearchDictionary>(pattern);
  std::ofstream out(kept->file(), std::ios::binary | std::ios::trunc);
  for (std::string line; std::getline(in, line);) {
    // "read(2) R EH D" is looked up as "read", so all pronunciations of a word are kept together.
    if (words->count(headword(line.substr(0, line.find_first_of(" \t"))))) out << line << '\n';
  }
  out.close();
  // Checked after closing, as buffered output may fail only then.
  if (!out) return nullptr;
  return kept;
}

std::string SearchDictionary::headword(const std::string& word) {
  auto open = word.find('(');
  return open == std::string::npos || open == 0 || word.back() != ')' ? word : word.substr(0, open);
}

SearchDictionary::~SearchDictionary() {
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

}  // namespace rt
