// The program's start to its first frame and its exit, headless on a fresh device (the frame written as a
// PNG snapshot): the wall time and the peak resident memory of its process (goal: under 120 ms and under
// 40 MB), against the runtime alone drawing one picture on a stage of the same size in a process of its
// own, in the same iterations. The picture is the program's own first frame, read from its snapshot, so
// both write the same pixels.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/bitmap.h"
#include "runtime/display/image.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/render/headless_host.h"
#include "tests/runtime/fs/temp_folder.h"

extern char** environ;

namespace {

constexpr int screen_width = 1280;
constexpr int screen_height = 800;
constexpr std::string_view draw_one_picture_flag = "--draw-one-picture";

struct Run {
  double seconds = 0;
  double peak_mb = 0;
  bool ok = false;
};

Run run_process(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Run run;
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_mb = static_cast<double>(usage.ru_maxrss) / 1000;  // kilobytes, as /usr/bin/time -v gives them
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The runtime alone: a loop, a stage of the screen's size, one picture on it, drawn once and written.
int draw_one_picture(const char* picture, const char* snapshot) {
  rt::Loop loop(std::make_unique<rt::RealClock>());
  rt::Stage stage(loop, screen_width, screen_height);
  auto read = rt::Image::from_png_file(picture);
  auto* image = std::get_if<std::shared_ptr<rt::Image>>(&read);
  if (!image) return 1;
  stage.add_child(std::make_shared<rt::Bitmap>(*image));
  rt::HeadlessHost host(stage);
  return host.snapshot(snapshot) ? 1 : 0;
}

void BM_StartToFirstFrame_ProgramAgainstRuntimeAlone(benchmark::State& state) {
  test::TempFolder folder;
  const std::string first_frame = (folder / "first_frame.png").string();
  const std::string storage = (folder / "storage").string();
  auto program = [&] {
    std::filesystem::remove_all(storage);
    return run_process({APP_BINARY, "--headless", "--storage", storage, "--run-for", "0", "--snapshot",
                        first_frame});
  };
  if (!program().ok) state.SkipWithError("the program failed");
  Run app, alone;
  for (auto _ : state) {
    state.PauseTiming();
    auto app_run = program();
    auto alone_run = run_process(
        {"/proc/self/exe", std::string(draw_one_picture_flag), first_frame, (folder / "alone.png").string()});
    state.ResumeTiming();
    if (!app_run.ok || !alone_run.ok) state.SkipWithError("a process failed");
    app.seconds += app_run.seconds;
    alone.seconds += alone_run.seconds;
    app.peak_mb = std::max(app.peak_mb, app_run.peak_mb);
    alone.peak_mb = std::max(alone.peak_mb, alone_run.peak_mb);
    state.SetIterationTime(app_run.seconds);
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters["program_ms"] = app.seconds / iterations * 1000;
  state.counters["runtime_alone_ms"] = alone.seconds / iterations * 1000;
  state.counters["program_peak_mb"] = app.peak_mb;
  state.counters["runtime_alone_peak_mb"] = alone.peak_mb;
  state.counters["goal_ms"] = 120;
  state.counters["goal_mb"] = 40;
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame_ProgramAgainstRuntimeAlone)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv) {
  if (argc == 4 && argv[1] == draw_one_picture_flag) return draw_one_picture(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
