// How long a child waits for the result of a take: from the end of listening to "ON_RESULT" through the
// recognizer extension (take written, its last piece decoded on the worker, reported on the loop), against
// a bare PocketSphinx decode of the whole take in the same run. Reported per search kind: word grammar,
// sentence model. And the same wait in the two speaking exercises of the whole app, signed in as the demo
// pupil on the Starter book: from the end of listening (the take's file written) to the judged word on the
// stage, and to the coloured sentence, each against a bare decode of the same take with the unit's own
// grammar or model. The microphone plays at the pace of the wall clock, as a child speaks, so the recognizer
// hears each take as it is spoken. Targets: the judged word at most the bare decode plus one frame
// (goal_ms); the coloured sentence under 100 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/say_package/sente_speech_class_v1.h"
#include "app/say_package/words_speech_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "bench/bare_decoder.h"
#include "bench/signed_in_app.h"
#include "bench/spoken_takes.h"
#include "runtime/ext/speech/speech_decoder.h"
#include "runtime/ext/speech/take_folder.h"
#include "runtime/fs/storage.h"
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

// The extension's decoder settings without its dither, driven directly.
BareDecoder bare_decoder(const Search& search, const std::filesystem::path& folder) {
  return BareDecoder(ext_test::model_folder, search.dictionary, folder / search.file_names, search.name,
                     search.grammar);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr double frame_seconds = 1.0 / 60;

// Runs a manual clock frame by frame, never ahead of the wall clock, until `done` holds or `longest` seconds
// have passed.
void run_clock_at_wall_pace(rt::Loop& loop, const std::function<bool()>& done, double longest) {
  const auto start = std::chrono::steady_clock::now();
  for (double run = frame_seconds; run < longest && !done(); run += frame_seconds) {
    std::this_thread::sleep_until(start + std::chrono::duration<double>(run));
    loop.advance(frame_seconds);
  }
}

void report_waits(benchmark::State& state, double component_total, double bare_total) {
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = bare_total * 1000 / iterations;
  state.counters["judged_ms"] = component_total * 1000 / iterations;
  state.counters["times_bare"] = bare_total > 0 ? component_total / bare_total : 0;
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
  auto bare = bare_decoder(search, unit.unit.folder());
  double component_total = 0;
  double bare_total = 0;
  rt::Microphone::use_wav_file(unit.take);
  for (auto _ : state) {
    auto first = session.events.size();
    session.context->call("PSRecListen");
    run_clock_at_wall_pace(session.loop, [&] { return session.has("LISTENING_STOPPED", first); }, take_seconds);
    auto end_of_take = std::chrono::steady_clock::now();
    session.context->call("PSRecStopListen");
    session.wait_for({"ON_RESULT", "NOT_RECOGNIZED"}, first);
    double component = seconds_since(end_of_take);
    state.SetIterationTime(component);
    component_total += component;
    if (!session.has("ON_RESULT", first)) return state.SkipWithError("the take was not recognized");

    auto samples = spoken::take_samples(*rt::TakeFolder(unit.unit.take_folder()).latest());
    auto bare_start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bare.decode(samples));
    bare_total += seconds_since(bare_start);
  }
  report_waits(state, component_total, bare_total);
}

