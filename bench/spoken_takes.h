#pragma once
// The words and sentences the speech benchmarks hear, spoken by flite and espeak-ng voices (SpeechUnit), and
// how a hypothesis of them is scored.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/fs/storage.h"
#include "tests/runtime/ext/speech_unit.h"
#include "tools/content/arpa_language_model.h"

namespace spoken {

inline const std::vector<std::string> words = {
    "apple",  "banana",  "yellow", "window", "elephant", "orange", "purple",  "monkey", "rabbit", "garden",
    "pencil", "teacher", "water",  "happy",  "tiger",    "flower", "kitchen", "butter", "doctor", "river"};
inline const std::vector<std::string> sentences = {"we can see a big fish", "the cat is on the mat",
                                                   "i like to read books",  "my dog can run fast",
                                                   "we play in the park",   "she has a red ball"};

struct Voice {
  std::string name;
  bool espeak;
};
inline const std::vector<Voice> voices = {{"slt", false},   {"rms", false},  {"awb", false},
                                          {"kal16", false}, {"en-us", true}, {"en+f3", true}};

// The sox effects of a take's silences, and the name they add to the take's.
struct Silence {
  std::string name;
  std::string effects;
};

// `text` by `voice` through `silence`'s effects, as a WAV file of `unit` named `file_name`.
inline std::filesystem::path speak(const ext_test::SpeechUnit& unit, const Voice& voice, const Silence& silence,
                                   const std::string& text, const std::string& file_name) {
  return voice.espeak ? unit.espeak_speech(file_name, text, silence.effects, voice.name)
                      : unit.speech(file_name, text, silence.effects, voice.name);
}

// A unit of the words (one-word grammars, and one choice of them all) and of the sentences (the model the
// content maker writes), with each word and sentence spoken by every voice through every silence; `add`
// makes each spoken file (numbered from 0) into the benchmark's own takes.
template <class Take>
struct TakeSet {
  using Add = std::function<void(std::vector<Take>& takes, const std::filesystem::path& file,
                                 const std::string& text, const Voice& voice, const Silence& silence,
                                 std::size_t number)>;

  TakeSet(const std::vector<Silence>& silences, const Add& add) {
    word_files = unit.word_grammars(words);
    choice_file = unit.choice_grammar(words);
    model_file = unit.sentence_model(sentences);
    ext_test::SpeechUnit::write(unit.folder() / model_file, content::ArpaLanguageModel::from_sentences(sentences));
    std::size_t number = 0;
    auto add_spoken = [&](std::vector<Take>& takes, const Voice& voice, const Silence& silence,
                          const std::string& text) {
      add(takes, speak(unit, voice, silence, text, std::to_string(number)), text, voice, silence, number);
      ++number;
    };
    for (const auto& voice : voices) {
      for (const auto& silence : silences) {
        for (const auto& word : words) add_spoken(word_takes, voice, silence, word);
        for (const auto& sentence : sentences) add_spoken(sentence_takes, voice, silence, sentence);
      }
    }
  }

  const std::vector<Take>& of(bool sentence) const { return sentence ? sentence_takes : word_takes; }

  ext_test::SpeechUnit unit;
  std::string word_files;
  std::string choice_file;
  std::string model_file;
  std::vector<Take> word_takes;
  std::vector<Take> sentence_takes;
};

// The words of a hypothesis, without fillers, silence marks or pronunciation numbers.
inline std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) {
    if (word.front() == '<' || word.front() == '[' || word.front() == '+') continue;
    out.push_back(word.substr(0, word.find('(')));
  }
  return out;
}

// The words of `spoken` heard in order: the longest common subsequence.
inline int heard_in_order(const std::vector<std::string>& spoken, const std::vector<std::string>& heard) {
  std::vector<std::vector<int>> common(spoken.size() + 1, std::vector<int>(heard.size() + 1, 0));
  for (std::size_t i = 1; i <= spoken.size(); ++i) {
    for (std::size_t j = 1; j <= heard.size(); ++j) {
      common[i][j] = spoken[i - 1] == heard[j - 1] ? common[i - 1][j - 1] + 1
                                                   : std::max(common[i - 1][j], common[i][j - 1]);
    }
  }
  return common[spoken.size()][heard.size()];
}

// The samples of a take file the recognizer wrote (signed 16-bit little-endian mono).
inline std::vector<std::int16_t> take_samples(const std::filesystem::path& raw) {
  auto bytes = rt::fs::read_bytes(raw).value_or(rt::fs::Bytes{});
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return samples;
}

}  // namespace spoken
