// The song-writing screen's recording on Linux: from the end of a 60 s take (the microphone a WAV file) to
// the recording ready to play (target: at most 1.5 times the baseline and under 300 ms), against the
// baseline of what cannot be left out: the same samples encoded as WAV, written atomically and made into a
// sound.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/sing_package/wav_recording_class.h"
#include "runtime/anim/tweener.h"
#include "runtime/loop/clock.h"
#include "runtime/loop/loop.h"
#include "runtime/media/microphone.h"
#include "runtime/media/sound.h"
#include "runtime/media/wav_writer.h"

namespace {

// Both targets are only reported as counters; no code here compares a measured time with them or
// fails a run that misses them.
constexpr double target_ms = 300;
constexpr double target_ratio = 1.5;
constexpr double take_seconds = 60;
constexpr int rate = 44100;

// mkdtemp overwrites the trailing XXXXXX in place with a unique suffix, so the pattern has to be a
// writable string.
std::filesystem::path temporary_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "song_recording_bench_XXXXXX").string();
  return mkdtemp(pattern.data());
}

// A 330 Hz mono sine of 60 * 44100 = 2,646,000 samples; the peak of 8000 stays well inside the
// 16-bit range.
std::vector<std::int16_t> sung_samples() {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(take_seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 330 * double(i) / rate));
  return samples;
}

// Declared first in each benchmark, so it is destroyed last, after the objects that use files in
// the folder.
struct bench_folder {
  std::filesystem::path path = temporary_folder();
  ~bench_folder() { std::filesystem::remove_all(path); }
};

void BM_RecordingReadyAfterATake(benchmark::State& state) {
  bench_folder folder;
  const auto microphone = folder.path / "microphone.wav";
  const auto samples = sung_samples();
  const auto wav = rt::WavWriter::encode(samples, rate);
  if (!wav || !rt::fs::write_bytes(microphone, *wav)) std::abort();
  rt::Microphone::use_wav_file(microphone);
  rt::Loop loop(std::make_unique<rt::ManualClock>());
  app::wav_recording_class recording(folder.path / "l1u1sound_fac_k.mp3");
  for (auto _ : state) {
    state.PauseTiming();
    if (!recording.start_capture()) std::abort();
    // Untimed, this covers all of the take but its tail; the timed advance below adds the tail,
    // which brings the total to 60 s.
    loop.advance(take_seconds - app::wav_recording_class::tail_seconds);
    bool ready = false;
    state.ResumeTiming();
    // The callback writes to a local of this iteration; ready stays false if it has not run by the
    // end of the advance, or if it reports no recording.
    recording.finish_capture([&ready](bool present) { ready = present; });
    loop.advance(app::wav_recording_class::tail_seconds);
    if (!ready) state.SkipWithError("no recording");
  }
  // The microphone file is set through a static call, so the setting would otherwise outlast the
  // folder that holds the file.
  rt::Microphone::use_wav_file({});
  state.counters["target_ms"] = target_ms;
  state.counters["target_ratio_to_baseline"] = target_ratio;
}

void BM_EncodeWriteAndSound_Baseline(benchmark::State& state) {
  bench_folder folder;
  const auto samples = sung_samples();
  const auto file = folder.path / "take.wav";
  for (auto _ : state) {
    const auto wav = rt::WavWriter::encode(samples, rate);
    if (!wav || !rt::fs::write_atomic(
                    file, std::string_view(reinterpret_cast<const char*>(wav->data()), wav->size())))
      std::abort();
    // Skips the 44-byte header of a plain PCM WAV, leaving the 5,292,000 bytes of samples.
    auto sound = rt::Sound::from_pcm16(std::span(*wav).subspan(44), 1, rate);
    benchmark::DoNotOptimize(sound->frame_count());
  }
}

}  // namespace

BENCHMARK(BM_RecordingReadyAfterATake)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeWriteAndSound_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