BENCHMARK_CAPTURE(BM_TakeToResult, word_grammar, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_TakeToResult, sentence_model, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The app signed in as the demo pupil, in one speaking exercise of the Starter book "Hello, Sam!".
struct open_exercise : signed_in_app {
  explicit open_exercise(const std::string& button)
      : signed_in_app([](const content::DemoBook& book) { return book.unit_key() == "0_1"; }) {
    walk("book_0_0", 4.5);
    walk("btn_start_var", 1);
    walk("menu_1_var.btn_say_var", 2.5);
    walk("pink_menu_var." + button, 1);
    if (runner->until("say_stage_var.btn_record_var", 60)) std::abort();
  }
  ~open_exercise() { rt::Microphone::use_wav_file({}); }

  std::filesystem::path unit_folder() const { return storage / "SR/app1/0_1"; }
  // The next item, unless the last one was judged and the card came instead.
  void next() {
    runner->wait(3);
    if (rt::ScriptRunner::find(session->stage(), "say_stage_var.btn_next_var")) runner->tap("say_stage_var.btn_next_var");
  }
  std::size_t takes() const { return rt::fs::list(storage / "SR/Raw").size(); }

  // Runs the clock at the wall clock's pace until a new take is written; then, without moving the clock,
  // until `judged` holds. The wall time between the two.
  double take_to_judgement(const std::function<bool()>& judged) {
    const auto before = takes();
    auto& loop = session->loop();
    run_clock_at_wall_pace(loop, [&] { return takes() != before; }, 60);
    const auto end_of_take = std::chrono::steady_clock::now();
    if (!loop.pump_until(judged, 10)) std::abort();
    return seconds_since(end_of_take);
  }

  std::vector<std::int16_t> latest_take() const { return spoken::take_samples(*rt::TakeFolder(storage / "SR/Raw").latest()); }
};

// What one exercise is asked for each take: the page, the take of its current item, and the bare decode of
// that item's search.
struct exercise_kind {
  std::string button;
  std::string page;
  std::function<std::filesystem::path(rt::DisplayObject& page)> take;
  std::function<Search(rt::DisplayObject& page, const open_exercise& app)> search;
  // The longest wait allowed, given the bare decode's.
  std::function<double(double bare_ms)> goal_ms;
};

// Each item said right at its first try, in the order the exercise offers them.
void take_to_judgement(benchmark::State& state, const exercise_kind& kind) {
  open_exercise app(kind.button);
  auto page = rt::ScriptRunner::find(app.session->stage(), kind.page);
  if (!page) return state.SkipWithError("no exercise");
  auto& stage = app.session->stage();
  double component_total = 0;
  double bare_total = 0;
  double take_total = 0;
  for (auto _ : state) {
    rt::Microphone::use_wav_file(kind.take(*page));
    // The reward sign shows once the try is judged.
    const double component = app.take_to_judgement(
        [&] { return rt::ScriptRunner::find(stage, kind.page + ".reward_var") != nullptr; });
    state.SetIterationTime(component);
    component_total += component;
    auto bare = bare_decoder(kind.search(*page, app), app.unit_folder());
    const auto samples = app.latest_take();
    const auto bare_start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bare.decode(samples));
    bare_total += seconds_since(bare_start);
    take_total += double(samples.size()) / rt::SpeechDecoder::sample_rate;
    app.next();
  }
  report_waits(state, component_total, bare_total);
  state.counters["take_s"] = take_total / static_cast<double>(state.iterations());
  state.counters["goal_ms"] = kind.goal_ms(bare_total * 1000 / static_cast<double>(state.iterations()));
}

const std::string& asked_word(rt::DisplayObject& page) {
  auto& words = dynamic_cast<app::words_speech_class&>(page);
  return words.list_var[static_cast<std::size_t>(words.current_item_index_var)]->text(
      app::statics::SPEECH_LIST_CONTENT);
}

const app::speech_sentence_item& asked_sentence(rt::DisplayObject& page) {
  auto& sentences = dynamic_cast<app::sente_speech_class_v1&>(page);
  return sentences.item_bag_array_var[static_cast<std::size_t>(sentences.current_item_index_var)];
}

void BM_WordTakeToJudgement(benchmark::State& state) {
  take_to_judgement(
      state, {"btn_words_var", "words_speech_class",
              [](rt::DisplayObject& page) {
                return shared_unit().unit.speech("word_" + asked_word(page), asked_word(page));
              },
              [](rt::DisplayObject& page, const open_exercise&) {
                const auto& word = asked_word(page);
                return Search{app::SRGlobal::GetMainDictDir(), "w0_1_" + word + ".gram", "w0_1_" + word, true};
              },
              [](double bare_ms) { return bare_ms + frame_seconds * 1000; }});
}

// Each sentence read whole after 3 s of silence (the child finding the place), so that the take lasts about
// 5 s; the listening ends at the pause after it.
void BM_SentenceTakeToColouring(benchmark::State& state) {
  take_to_judgement(
      state, {"btn_sentences_var", "sente_speech_class_v1",
              [](rt::DisplayObject& page) {
                const auto& sentence = asked_sentence(page);
                std::string spoken_text;
                for (const auto& word : app::SRSentenceScorer::NormaliseText(sentence.text)) {
                  spoken_text += (spoken_text.empty() ? "" : " ") + word;
                }
                return shared_unit().unit.speech("sentence_" + sentence.id, spoken_text,
                                         SpeechUnit::starting_after(3) + " pad 0 3");
              },
              [](rt::DisplayObject&, const open_exercise& app) {
                return Search{app.unit_folder() / "s0_1.dict", "s0_1.lm", "s0_1", false};
              },
              [](double) { return 100.0; }});
}

BENCHMARK(BM_WordTakeToJudgement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SentenceTakeToColouring)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
