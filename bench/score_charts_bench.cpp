// The performance and category charts built from a reply of 6 levels x 10 units x 8 categories and drawn
// once (target: under 150 ms each), against parsing that reply alone; and a loop frame drawn while the
// longest performance page or the category strip is dragged (target: median at most 4 ms), against the same
// frames drawn in full.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/program/app_session.h"
#include "app/quiz_scoring_package/category_chart_class.h"
#include "app/quiz_scoring_package/performance_chart_class.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "bench/loop_frame.h"
#include "bench/stored_pupil_account.h"
#include "runtime/render/renderer.h"
#include "runtime/script/script_runner.h"
#include "tools/school_server/school_server.h"

namespace {

// Each chart measurement runs inside an open_shelf, which starts a local school server, signs the
// app in against it headless and holds the renderer and the reply text. The build benchmarks put a
// chart into the side menu, draw it and take it out again in every iteration, with the shelf set
// up once outside the loop. The drag benchmarks build one chart, let the screen settle, then hold
// the pointer down and time a pointer move plus a draw per iteration. Only the parsing baseline
// needs no shelf, since it works on the text alone.
constexpr double target_ms = 150;
constexpr double frame_target_ms = 4;

std::filesystem::path temporary_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "score_charts_bench_XXXXXX").string();
  // mkdtemp writes the unique suffix over the six X characters, so it needs a writable string, and
  // the path is built from that buffer before the local string goes away.
  return mkdtemp(pattern.data());
}

// Gives 6 x 10 x 8 = 480 itemdata elements. The modulo keeps every score within 0 to 100: level 1,
// unit 1, category 1 gives 37 + 11 + 7 = 55, and level 6, unit 10, category 8 gives 388 % 101 =
// 85.
std::string big_reply() {
  std::string text = "<scores><studentpercentage>";
  for (int level = 1; level <= 6; ++level)
    for (int unit = 1; unit <= 10; ++unit)
      for (int category = 1; category <= 8; ++category)
        text += "<itemdata level=\"" + std::to_string(level) + "\" unit=\"" + std::to_string(unit) +
                "\" category_id=\"" + std::to_string(category) + "\">" +
                std::to_string((level * 37 + unit * 11 + category * 7) % 101) + "</itemdata>";
  text += "</studentpercentage><categories>";
  for (int category = 1; category <= 8; ++category)
    text += "<category category_id=\"" + std::to_string(category) + "\">Category " +
            std::to_string(category) + "</category>";
  return text + "</categories><bookTitles/></scores>";
}

// The demo pupil's bookshelf, its account raised to level 6 so that the performance chart keeps every level.
struct open_shelf {
  std::unique_ptr<school::SchoolServer> server =
      school::SchoolServer::from_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school").server;
  std::filesystem::path storage = temporary_folder();
  std::unique_ptr<app::app_session> session;
  std::unique_ptr<rt::ScriptRunner> runner;
  rt::Renderer renderer{1280, 800};
  // Assembled once with the shelf, so a timed show() pays for parsing the text but not for writing
  // it.
  const std::string reply = big_reply();

  open_shelf() {
    // Port 0 lets the system pick a free port, which is why the port and base address are read
    // only after start().
    if (!server || !server->start("127.0.0.1", 0)) std::abort();
    // The account has to be in the storage folder before the session is created on that same
    // folder.
    store_pupil_account(server->port(), storage);
    session = std::make_unique<app::app_session>(headless_settings(server->addresses().base(), storage),
                                                 std::make_unique<rt::ManualClock>());
    runner = std::make_unique<rt::ScriptRunner>(session->stage(), [](const std::string&) { return false; });
    if (runner->until("score_var", 30)) std::abort();
    runner->wait(5);
    // Changes the loaded user data in memory, so it has to come after the wait above and before a
    // chart is built.
    app::main::instance->user_data_xml_var->document_element()
        .child("userData")
        .attribute("level")
        .set_value("6");
  }
  ~open_shelf() {
    // The runner works on the session's stage and the session talks to the server, so they go in
    // that order. The explicit resets also end the session before its storage folder is deleted;
    // left to the members' own destruction, that would happen after this body.
    runner.reset();
    session.reset();
    server.reset();
    std::filesystem::remove_all(storage);
  }

  app::score_main_class& side_menu() {
    // No link of this chain is tested for null, so the bookshelf and its side menu must already
    // exist.
    return *app::main::instance->container_var->menu_0_var->side_menu_var;
  }

  // A chart in the side menu built from the reply text, and drawn.
  template <class chart_type>
  std::shared_ptr<chart_type> show(const std::string& level) {
    auto chart = std::make_shared<chart_type>(level);
    // The menu refers to the chart twice, through this slot and through its child list; remove()
    // has to undo both before another chart is shown.
    side_menu().score_info_var = chart;
    side_menu().add_child(chart);
    chart->process_recieved_data_function(app::xml_processing_class::parse_function(reply));
    renderer.render(session->stage());
    return chart;
  }

  void remove(const std::shared_ptr<rt::DisplayObject>& chart) {
    side_menu().remove_child(*chart);
    side_menu().score_info_var.reset();
  }

  // Lets the loading note fade, as it does once a chart is shown.
  void settle() { session->loop().advance(1); }

