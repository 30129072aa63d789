#pragma once
// A speech unit made at run time in a temporary folder, as the recognizer is given one: one-word JSGF
// grammars (or one of a choice of words) with a dictionary cut from the installed CMU dictionary, a small
// ARPA model of a few sentences with its own dictionary, and speech spoken by flite or espeak-ng at 16 kHz
// (sox without dither, so it repeats).

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ext_test {

inline const std::filesystem::path model_folder = "/usr/share/pocketsphinx/model/en-us/en-us";
inline const std::filesystem::path cmu_dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";

class SpeechUnit {
 public:
  static constexpr const char* prefix = "u1_";

  SpeechUnit() {
    std::string pattern = (std::filesystem::temp_directory_path() / "speech_unit_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    std::filesystem::create_directories(folder());
  }
  ~SpeechUnit() { std::filesystem::remove_all(root_); }
  SpeechUnit(const SpeechUnit&) = delete;
  SpeechUnit& operator=(const SpeechUnit&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path folder() const { return root_ / "unit"; }
  std::filesystem::path take_folder() const { return root_ / "Raw"; }

  // One grammar file per word (prefix + word + ".gram") and the dictionary of the words; returns the file
  // names joined with "&".
  std::string word_grammars(const std::vector<std::string>& words) const {
    std::string names;
    for (const auto& word : words) {
      if (!names.empty()) names += '&';
      names += grammar(word, word);
    }
    write(word_dictionary(), dictionary_of(words));
    return names;
  }
  std::filesystem::path word_dictionary() const { return root_ / "main.dict"; }

  // One grammar of any one of `words` (prefix + "choice.gram") and the dictionary of the words; returns the
  // file name.
  std::string choice_grammar(const std::vector<std::string>& words) const {
    std::string choice;
    for (const auto& word : words) choice += (choice.empty() ? "" : " | ") + word;
    write(word_dictionary(), dictionary_of(words));
    return grammar("choice", choice);
  }

  // A bigram model of `sentences` (prefix + "lm") and its dictionary (prefix + ".dict"); returns the model's
  // file name.
  std::string sentence_model(const std::vector<std::string>& sentences) const {
    std::set<std::string> words;
    for (const auto& sentence : sentences) {
      for (const auto& word : words_of(sentence)) words.insert(word);
    }
    write(sentence_dictionary(), dictionary_of({words.begin(), words.end()}));
    std::string name = std::string(prefix) + ".lm";
    write(folder() / name, arpa_model(sentences));
    return name;
  }
  std::filesystem::path sentence_dictionary() const { return folder() / (std::string(prefix) + ".dict"); }

  // `text` spoken by a flite voice at 16 kHz, mono, 16-bit, through the sox `effects` given.
  std::filesystem::path speech(const std::string& name, const std::string& text,
                               const std::string& effects = "", const std::string& voice = "slt") const {
    auto spoken = root_ / (name + ".flite.wav");
    run("flite -voice " + voice + " -t '" + text + "' -o '" + spoken.string() + "'");
    return at_16_khz(spoken, name, effects);
  }
  // The same spoken by an espeak-ng voice ("en-us", "en+f3").
  std::filesystem::path espeak_speech(const std::string& name, const std::string& text,
                                      const std::string& effects, const std::string& voice) const {
    auto spoken = root_ / (name + ".espeak.wav");
    run("espeak-ng -v " + voice + " -w '" + spoken.string() + "' '" + text + "'");
    return at_16_khz(spoken, name, effects);
  }

  // The sox effects that start speech `seconds` after the file does: flite's own silence before it is cut.
  static std::string starting_after(double seconds) {
    return "silence 1 0.001 0.1% pad " + std::to_string(seconds) + " 0";
  }

  // Any sound sox synthesizes, such as "synth 2 whitenoise vol 0.3" or "trim 0 2" (silence).
  std::filesystem::path sox_sound(const std::string& name, const std::string& effects) const {
    auto file = root_ / (name + ".wav");
    run("sox -D -n -r 16000 -c 1 -b 16 '" + file.string() + "' " + effects);
    return file;
  }

  static void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
  }

 private:
  // The grammar prefix + `name` of one rule; returns its file name.
  std::string grammar(const std::string& name, const std::string& rule) const {
    std::string grammar_name = std::string(prefix) + name;
    write(folder() / (grammar_name + ".gram"),
          "#JSGF V1.0;\ngrammar " + grammar_name + ";\npublic <word> = " + rule + ";\n");
    return grammar_name + ".gram";
  }

  static std::vector<std::string> words_of(const std::string& sentence) {
    std::istringstream in(sentence);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }

  // The CMU dictionary's lines of `words`, with their other pronunciations ("word(2)").
  static std::string dictionary_of(const std::vector<std::string>& words) {
    std::set<std::string> wanted(words.begin(), words.end());
    std::ifstream in(cmu_dictionary);
    std::string lines;
    for (std::string line; std::getline(in, line);) {
      auto word = line.substr(0, line.find(' '));
      if (wanted.contains(word.substr(0, word.find('(')))) lines += line + "\n";
    }
    return lines;
  }

  // Maximum-likelihood unigrams and bigrams with a fixed discount; enough for the decoder to prefer the
  // unit's sentences.
  static std::string arpa_model(const std::vector<std::string>& sentences) {
    std::map<std::string, int> unigrams;
    std::map<std::pair<std::string, std::string>, int> bigrams;
    int tokens = 0;
    for (const auto& sentence : sentences) {
      auto words = words_of(sentence);
      words.insert(words.begin(), "<s>");
      words.push_back("</s>");
      for (std::size_t i = 0; i < words.size(); ++i) {
        ++unigrams[words[i]];
        if (i > 0) ++bigrams[{words[i - 1], words[i]}];
        if (words[i] != "<s>") ++tokens;
      }
    }
    std::ostringstream arpa;
    arpa << "\\data\\\nngram 1=" << unigrams.size() << "\nngram 2=" << bigrams.size() << "\n\n\\1-grams:\n";
    for (const auto& [word, count] : unigrams) {
      double probability = word == "<s>" ? -99 : std::log10(0.9 * count / tokens);
      arpa << probability << ' ' << word << " -0.5\n";
    }
    arpa << "\n\\2-grams:\n";
    for (const auto& [pair, count] : bigrams) {
      arpa << std::log10(0.9 * count / unigrams[pair.first]) << ' ' << pair.first << ' ' << pair.second
           << "\n";
    }
    arpa << "\n\\end\\\n";
    return arpa.str();
  }

  std::filesystem::path at_16_khz(const std::filesystem::path& spoken, const std::string& name,
                                  const std::string& effects) const {
    auto file = root_ / (name + ".wav");
    run("sox -D '" + spoken.string() + "' -r 16000 -c 1 -b 16 '" + file.string() + "' " + effects);
    return file;
  }

  static void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  }

  std::filesystem::path root_;
};

}  // namespace ext_test
