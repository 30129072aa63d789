#include "runtime/ext/speech/speech_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/media/wav_reader.h"
#include "tests/runtime/ext/speech_unit.h"
#include "tools/content/arpa_language_model.h"

namespace {

using ext_test::SpeechUnit;

const std::vector<std::string> words = {
    "apple",  "banana",  "yellow", "window", "elephant", "orange", "purple",  "monkey", "rabbit", "garden",
    "pencil", "teacher", "water",  "happy",  "tiger",    "flower", "kitchen", "butter", "doctor", "river"};

std::unique_ptr<rt::SpeechDecoder> open_decoder(const SpeechUnit& unit, const std::string& file_names,
                                                rt::SpeechDecoder::Pace pace = rt::SpeechDecoder::Pace::whole_take,
                                                const std::filesystem::path& dictionary = {}) {
  auto setup = rt::DecoderSetup::from_arguments(
      unit.folder().string(), ext_test::model_folder.string(),
      (dictionary.empty() ? unit.word_dictionary() : dictionary).string(), file_names);
  auto opened = rt::SpeechDecoder::open(std::get<rt::DecoderSetup>(setup), pace);
  auto* decoder = std::get_if<std::unique_ptr<rt::SpeechDecoder>>(&opened);
  return decoder ? std::move(*decoder) : nullptr;
}

// On a choice of words, where a decision can tip on the slightest change in what the decoder computes, each
// take is judged three times, after different takes each time. Flite's kal16 "happy" tips on the noise
// estimate left by the take before it; the slt words, spoken a second after the take starts, on a random
// stream shared by every take.
TEST(SpeechDecoderTest, TakeIsJudgedByItsOwnSamplesWhateverWasDecodedBefore) {
  SpeechUnit unit;
  auto decoder = open_decoder(unit, unit.choice_grammar(words));
  ASSERT_NE(decoder, nullptr);
  const std::string search = std::string(SpeechUnit::prefix) + "choice";
  std::vector<std::string> names;
  std::vector<std::vector<std::int16_t>> takes;
  auto add_take = [&](const std::string& word, const std::string& effects, const std::string& voice) {
    names.push_back(word + " by " + voice);
    takes.push_back(rt::WavReader::read_file(unit.speech(names.back(), word, effects, voice))->samples);
  };
  add_take("happy", "pad 1 0.8", "kal16");
  add_take("kitchen", "pad 0 0.8", "kal16");
  for (const auto& word : words) add_take(word, SpeechUnit::starting_after(1) + " pad 0 0.8", "slt");

  std::vector<std::string> first;
  for (const auto& take : takes) first.push_back(decoder->decode(search, take));
  for (int round = 1; round <= 2; ++round) {
    for (std::size_t i = takes.size(); i-- > 0;) {
      EXPECT_EQ(decoder->decode(search, takes[i]), first[i])
          << names[i] << ", judged again in round " << round;
    }
  }
}

// A WAV microphone (or a muted line) gives exact digital silence before the child speaks, where a real one
// gives noise; the sentence after it must still be heard on the unit's model as the app makes it, and heard
// alike after other takes.
TEST(SpeechDecoderTest, ASentenceAfterExactSilenceIsHeardRightAndAlikeAfterOtherTakes) {
  SpeechUnit unit;
  const std::vector<std::string> sentences = {"we can see a big fish", "the cat is on the mat",
                                              "i like to read books",  "my dog can run fast",
                                              "we play in the park",   "she has a red ball"};
  auto model = unit.sentence_model(sentences);
  SpeechUnit::write(unit.folder() / model, content::ArpaLanguageModel::from_sentences(sentences));
  auto setup = rt::DecoderSetup::from_arguments(unit.folder().string(), ext_test::model_folder.string(),
                                                unit.sentence_dictionary().string(), model);
  auto opened = rt::SpeechDecoder::open(std::get<rt::DecoderSetup>(setup));
  auto& decoder = *std::get<std::unique_ptr<rt::SpeechDecoder>>(opened);
  const std::string search = SpeechUnit::prefix;
  std::vector<std::vector<std::int16_t>> takes;
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    auto file = unit.espeak_speech("sentence" + std::to_string(i), sentences[i],
                                   SpeechUnit::starting_after(1) + " pad 0 0.5", "en-us");
    takes.push_back(rt::WavReader::read_file(file)->samples);
    // (the resampling from espeak-ng's rate reaches a few milliseconds into the silence)
    ASSERT_TRUE(std::all_of(takes.back().begin(), takes.back().begin() + rt::SpeechDecoder::sample_rate * 9 / 10,
                            [](std::int16_t sample) { return sample == 0; }));
  }
  auto fish = decoder.decode(search, takes[0]);
  EXPECT_EQ(fish, sentences[0]);
  for (std::size_t i = 1; i < takes.size(); ++i) decoder.decode(search, takes[i]);
  EXPECT_EQ(decoder.decode(search, takes[0]), fish);
}