  // Presses at `from` and measures one frame drawn after each move of 2 px to the side `dx`, `dy`: what
  // changed, or the whole picture.
  void drag_frames(benchmark::State& state, rt::Point from, double dx, double dy, bool drawn_in_full) {
    auto& stage = session->stage();
    stage.pointer_down(from.x, from.y);
    // An error set before the loop makes it run no iterations, so a press that misses reports an
    // error instead of the time of idle frames.
    if (!stage.dragged()) state.SkipWithError("the press dragged nothing");
    double step = 0;
    for (auto _ : state) {
      // The offset runs 2, 4, up to 202, then falls back to 0 and starts again, so however many
      // iterations are run the pointer stays within 202 px of the press.
      step = step > 200 ? 0 : step + 2;
      stage.pointer_move(from.x + dx * step, from.y + dy * step);
      draw_frame(renderer, stage, drawn_in_full);
    }
    stage.pointer_up(from.x, from.y);
  }
};

// Builds and draws a chart of `chart_type` from the reply, `count_of` of it expected to be `count`.
template <class chart_type, class counted>
void from_reply_to_drawn(benchmark::State& state, counted count_of, std::size_t count) {
  open_shelf shelf;
  for (auto _ : state) {
    auto chart = shelf.show<chart_type>("upper");
    // The check and the removal are kept out of the time. The local chart pointer is released at
    // the end of the iteration, after timing has resumed.
    state.PauseTiming();
    if (count_of(*chart) != count) state.SkipWithError("the chart is not of the whole reply");
    shelf.remove(chart);
    state.ResumeTiming();
  }
  state.counters["target_ms"] = target_ms;
}

void BM_PerformanceChartFromReplyToDrawn(benchmark::State& state) {
  from_reply_to_drawn<app::performance_chart_class>(
      state, [](const app::performance_chart_class& chart) { return chart.container_array.size(); }, 12);
}

void BM_CategoryChartFromReplyToDrawn(benchmark::State& state) {
  from_reply_to_drawn<app::category_chart_class>(
      state, [](const app::category_chart_class& chart) { return chart.category_bag_array_var.size(); }, 8);
}

void BM_ReplyParsedAlone_Baseline(benchmark::State& state) {
  const auto reply = big_reply();
  // DoNotOptimize keeps the otherwise unused parse result, and with it the work, from being
  // optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(app::xml_processing_class::parse_function(reply));
}

void longest_page_frames(benchmark::State& state, bool drawn_in_full) {
  open_shelf shelf;
  auto chart = shelf.show<app::performance_chart_class>("upper");
  // drag_frames moves the pointer but does not advance the loop, so the fade must be over before
  // it starts.
  shelf.settle();
  const auto& pages = chart->container_array;
  const auto shown = std::find_if(pages.begin(), pages.end(), [](const auto& page) { return page->visible(); });
  if (shown == pages.end()) return state.SkipWithError("no page is shown");
  // Clipping to the screen keeps the press on a visible part of the page. A page from y 100 to
  // 2000 has its centre at 1050, below the 800 px screen; clipped to 100 to 800, the centre is
  // 450.
  const rt::Rect seen = (*shown)->bounds_in(nullptr).intersected({0, 0, 1280, 800});
  shelf.drag_frames(state, seen.centre(), 0, -1, drawn_in_full);
  state.counters["target_ms"] = frame_target_ms;
}

void category_strip_frames(benchmark::State& state, bool drawn_in_full) {
  open_shelf shelf;
  auto chart = shelf.show<app::category_chart_class>("upper");
  shelf.settle();
  const auto strip = chart->graph_var->scroll_container_var->bounds_in(nullptr);
  // The height of the press comes from the strip but its x from the chart, so a strip reaching far
  // beyond the chart to one side does not shift the press. The drag then goes left, with y
  // unchanged.
  shelf.drag_frames(state, {chart->bounds_in(nullptr).centre().x, strip.y + strip.height / 2}, -1, 0,
                    drawn_in_full);
  state.counters["target_ms"] = frame_target_ms;
}

void BM_FrameWhileDraggingTheLongestPage(benchmark::State& state) { longest_page_frames(state, false); }
// Same page, press and moves as the benchmark above; only the flag handed to draw_frame differs,
// so the gap between the two is the cost of drawing in full.
void BM_FrameWhileDraggingTheLongestPage_BaselineDrawnInFull(benchmark::State& state) {
  longest_page_frames(state, true);
}
void BM_FrameWhileDraggingTheCategoryStrip(benchmark::State& state) { category_strip_frames(state, false); }
void BM_FrameWhileDraggingTheCategoryStrip_BaselineDrawnInFull(benchmark::State& state) {
  category_strip_frames(state, true);
}

}  // namespace

BENCHMARK(BM_PerformanceChartFromReplyToDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CategoryChartFromReplyToDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// Shares the unit and repetitions of the two build benchmarks, so its time can be set directly
// against theirs.
BENCHMARK(BM_ReplyParsedAlone_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// The median of the repetitions' frames.
BENCHMARK(BM_FrameWhileDraggingTheLongestPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWhileDraggingTheLongestPage_BaselineDrawnInFull)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWhileDraggingTheCategoryStrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWhileDraggingTheCategoryStrip_BaselineDrawnInFull)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Supplies main(), which runs the benchmarks registered above.
BENCHMARK_MAIN();
