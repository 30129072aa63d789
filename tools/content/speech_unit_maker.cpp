/*
 * Builds a unit's word zip and sentence zip, and the JSON that describes them. make() runs
 * make_words, then make_sentences, and stops at the first error text, so a description is returned
 * only once both archives are written. Both helpers gather their entries in memory and hand them
 * to ZipWriter in one call. Entry names and the prefixes in the JSON come from the same two prefix
 * functions, which keeps them in step.
 */
#include "tools/content/speech_unit_maker.h"

#include <set>

#include "runtime/crypto/md5.h"
#include "tools/content/arpa_language_model.h"
#include "tools/content/sentence_words.h"
#include "tools/content/zip_writer.h"

namespace content {

namespace {

// Ids the server gives: the book's id, then two digits; sentences count from 51.
std::string item_id(const DemoBook& book, std::size_t index, std::size_t first) {
  // With book id "7", word index 0 gives 1 and so "701", while page index 0 gives 51 and so "751".
  // Up to 50 words, the word ids stay below the first sentence id.
  auto number = first + index;
  return book.id + (number < 10 ? "0" : "") + std::to_string(number);
}

constexpr std::size_t first_word_id = 1;
constexpr std::size_t first_sentence_id = 51;

nlohmann::json items(const DemoBook& book) {
  nlohmann::json words = nlohmann::json::array(), sentences = nlohmann::json::array();
  for (std::size_t i = 0; i < book.words.size(); ++i) {
    words.push_back({{"id", item_id(book, i, first_word_id)}, {"text", book.words[i].said}});
  }
  for (std::size_t i = 0; i < book.pages.size(); ++i) {
    sentences.push_back({{"id", item_id(book, i, first_sentence_id)}, {"text", book.pages[i]}});
  }
  return {{"words", words}, {"sentences", sentences}};
}

}  // namespace

SpeechUnitMaker::SpeechUnitMaker(std::filesystem::path work_folder, const CmuDictionary& dictionary)
    : sounds_(std::move(work_folder)), dictionary_(dictionary) {}

std::string SpeechUnitMaker::word_prefix(const DemoBook& book) {
  // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
  const std::string key = book.unit_key();
  // The closing underscore parts the prefix from the word: key "3_2" and word "cat" give
  // "w3_2_cat".
  return "w" + key + "_";
}

std::string SpeechUnitMaker::sentence_prefix(const DemoBook& book) {
  const std::string key = book.unit_key();
  // No closing underscore, since an extension follows directly, as in "s3_2.lm".
  return "s" + key;
}

// The grammar's own name is prefix plus word, the same as its file name in the zip without
// ".gram".
std::string SpeechUnitMaker::word_grammar(const std::string& prefix, const std::string& word) {
  return "#JSGF V1.0;\n\ngrammar " + prefix + word + ";\n\npublic <word> = " + word + ";\n";
}

SpeechUnitMaker::Made SpeechUnitMaker::make(const DemoBook& book, const std::filesystem::path& folder,
                                            const std::string& zip_base) const {
  const std::string key = book.unit_key();
  auto word_zip = "w" + key + ".zip";
  auto sentence_zip = sentence_prefix(book) + ".zip";
  if (auto error = make_words(book, folder / word_zip); !error.empty()) return {{}, error};
  // If this fails, the word zip written just before stays in the folder.
  if (auto error = make_sentences(book, folder / sentence_zip); !error.empty()) return {{}, error};
  auto listed = items(book);
  // zip_base and the file name are joined as they are, so zip_base must bring its own closing
  // slash.
  nlohmann::json unit = {
      {"book_id", book.id},
      {"unit_key", book.unit_key()},
      {"version", 1},
      {"words", {{"prefix", word_prefix(book)}, {"zip", zip_base + word_zip}, {"items", listed["words"]}}},
      {"sentences",
       {{"prefix", sentence_prefix(book)}, {"zip", zip_base + sentence_zip}, {"items", listed["sentences"]}}},
  };
  return {unit, ""};
}

std::string SpeechUnitMaker::make_words(const DemoBook& book, const std::filesystem::path& zip) const {
  auto prefix = word_prefix(book);
  std::vector<ZipWriter::Entry> entries;
  for (const auto& word : book.words) {
    entries.push_back({prefix + word.said + ".gram", ZipWriter::bytes_of(word_grammar(prefix, word.said))});
    auto voice = sounds_.spoken(word.said);
    if (!voice.error.empty()) return word.said + ": " + voice.error;
    entries.push_back({prefix + word.said + ".mp3", std::move(voice.mp3)});
  }
  return ZipWriter::write(zip, entries);
}

std::string SpeechUnitMaker::make_sentences(const DemoBook& book, const std::filesystem::path& zip) const {
  // A set, so a word that several pages share is looked up once.
  std::set<std::string> words;
  for (const auto& page : book.pages) {
    for (auto& word : SentenceWords::of(page)) words.insert(std::move(word));
  }
  auto cut = dictionary_.cut(words);
  // Checked before any page is spoken, so a missing word ends the work early; only the first one
  // is reported.
  if (!cut.missing.empty()) {
    return "book " + book.id + ": the dictionary has no \"" + cut.missing.front() + "\"";
  }
  auto prefix = sentence_prefix(book);
  std::vector<ZipWriter::Entry> entries = {
      {prefix + ".lm", ZipWriter::bytes_of(ArpaLanguageModel::from_sentences(book.pages))},
      {prefix + ".dict", ZipWriter::bytes_of(cut.text)},
  };
  for (const auto& page : book.pages) {
    auto voice = sounds_.spoken(page);
    if (!voice.error.empty()) return page + ": " + voice.error;
    // The name depends on the text alone, so two pages with equal text would ask for the same
    // entry name, which libzip refuses.
    entries.push_back({rt::md5_hex(page) + ".mp3", std::move(voice.mp3)});
  }
  return ZipWriter::write(zip, entries);
}

}  // namespace content
