// A keystroke into the field of a typing page, from the change it makes to the next drawn frame, on the demo
// school's "Farm Words" (target: at most 1.5 times the baseline and under 4 ms), against the same keystroke
// into a bare input field of the same size and format laid beside it in the same question box, in the
// same run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/play_package/primary/worksheet_package/typing_worksheet_class.h"
#include "bench/keystroke_frames.h"
#include "bench/signed_in_app.h"
#include "runtime/render/renderer.h"

namespace {

constexpr double target_ms = 4;
constexpr double target_ratio = 1.5;
// Keystrokes before the field is emptied again, well inside its width limit.
constexpr int keystrokes_per_word = 6;

// The app signed in as the demo pupil, on the first page of "Farm Words" of The Red Hen.
struct open_typing : signed_in_app {
  open_typing() : signed_in_app([](const content::DemoBook& book) { return book.unit_key() == "1_1"; }) {
    walk("book_0_5", 4.5);
    walk("btn_start_var", 1);
    walk("menu_1_var.btn_play_var", 2.5);
    walk("list_container_var.row_0", 1);
    if (runner->until("typing1_class.page_0", 10)) std::abort();
    runner->wait(1);
    sheet = std::dynamic_pointer_cast<app::typing_worksheet_class>(
        rt::ScriptRunner::find(session->stage(), "typing1_class"));
    if (!sheet) std::abort();
    renderer = std::make_unique<rt::Renderer>(static_cast<int>(session->stage().stage_width()),
                                              static_cast<int>(session->stage().stage_height()));
  }

  std::shared_ptr<rt::TextField> page_field() const { return sheet->player_answer_array_var.at(0); }

  std::shared_ptr<app::typing_worksheet_class> sheet;
  std::unique_ptr<rt::Renderer> renderer;
};

void BM_KeystrokeIntoTheTypingPage(benchmark::State& state) {
  open_typing app;
  auto field = app.page_field();
  keystrokes_to_frames(state, app.session->stage(), *app.renderer, *field, keystrokes_per_word);
  state.counters["target_ms"] = target_ms;
  state.counters["target_ratio_to_baseline"] = target_ratio;
}

void BM_KeystrokeIntoABareField_Baseline(benchmark::State& state) {
  open_typing app;
  const auto page_field = app.page_field();
  auto bare = bare_field_like(*page_field, 0);
  keystrokes_to_frames(state, app.session->stage(), *app.renderer, *bare, keystrokes_per_word);
}

}  // namespace

BENCHMARK(BM_KeystrokeIntoTheTypingPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeystrokeIntoABareField_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
