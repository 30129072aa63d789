// A keystroke into a field of a cloze passage of 12 blanks, from the change it makes to the next drawn frame
// (target: at most 2 times the baseline, median under 2 ms), against the same keystroke into a bare input
// field of the same size and format laid beside it in the same page, in the same run. The passage replaces
// the demo school's "Read and Fill" of The Red Hen.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/play_package/primary/worksheet_package/closepassage_class.h"
#include "bench/keystroke_frames.h"
#include "bench/signed_in_app.h"
#include "runtime/render/renderer.h"

namespace {

constexpr double target_ms = 2;
constexpr double target_ratio = 2;
constexpr int blanks = 12;
constexpr int keystrokes_per_word = 6;

void write_long_passage(const std::filesystem::path& school) {
  std::string text, answers;
  for (int j = 0; j < blanks; ++j) {
    text += "The hen saw a #BLANK by the barn. ";
    answers += "<answer>cat</answer>";
  }
  std::ofstream(school / "quizzes/read_and_fill.xml")
      << "<quiz><title>Read and Fill</title><assessment type=\"clozepassage\"/><questions><question>"
         "<questionText>" +
             text + "</questionText><answers>" + answers + "</answers></question></questions></quiz>";
}

// The app signed in as the demo pupil, on the placed passage of "Read and Fill", the list's fifth row.
struct open_cloze : signed_in_app {
  open_cloze()
      : signed_in_app([](const content::DemoBook& book) { return book.unit_key() == "1_1"; }, write_long_passage) {
    walk("book_0_5", 4.5);
    walk("btn_start_var", 1);
    walk("menu_1_var.btn_play_var", 2.5);
    walk("list_container_var.row_4", 1);
    if (runner->until("closepassage_class.page_0", 10)) std::abort();
    runner->wait(1.5);
    sheet = std::dynamic_pointer_cast<app::closepassage_class>(
        rt::ScriptRunner::find(session->stage(), "closepassage_class"));
    if (!sheet || sheet->player_answer_array_var.at(0).size() != blanks || !page_field()->parent()) std::abort();
    renderer = std::make_unique<rt::Renderer>(static_cast<int>(session->stage().stage_width()),
                                              static_cast<int>(session->stage().stage_height()));
  }

  std::shared_ptr<rt::TextField> page_field() const { return sheet->player_answer_array_var.at(0).at(blanks / 2); }

  std::shared_ptr<app::closepassage_class> sheet;
  std::unique_ptr<rt::Renderer> renderer;
};

void BM_KeystrokeIntoAPassageOfTwelveBlanks(benchmark::State& state) {
  open_cloze app;
  keystrokes_to_frames(state, app.session->stage(), *app.renderer, *app.page_field(), keystrokes_per_word);
  state.counters["target_ms"] = target_ms;
  state.counters["target_ratio_to_baseline"] = target_ratio;
}

void BM_KeystrokeIntoABareField_Baseline(benchmark::State& state) {
  open_cloze app;
  const auto page_field = app.page_field();
  auto bare = bare_field_like(*page_field, 1);
  keystrokes_to_frames(state, app.session->stage(), *app.renderer, *bare, keystrokes_per_word);
}

}  // namespace

BENCHMARK(BM_KeystrokeIntoAPassageOfTwelveBlanks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeystrokeIntoABareField_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
