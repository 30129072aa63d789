#include "runtime/ext/speech/search_dictionary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "runtime/ext/speech/speech_decoder.h"
#include "runtime/media/wav_reader.h"
#include "tests/runtime/ext/speech_unit.h"

namespace {

using ext_test::SpeechUnit;

rt::DecoderSetup setup_of(const SpeechUnit& unit, const std::filesystem::path& dictionary,
                          const std::string& file_names) {
  return std::get<rt::DecoderSetup>(rt::DecoderSetup::from_arguments(
      unit.folder().string(), ext_test::model_folder.string(), dictionary.string(), file_names));
}

std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The grammar's own words and those of a language model keep every pronunciation; of the text around them
// only English words may come along (JSGF's "public", "grammar", the letter "s" of the model's "<s>").
TEST(SearchDictionary, KeepsEveryPronunciationOfTheWordsTheSearchesWrite) {
  SpeechUnit unit;
  auto grammar = unit.choice_grammar({"read", "apple"});
  auto model = unit.sentence_model({"we live here"});
  auto written = rt::SearchDictionary::write(setup_of(unit, ext_test::cmu_dictionary, grammar + "&" + model));
  ASSERT_NE(written, nullptr);
  std::set<std::string> kept;
  for (const auto& line : lines_of(written->file())) kept.insert(line.substr(0, line.find(' ')));
  for (const char* word : {"read", "read(2)", "apple", "we", "live", "live(2)", "here"}) {
    EXPECT_TRUE(kept.contains(word)) << word;
  }
  for (const auto& word : kept) {
    EXPECT_TRUE(std::set<std::string>({"read", "read(2)", "apple", "we", "live", "live(2)", "here", "public",
                                       "grammar", "word", "s"})
                    .contains(word))
        << word;
  }
  auto file = written->file();
  written.reset();
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The shipped dictionary holds every English word; the decoder made on it judges a choice of words exactly
// as one made on a dictionary of only those words.
TEST(SearchDictionary, ADecoderOnTheShippedDictionaryJudgesAsOnTheUnitsWordsAlone) {
  SpeechUnit unit;
  const std::vector<std::string> words = {"apple", "window", "orange", "monkey", "garden", "teacher", "river"};
  auto grammar = unit.choice_grammar(words);
  auto cut = rt::SpeechDecoder::open(setup_of(unit, unit.word_dictionary(), grammar));
  auto shipped = rt::SpeechDecoder::open(setup_of(unit, ext_test::cmu_dictionary, grammar));
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<rt::SpeechDecoder>>(cut));
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<rt::SpeechDecoder>>(shipped));
  const std::string search = std::string(SpeechUnit::prefix) + "choice";
  for (const auto& word : words) {
    for (const char* voice : {"slt", "kal16"}) {
      auto take = rt::WavReader::read_file(unit.speech(word + voice, word, "pad 0.5 0.5", voice))->samples;
      auto heard = std::get<std::unique_ptr<rt::SpeechDecoder>>(shipped)->decode(search, take);
      EXPECT_EQ(heard, std::get<std::unique_ptr<rt::SpeechDecoder>>(cut)->decode(search, take))
          << word << " by " << voice;
      if (std::string(voice) == "slt") {
        EXPECT_EQ(heard, word);
      }
    }
  }
}

}  // namespace
