// How long a child waits for the result of a 5 s take: from the end of the take to "ON_RESULT" through the
// recognizer extension (take written, decoded on its worker, reported on the loop), against a bare
// PocketSphinx decode of the same take in the same run. Reported per search kind: word grammar, sentence
// model. Targets: at most 1.2 times the bare decode; under 0.3 s (word) and 0.4 s (sentence).

#include <benchmark/benchmark.h>
#include <pocketsphinx.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "runtime/ext/speech/take_folder.h"
#include "tests/runtime/ext/recognizer_session.h"

namespace {

using ext_test::RecognizerSession;
using ext_test::SpeechUnit;

constexpr double take_seconds = 5;
const std::string spoken =
    "the cat is on the mat and my dog can run fast in the park where we play with a red ball";
const std::vector<std::string> sentences = {spoken, "i like to read books", "we play in the park"};

struct Unit {
  Unit()
      : take(unit.speech("take", spoken)),
        word_files(unit.word_grammars({"apple"})),
        model_file(unit.sentence_model(sentences)) {}

  SpeechUnit unit;
  std::filesystem::path take;
  std::string word_files;
  std::string model_file;
};

Unit& shared_unit() {
  static Unit unit;
  return unit;
}

struct Search {
  std::filesystem::path dictionary;
  std::string file_names;
  std::string name;
  bool grammar;
};

Search search_of(bool grammar) {
  auto& unit = shared_unit();
  if (grammar) {
    return {unit.unit.word_dictionary(), unit.word_files, std::string(SpeechUnit::prefix) + "apple", true};
  }
  return {unit.unit.sentence_dictionary(), unit.model_file, SpeechUnit::prefix, false};
}

std::vector<std::int16_t> samples_of(const std::filesystem::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                           static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
  }
  return samples;
}

// The same decoder settings as the extension's, driven directly.
class BareDecoder {
 public:
  explicit BareDecoder(const Search& search) {
    auto model = ext_test::model_folder.string();
    auto dictionary = search.dictionary.string();
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.c_str(), "-dict",
                                   dictionary.c_str(), "-dither", "no", "-logfn", "/dev/null", nullptr);
    decoder_ = ps_init(config);
    cmd_ln_free_r(config);
    auto file = (shared_unit().unit.folder() / search.file_names).string();
    if (search.grammar) {
      ps_set_jsgf_file(decoder_, search.name.c_str(), file.c_str());
    } else {
      ps_set_lm_file(decoder_, search.name.c_str(), file.c_str());
    }
    ps_set_search(decoder_, search.name.c_str());
  }
  ~BareDecoder() { ps_free(decoder_); }

  std::string decode(const std::vector<std::int16_t>& samples) {
    ps_start_stream(decoder_);
    ps_start_utt(decoder_);
    ps_process_raw(decoder_, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(decoder_);
    const char* hypothesis = ps_get_hyp(decoder_, nullptr);
    return hypothesis ? hypothesis : "";
  }

 private:
  ps_decoder_t* decoder_;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The component's time is the benchmark's; the bare decode of each take is timed beside it.
void BM_TakeToResult(benchmark::State& state, bool grammar) {
  auto search = search_of(grammar);
  auto& unit = shared_unit();
  RecognizerSession session;
  if (!session.init(unit.unit.folder(), search.dictionary, search.file_names, unit.unit.take_folder())) {
    return state.SkipWithError("the recognizer did not initialize");
  }
  session.context->call("PSRecSwitch", {search.name});
  BareDecoder bare(search);
  double component_total = 0;
  double bare_total = 0;
  rt::Microphone::use_wav_file(unit.take);
  for (auto _ : state) {
    auto first = session.events.size();
    session.context->call("PSRecListen");
    session.loop.advance(take_seconds);
    auto end_of_take = std::chrono::steady_clock::now();
    session.context->call("PSRecStopListen");
    session.wait_for({"ON_RESULT", "NOT_RECOGNIZED"}, first);
    double component = seconds_since(end_of_take);
    state.SetIterationTime(component);
    component_total += component;
    if (!session.has("ON_RESULT", first)) return state.SkipWithError("the take was not recognized");

    auto samples = samples_of(*rt::TakeFolder(unit.unit.take_folder()).latest());
    auto bare_start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bare.decode(samples));
    bare_total += seconds_since(bare_start);
  }
  state.counters["bare_s"] = benchmark::Counter(bare_total, benchmark::Counter::kAvgIterations);
  state.counters["times_bare"] = bare_total > 0 ? component_total / bare_total : 0;
}

BENCHMARK_CAPTURE(BM_TakeToResult, word_grammar, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_TakeToResult, sentence_model, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
