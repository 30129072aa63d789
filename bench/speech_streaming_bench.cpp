// How the recognizer's judgements of takes it decodes while they are heard compare with a decode of each
// whole take of the same samples (the decoder at the pace of whole takes, as the recognizer used to judge):
// Say the Words (each word on its own one-word grammar) and Read the Sentence (each sentence on the unit
// model the content maker writes), spoken by flite and espeak-ng voices with their own lead, or after 1 s or
// 3 s of exact digital silence, each also with white noise at about -50 dB. Each take goes through the
// recognizer extension with its WAV file as the microphone; the whole take decoded is the one it wrote.
// A take's score: for a word, 1 when heard exactly; for a sentence, its words heard in order. Counters: the
// takes, those judged alike, those judged worse or better while heard, and those the whole-take decode
// judged right that were judged worse while heard; a table by voice, noise and exercise follows, and the
// takes judged differently. Targets: at least 98% alike, none of the right takes judged worse.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "bench/spoken_takes.h"
#include "runtime/ext/speech/speech_decoder.h"
#include "runtime/ext/speech/take_folder.h"
#include "runtime/media/wav_reader.h"
#include "runtime/media/wav_writer.h"
#include "tests/runtime/ext/recognizer_session.h"

namespace {

using ext_test::RecognizerSession;
using ext_test::SpeechUnit;

const std::vector<spoken::Silence> silences = {{"own lead", "pad 0 1"},
                                               {"after 1 s", SpeechUnit::starting_after(1) + " pad 0 1"},
                                               {"after 3 s", SpeechUnit::starting_after(3) + " pad 0 1"}};
constexpr double noise_deviation = 100;

enum class Exercise { words, sentences };

struct Take {
  std::string name;
  std::string group;
  std::vector<std::string> spoken;
  std::filesystem::path file;
};

// The same take with white noise over it, repeatably.
std::filesystem::path with_noise(const std::filesystem::path& file, unsigned seed) {
  auto audio = rt::WavReader::read_file(file);
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, noise_deviation);
  for (auto& sample : audio->samples) {
    sample = static_cast<std::int16_t>(std::clamp(sample + noise(random), -32768.0, 32767.0));
  }
  auto noisy = file.parent_path() / (file.stem().string() + ".noisy.wav");
  rt::fs::write_bytes(noisy, *rt::WavWriter::encode(audio->samples, audio->rate));
  return noisy;
}

using Takes = spoken::TakeSet<Take>;

// Each take as spoken, and with noise.
Takes& takes() {
  static Takes shared(silences, [](std::vector<Take>& into, const std::filesystem::path& file,
                                   const std::string& text, const spoken::Voice& voice,
                                   const spoken::Silence& silence, std::size_t number) {
    const auto name = text + " by " + voice.name + ", " + silence.name;
    into.push_back({name, voice.name, spoken::words_of(text), file});
    into.push_back({name + ", noise", voice.name + " noise", spoken::words_of(text),
                     with_noise(file, static_cast<unsigned>(number))});
  });
  return shared;
}

int score(const Take& take, const std::string& heard, Exercise exercise) {
  auto words = spoken::words_of(heard);
  return exercise == Exercise::sentences ? spoken::heard_in_order(take.spoken, words) : int(words == take.spoken);
}

struct Tally {
  int takes = 0, alike = 0, worse = 0, better = 0, right_worse = 0;
  void add(int whole, int streamed, bool right) {
    ++takes;
    alike += whole == streamed;
    worse += streamed < whole;
    better += streamed > whole;
    right_worse += right && streamed < whole;
  }
};

std::map<std::string, Tally>& table() {
  static std::map<std::string, Tally> shared;
  return shared;
}
std::vector<std::string>& differences() {
  static std::vector<std::string> shared;
  return shared;
}

// One exercise's takes through the recognizer, and each take it wrote decoded whole.
void judge(Exercise exercise, Tally& total) {
  auto& all = takes();
  const bool words = exercise == Exercise::words;
  auto dictionary = words ? all.unit.word_dictionary() : all.unit.sentence_dictionary();
  auto files = words ? all.word_files : all.model_file;
  RecognizerSession session;
  if (!session.init(all.unit.folder(), dictionary, files, all.unit.take_folder())) std::abort();
  auto setup = rt::DecoderSetup::from_arguments(all.unit.folder().string(), ext_test::model_folder.string(),
                                                dictionary.string(), files);
  auto whole = std::move(std::get<std::unique_ptr<rt::SpeechDecoder>>(
      rt::SpeechDecoder::open(std::get<rt::DecoderSetup>(setup), rt::SpeechDecoder::Pace::whole_take)));
  const char* exercise_name = words ? "words" : "sentences";
  for (const auto& take : all.of(exercise == Exercise::sentences)) {
    const auto search = std::string(SpeechUnit::prefix) + (words ? take.spoken.front() : "");
    session.context->call("PSRecSwitch", {search});
    const auto reports = session.listen_to(take.file);
    const auto heard = reports.back().code == "ON_RESULT" ? reports.back().level : std::string();
    const auto written = *rt::TakeFolder(all.unit.take_folder()).latest();
    const auto whole_heard = whole->decode(search, spoken::take_samples(written));
    std::filesystem::remove(written);
    const int whole_score = score(take, whole_heard, exercise), streamed_score = score(take, heard, exercise);
    const bool right = whole_score == static_cast<int>(words ? 1 : take.spoken.size());
    table()[take.group + " | " + exercise_name].add(whole_score, streamed_score, right);
    total.add(whole_score, streamed_score, right);
    if (whole_score != streamed_score) {
      differences().push_back(std::string(exercise_name) + ": " + take.name + ": whole \"" + whole_heard +
                              "\", heard while spoken \"" + heard + "\"");
    }
  }
}

void BM_StreamedAgainstWholeTake(benchmark::State& state) {
  Tally total;
  for (auto _ : state) {
    table().clear();
    differences().clear();
    total = {};
    judge(Exercise::words, total);
    judge(Exercise::sentences, total);
  }
  state.counters["takes"] = total.takes;
  state.counters["alike"] = total.alike;
  state.counters["alike_percent"] = total.takes > 0 ? 100.0 * total.alike / total.takes : 0;
  state.counters["worse"] = total.worse;
  state.counters["better"] = total.better;
  state.counters["right_takes_worse"] = total.right_worse;
}

BENCHMARK(BM_StreamedAgainstWholeTake)->Unit(benchmark::kSecond)->Iterations(1);

void print_table() {
  std::printf("%-28s %6s %6s %6s %6s %11s\n", "voice | exercise", "takes", "alike", "worse", "better",
              "right,worse");
  for (const auto& [group, tally] : table()) {
    std::printf("%-28s %6d %6d %6d %6d %11d\n", group.c_str(), tally.takes, tally.alike, tally.worse,
                tally.better, tally.right_worse);
  }
  std::printf("judged differently:\n");
  for (const auto& difference : differences()) std::printf("  %s\n", difference.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (!table().empty()) print_table();
  benchmark::Shutdown();
  return 0;
}
