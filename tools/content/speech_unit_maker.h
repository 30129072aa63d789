#pragma once
// Makes a book unit's two speech units, as zips that unpack flat into the unit's folder:
//   words     "w<L>_<U>.zip": per key word W, the one-word grammar P+W+".gram" and its model voice P+W+".mp3"
//             (P = "w<L>_<U>_");
//   sentences "s<L>_<U>.zip": the unit's language model P+".lm", its dictionary P+".dict" and per sentence
//   the
//             model voice named by the MD5 of the sentence's text (P = "s<L>_<U>").
// The sentences are the book's pages. Each unit is also described for the school server's unit lists.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/content/cmu_dictionary.h"
#include "tools/content/demo_book.h"
#include "tools/content/sound_maker.h"

namespace content {

class SpeechUnitMaker {
 public:
  struct Made {
    nlohmann::json unit;  // book_id, unit_key, version and the words and sentences: prefix, zip, items
    std::string error;    // empty on success
  };

  SpeechUnitMaker(std::filesystem::path work_folder, const CmuDictionary& dictionary);

  // Writes both zips into `folder`; the zips are named in the description relative to `zip_base`.
  Made make(const DemoBook& book, const std::filesystem::path& folder, const std::string& zip_base) const;

  static std::string word_prefix(const DemoBook& book);
  static std::string sentence_prefix(const DemoBook& book);
  // A grammar that accepts exactly the one word.
  static std::string word_grammar(const std::string& prefix, const std::string& word);

 private:
  std::string make_words(const DemoBook& book, const std::filesystem::path& zip) const;
  std::string make_sentences(const DemoBook& book, const std::filesystem::path& zip) const;

  SoundMaker sounds_;
  const CmuDictionary& dictionary_;
};

}  // namespace content