// Heard while spoken, a take is searched as it comes, in parts of whatever size the microphone gives; its words
// are those of the same samples decoded in one call by a decoder that heard nothing before, at any size of
// part and after other takes (espeak-ng's sentences after exact silence tip on the least carry-over).
// Flite's sentences, some after exact silence, are heard right.
TEST(SpeechDecoderTest, TakeHeardInPartsOfAnySizeGivesTheWordsOfItsSamplesDecodedAtOnce) {
  SpeechUnit unit;
  const std::vector<std::string> sentences = {"we can see a big fish", "the cat is on the mat",
                                              "i like to read books",  "my dog can run fast"};
  auto model = unit.sentence_model(sentences);
  SpeechUnit::write(unit.folder() / model, content::ArpaLanguageModel::from_sentences(sentences));
  auto decoder = open_decoder(unit, model, rt::SpeechDecoder::Pace::while_heard, unit.sentence_dictionary());
  ASSERT_NE(decoder, nullptr);
  const std::string search = SpeechUnit::prefix;
  const auto after_silence = SpeechUnit::starting_after(1) + " pad 0 0.8";
  for (bool flite : {true, false}) {
    for (std::size_t i = 0; i < sentences.size(); ++i) {
      const auto name = "sentence" + std::to_string(i) + (flite ? "" : "espeak");
      const auto file = flite ? unit.speech(name, sentences[i], i % 2 == 0 ? after_silence : "pad 0 0.8",
                                            i < 2 ? "slt" : "rms")
                              : unit.espeak_speech(name, sentences[i], after_silence, "en-us");
      const auto take = rt::WavReader::read_file(file)->samples;
      // on a decoder that heard nothing before
      const auto at_once = open_decoder(unit, model, rt::SpeechDecoder::Pace::while_heard, unit.sentence_dictionary())
                               ->decode(search, take);
      if (flite) {
        EXPECT_EQ(at_once, sentences[i]);
      }
      for (std::size_t part : {std::size_t(159), std::size_t(267), std::size_t(4000)}) {
        ASSERT_TRUE(decoder->start(search));
        for (std::size_t start = 0; start < take.size(); start += part) {
          decoder->hear(std::span(take).subspan(start, std::min(part, take.size() - start)));
        }
        EXPECT_EQ(decoder->finish(), at_once) << name << " in parts of " << part;
      }
    }
  }
}

TEST(SpeechDecoderTest, AbandonedTakeLeavesNoTraceAndAnUnknownSearchHearsNothing) {
  SpeechUnit unit;
  auto decoder = open_decoder(unit, unit.word_grammars(words), rt::SpeechDecoder::Pace::while_heard);
  ASSERT_NE(decoder, nullptr);
  const std::string apple = std::string(SpeechUnit::prefix) + "apple";
  const auto take = rt::WavReader::read_file(unit.speech("apple", "apple", "pad 0 0.8"))->samples;
  const auto at_once = decoder->decode(apple, take);
  EXPECT_EQ(at_once, "apple");
  ASSERT_TRUE(decoder->start(std::string(SpeechUnit::prefix) + "banana"));
  decoder->hear(take);
  decoder->abandon();
  EXPECT_EQ(decoder->finish(), "") << "nothing is under way after abandon()";
  EXPECT_EQ(decoder->decode(apple, take), at_once);
  EXPECT_FALSE(decoder->start("u1_pear"));
  decoder->hear(take);
  EXPECT_EQ(decoder->finish(), "");
}

}  // namespace
