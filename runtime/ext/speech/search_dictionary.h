#pragma once
// The lines of a pronunciation dictionary that a decoder's searches can use: those of every word written in
// its grammar and language model files (a few more words than they hear, never fewer). PocketSphinx keeps
// the whole dictionary it is given in memory, some 14 MB for the shipped one, so a decoder is made from
// this one instead, written to a temporary file that lives as long as the object.

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/ext/speech/decoder_setup.h"

namespace rt {

class SearchDictionary {
 public:
  // Null when a file cannot be read or the dictionary cannot be written: the decoder then takes the whole
  // dictionary.
  static std::unique_ptr<SearchDictionary> write(const DecoderSetup& setup);

  explicit SearchDictionary(std::filesystem::path file) : file_(std::move(file)) {}
  ~SearchDictionary();
  SearchDictionary(const SearchDictionary&) = delete;
  SearchDictionary& operator=(const SearchDictionary&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // The word of a dictionary entry or of a decoder's result: "word(2)" names the second pronunciation of
  // "word".
  static std::string headword(const std::string& word);

 private:
  std::filesystem::path file_;
};

}  // namespace rt
