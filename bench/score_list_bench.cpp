// The game score list of 400 assessments at 1280x800 on the demo pupil's bookshelf: the time from the reply's
// text to the list drawn (target: under 150 ms) against parsing the reply alone, and the loop frame while
// the list is dragged (target: a median of at most 4 ms) against the same frames drawn in full, and a frame
// of the same screen drawn in full with the list hidden.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/program/app_session.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "bench/loop_frame.h"
#include "bench/stored_pupil_account.h"
#include "runtime/render/renderer.h"
#include "tools/school_server/school_server.h"

namespace {

constexpr int screen_width = 1280;
constexpr int screen_height = 800;
constexpr double build_target_ms = 150;
constexpr double frame_target_ms = 4;
constexpr int assessments = 400;

// 400 assessments over the lower shelf's levels 0 to 2, ten units each (five of the Starter), every score form.
std::string game_scores_reply() {
  const char* scores[] = {"2/3", "75", "NOT DONE", "97/97", "Attempted", "85.5", "0", " "};
  std::string reply = "<scores><assessments>";
  for (int i = 0; i < assessments; ++i) {
    const int level = i % 3;
    const int unit = 1 + (i / 3) % (level == 0 ? 5 : 10);
    reply += "<assessment level=\"" + std::to_string(level) + "\" unit=\"" + std::to_string(unit) + "\" score=\"" +
             scores[i % 8] + "\" category_id=\"" + std::to_string(1 + i % 3) + "\">Worksheet " +
             std::to_string(i) + "</assessment>";
  }
  reply += "</assessments><categories><category category_id=\"1\">Vocabulary</category>"
           "<category category_id=\"2\">Grammar</category><category category_id=\"3\">Reading</category>"
           "</categories><bookTitles>";
  for (int level = 0; level <= 2; ++level) {
    for (int unit = 1; unit <= 10; ++unit) {
      reply += "<bookTitle levelUnit=\"" + std::to_string(level) + "-" + std::to_string(unit) + "\">Book " +
               std::to_string(level) + "." + std::to_string(unit) + "</bookTitle>";
    }
  }
  return reply + "</bookTitles></scores>";
}

struct demo_school {
  std::unique_ptr<school::SchoolServer> server;
  std::filesystem::path storage;

  demo_school() {
    server = school::SchoolServer::from_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school").server;
    if (!server || !server->start("127.0.0.1", 0)) std::abort();
    std::string pattern = (std::filesystem::temp_directory_path() / "score_list_bench_XXXXXX").string();
    storage = mkdtemp(pattern.data());
    store_pupil_account(server->port(), storage);
  }
  ~demo_school() { std::filesystem::remove_all(storage); }
};

// The demo pupil's bookshelf with its scores side menu, signed in and the splash gone.
struct open_bookshelf {
  demo_school school;
  std::unique_ptr<app::app_session> session;
  rt::Renderer renderer{screen_width, screen_height};
  const std::string reply = game_scores_reply();

  open_bookshelf() {
    app::program_settings settings;
    settings.headless = true;
    settings.server = school.server->addresses().base();
    settings.storage = school.storage.string();
    settings.screen = {screen_width, screen_height};
    session = std::make_unique<app::app_session>(settings, std::make_unique<rt::ManualClock>());
    if (!session->loop().pump_until([] { return side_menu() && bookshelf()->logo_var; }, 10)) std::abort();
    session->loop().advance(4.5);
  }

  static app::menu_0_class* bookshelf() {
    auto* hub = app::main::instance;
    return hub && hub->container_var ? hub->container_var->menu_0_var.get() : nullptr;
  }
  static app::score_main_class* side_menu() { return bookshelf() ? bookshelf()->side_menu_var.get() : nullptr; }

  // A new list in the side menu's slot, built from the reply's text and drawn.
  std::shared_ptr<app::quiz_score_chart_class> list_from_reply() {
    auto& menu = *side_menu();
    if (auto old = std::dynamic_pointer_cast<rt::DisplayObject>(menu.score_info_var)) menu.remove_child(*old);
    auto list = std::make_shared<app::quiz_score_chart_class>("lower");
    menu.score_info_var = list;
    menu.add_child(list);
    list->process_recieved_data_function(app::xml_processing_class::parse_function(reply));
    renderer.render(session->stage());
    return list;
  }
};

void BM_ScoreListFromReplyToDrawn(benchmark::State& state) {
  open_bookshelf app;
  std::size_t units = 0;
  for (auto _ : state) units = app.list_from_reply()->unit_container_array.size();
  if (units != 25) state.SkipWithError("the list has not 25 units");
  state.counters["target_ms"] = build_target_ms;
}

void BM_ScoreListReplyParsed_Baseline(benchmark::State& state) {
  open_bookshelf app;
  for (auto _ : state) benchmark::DoNotOptimize(app::xml_processing_class::parse_function(app.reply));
}

void frame_of(benchmark::State& state, bool dragging, bool drawn_in_full) {
  open_bookshelf app;
  auto list = app.list_from_reply();
  list->set_visible(dragging);
  auto& stage = app.session->stage();
  const rt::Point grip = list->local_to_global({640, 150});
  if (dragging) stage.pointer_down(grip.x, grip.y);
  double y = grip.y;
  double step = -7;
  for (auto _ : state) {
    if (dragging) {
      // Up and down the list's range, a finger's move each frame.
      if (y < -3000 || y > grip.y) step = -step;
      y += step;
      stage.pointer_move(grip.x, y);
    }
    app.session->loop().advance(1.0 / 60);
    draw_frame(app.renderer, stage, drawn_in_full);
    benchmark::ClobberMemory();
  }
  if (dragging) stage.pointer_up(grip.x, y);
  state.counters["target_ms"] = frame_target_ms;
}

void BM_ScoreListDragFrame(benchmark::State& state) { frame_of(state, true, false); }

void BM_ScoreListDragFrame_BaselineDrawnInFull(benchmark::State& state) { frame_of(state, true, true); }

void BM_ScoreListHiddenFrame_Baseline(benchmark::State& state) { frame_of(state, false, true); }

}  // namespace

BENCHMARK(BM_ScoreListFromReplyToDrawn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScoreListReplyParsed_Baseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScoreListDragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScoreListDragFrame_BaselineDrawnInFull)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScoreListHiddenFrame_Baseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
