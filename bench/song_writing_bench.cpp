// The song-writing screen's rebuild after OK in the edit box, on the demo school's 3-page song of The Red Hen
// (target: at most 3 times one layout of the same pages and under 33 ms), against that one layout: the three
// pages' texts set once into fields at the final size and measured. The save that follows the next drawn
// frame is left out of the tap's time.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/sing_package/song_writing_class.h"
#include "bench/signed_in_app.h"

namespace {

constexpr double target_ms = 33;
constexpr double target_ratio = 3;

// The app signed in as the demo pupil, on the song-writing screen of The Red Hen.
struct open_song : signed_in_app {
  open_song() : signed_in_app([](const content::DemoBook& book) { return book.song_writing; }) {
    walk("book_0_5", 4.5);
    walk("btn_start_var", 1);
    walk("menu_1_var.btn_sing_var", 2.5);
    walk("btn_creative_song_var", 0.5);
    if (runner->until("song_writing_class.white_stage_var", 10)) std::abort();
    runner->wait(1);
  }

  std::shared_ptr<app::song_writing_class> screen() {
    if (!rt::ScriptRunner::find(session->stage(), "song_writing_class.white_stage_var")) return nullptr;
    return std::dynamic_pointer_cast<app::song_writing_class>(
        rt::ScriptRunner::find(session->stage(), "song_writing_class"));
  }
};

void BM_SongRebuildAfterOk(benchmark::State& state) {
  open_song app;
  for (auto _ : state) {
    state.PauseTiming();
    app.tap("white_stage_var.0_0_1_0");
    state.ResumeTiming();
    app.tap("input_box_var.btn_ok");
    state.PauseTiming();
    // The drawn frame after which the change is written and sent.
    app.runner->wait(rt::Loop::current().frame_interval());
    state.ResumeTiming();
  }
  if (app.screen()->pages().size() != 3) state.SkipWithError("the song has not 3 pages");
  state.counters["target_ms"] = target_ms;
  state.counters["target_ratio_to_baseline"] = target_ratio;
}

void BM_SongPagesLaidOutOnce_Baseline(benchmark::State& state) {
  open_song app;
  const auto& pages = app.screen()->pages();
  for (auto _ : state) {
    for (const auto& page : pages) {
      rt::TextField field;
      field.set_default_format(page.field->default_format());
      field.set_multiline(true);
      field.set_size(page.field->field_width(), page.field->field_height());
      field.set_text(page.field->text());
      benchmark::DoNotOptimize(field.text_width() + field.text_height());
    }
  }
}

}  // namespace

BENCHMARK(BM_SongRebuildAfterOk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SongPagesLaidOutOnce_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
