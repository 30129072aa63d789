// How well takes are heard with the speech decoder's own dither of exact silence, against PocketSphinx
// without dither and with its own (`-dither yes -seed 1`, one random stream for every take in turn): words
// on their own one-word grammars (as Say the Words asks) and among a choice of 20, and sentences on the
// unit model the content maker writes for six of them; spoken by flite and espeak-ng voices, each with the
// voice's own lead, or after exact digital silence (as a WAV microphone gives) of 1 or 3 s and with 0.5 or
// 3 s after it. Counters per dither: the words heard right, the sentence words heard right (in order), and
// the takes judged worse than without dither; the takes judged differently are listed at the end. Targets
// for the own dither: no take worse than without, and the sentence words at least PocketSphinx's own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "bench/bare_decoder.h"
#include "bench/spoken_takes.h"
#include "runtime/ext/speech/speech_decoder.h"
#include "runtime/media/wav_reader.h"
#include "tests/runtime/ext/speech_unit.h"

namespace {

using ext_test::SpeechUnit;
using spoken::heard_in_order;
using spoken::sentences;
using spoken::words;
using spoken::words_of;

// The sox effects of each take's silences: the voice's own lead, or a second of exact silence before the
// speech (or three); half a second after it, or three (a take that runs on after the child has spoken).
const std::vector<spoken::Silence> silences = {
    {"", "pad 0 0.5"},
    {" after silence", SpeechUnit::starting_after(1) + " pad 0 0.5"},
    {" between silences", SpeechUnit::starting_after(1) + " pad 0 3"},
    {" between long silences", SpeechUnit::starting_after(3) + " pad 0 3"}};

struct Take {
  std::string name;
  std::vector<std::string> spoken;
  std::vector<std::int16_t> samples;
};

// How a take is judged: its word on that word's own grammar, as Say the Words asks (the decoder then returns
// the word for any speech, and nothing when it hears none); its word among the 20; its sentence on the unit's
// model.
enum class Test { own_word, choice, sentence };
const std::vector<Test> tests = {Test::own_word, Test::choice, Test::sentence};
const char* test_name(Test test) {
  return test == Test::own_word ? "own word" : test == Test::choice ? "choice" : "sentence";
}

// A take's score: for a word, 1 when heard exactly; for a sentence, its words heard in order.
int score(const Take& take, const std::string& hypothesis, Test test) {
  auto heard = words_of(hypothesis);
  return test == Test::sentence ? heard_in_order(take.spoken, heard) : int(heard == take.spoken);
}

using Takes = spoken::TakeSet<Take>;

Takes& takes() {
  static Takes shared(silences, [](std::vector<Take>& into, const std::filesystem::path& file,
                                   const std::string& text, const spoken::Voice& voice,
                                   const spoken::Silence& silence, std::size_t) {
    into.push_back({text + " by " + voice.name + silence.name, words_of(text),
                     rt::WavReader::read_file(file)->samples});
  });
  return shared;
}

enum class Dither { none, pocketsphinx, own };

// Each kind of dither's scores per take, test after test.
std::map<Dither, std::vector<int>>& scores() {
  static std::map<Dither, std::vector<int>> shared;
  return shared;
}

// The decoders of one test with that dither: words(take) gives the hypothesis.
class Judge {
 public:
  Judge(Dither dither, Test test) : test_(test) {
    auto& all = takes();
    const bool sentence = test == Test::sentence;
    auto dictionary = sentence ? all.unit.sentence_dictionary() : all.unit.word_dictionary();
    auto files = test == Test::own_word ? all.word_files : sentence ? all.model_file : all.choice_file;
    if (dither == Dither::own) {
      auto setup = rt::DecoderSetup::from_arguments(all.unit.folder().string(), ext_test::model_folder.string(),
                                                    dictionary.string(), files);
      own_ = std::move(std::get<std::unique_ptr<rt::SpeechDecoder>>(
          rt::SpeechDecoder::open(std::get<rt::DecoderSetup>(setup))));
      return;
    }
    const auto kind = dither == Dither::none ? BareDecoder::Dither::none : BareDecoder::Dither::pocketsphinx;
    std::istringstream names(files);
    for (std::string file; std::getline(names, file, '&');) {
      auto search = file.substr(0, file.rfind('.'));
      bare_[search] = std::make_unique<BareDecoder>(ext_test::model_folder, dictionary, all.unit.folder() / file,
                                                    search, !sentence, kind);
    }
  }
  std::string words(const Take& take) {
    auto search = std::string(SpeechUnit::prefix) +
                  (test_ == Test::own_word ? take.spoken.front() : test_ == Test::choice ? "choice" : "");
    return own_ ? own_->decode(search, take.samples) : bare_.at(search)->decode(take.samples);
  }

 private:
  Test test_;
  std::unique_ptr<rt::SpeechDecoder> own_;
  std::map<std::string, std::unique_ptr<BareDecoder>> bare_;
};

void BM_TakesHeard(benchmark::State& state, Dither dither) {
  auto& all = takes();
  std::vector<int> judged;
  std::map<Test, int> right;
  for (auto _ : state) {
    judged.clear();
    right.clear();
    for (auto test : tests) {
      Judge judge(dither, test);
      for (const auto& take : all.of(test == Test::sentence)) {
        judged.push_back(score(take, judge.words(take), test));
        right[test] += judged.back();
      }
    }
  }
  scores()[dither] = judged;
  int spoken_words = 0;
  for (const auto& take : all.sentence_takes) spoken_words += int(take.spoken.size());
  state.counters["word_takes"] = double(all.word_takes.size());
  state.counters["own_words_right"] = right[Test::own_word];
  state.counters["choices_right"] = right[Test::choice];
  state.counters["sentence_words"] = spoken_words;
  state.counters["sentence_words_right"] = right[Test::sentence];
  if (dither == Dither::none) return;
  const auto& without = scores()[Dither::none];
  int worse = 0;
  for (std::size_t i = 0; i < judged.size() && i < without.size(); ++i) {
    if (judged[i] < without[i]) ++worse;
  }
  state.counters["worse_than_none"] = worse;
}

// -1 for a dither left out by --benchmark_filter.
int score_of(Dither dither, std::size_t take) {
  const auto& judged = scores()[dither];
  return take < judged.size() ? judged[take] : -1;
}

// The takes that the dithers score differently, for a look at what changed.
void print_differences() {
  auto& all = takes();
  std::vector<std::string> names;
  for (auto test : tests) {
    for (const auto& take : all.of(test == Test::sentence)) names.push_back(std::string(test_name(test)) + ": " + take.name);
  }
  std::printf("scores without dither / PocketSphinx's / own (-1: not run), where they differ:\n");
  for (std::size_t i = 0; i < names.size(); ++i) {
    int none = score_of(Dither::none, i), pocketsphinx = score_of(Dither::pocketsphinx, i),
        own = score_of(Dither::own, i);
    if ((pocketsphinx >= 0 && none != pocketsphinx) || (own >= 0 && none != own)) {
      std::printf("  %s: %d / %d / %d\n", names[i].c_str(), none, pocketsphinx, own);
    }
  }
}

// Without dither first: the others are compared with it.
BENCHMARK_CAPTURE(BM_TakesHeard, none, Dither::none)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TakesHeard, pocketsphinx, Dither::pocketsphinx)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TakesHeard, own, Dither::own)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (!scores().empty()) print_differences();
  benchmark::Shutdown();
  return 0;
}
