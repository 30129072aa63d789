// The bookshelf of the demo school's full library (65 books on two shelves) at 1280x800: the time to draw
// one frame of it (target: at most 8 ms), against a frame of the same stage with the bookshelf hidden; a loop
// frame of the bookshelf left alone (target: under 0.3 ms, no picture drawn), against the same loop frame
// drawing it in full; a loop frame while the shelf is dragged (target: at most 3 ms), against the same
// frames drawn in full; and
// the time from the start of an app with a stored account to the bookshelf's first frame against a loopback
// school server (target: under 1 s), against the start of an app with no account to its login screen.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/program/app_session.h"
#include "runtime/render/renderer.h"
#include "bench/loop_frame.h"
#include "bench/stored_pupil_account.h"
#include "tools/school_server/school_server.h"

namespace {

constexpr int screen_width = 1280;
constexpr int screen_height = 800;
constexpr double frame_target_ms = 8;
constexpr double start_target_ms = 1000;
constexpr double shelf_drag_target_ms = 3;

struct demo_school {
  std::unique_ptr<school::SchoolServer> server;

  demo_school() {
    auto made = school::SchoolServer::from_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school");
    server = std::move(made.server);
    if (!server || !server->start("127.0.0.1", 0)) std::abort();
  }

  // A fresh storage folder holding the pupil's account as an earlier sign-in stored it.
  std::filesystem::path stored_account() const {
    std::string pattern = (std::filesystem::temp_directory_path() / "bookshelf_bench_XXXXXX").string();
    std::filesystem::path storage = mkdtemp(pattern.data());
    store_pupil_account(server->port(), storage);
    return storage;
  }

  app::program_settings settings(const std::filesystem::path& storage) const {
    app::program_settings settings;
    settings.headless = true;
    settings.server = server->addresses().base();
    settings.storage = storage.string();
    settings.screen = {screen_width, screen_height};
    return settings;
  }
};

demo_school& school_server() {
  static demo_school school;
  return school;
}

app::menu_0_class* bookshelf() {
  auto* hub = app::main::instance;
  return hub && hub->container_var ? hub->container_var->menu_0_var.get() : nullptr;
}

bool bookshelf_stands() {
  return bookshelf() && bookshelf()->logo_var;
}

// The app on a stored account, signed in, its bookshelf standing and the splash gone.
struct open_bookshelf {
  std::filesystem::path storage = school_server().stored_account();
  std::unique_ptr<app::app_session> session = std::make_unique<app::app_session>(
      school_server().settings(storage), std::make_unique<rt::ManualClock>());

  open_bookshelf() {
    if (!session->loop().pump_until(bookshelf_stands, 10)) std::abort();
    session->loop().advance(4.5);
  }
  ~open_bookshelf() {
    session.reset();
    std::filesystem::remove_all(storage);
  }
};

void frame_of(benchmark::State& state, bool shelf_shown) {
  open_bookshelf app;
  bookshelf()->set_visible(shelf_shown);
  rt::Renderer renderer(screen_width, screen_height);
  renderer.render(app.session->stage());
  for (auto _ : state) {
    renderer.render(app.session->stage());
    benchmark::ClobberMemory();
  }
  state.counters["target_ms"] = frame_target_ms;
}

void BM_BookshelfFrame(benchmark::State& state) {
  frame_of(state, true);
}
void BM_BookshelfFrame_BaselineShelfHidden(benchmark::State& state) {
  frame_of(state, false);
}

void BM_BookshelfUnchangedFrame(benchmark::State& state) {
  open_bookshelf app;
  time_loop_frames(state, app.session->loop(), app.session->stage(), false);
}
void BM_BookshelfUnchangedFrame_BaselineDrawnInFull(benchmark::State& state) {
  open_bookshelf app;
  time_loop_frames(state, app.session->loop(), app.session->stage(), true);
}

// A finger on the shelf moving 5 px a frame up and back, each loop frame drawn where it changed or in full.
void shelf_drag_frames(benchmark::State& state, bool drawn_in_full) {
  open_bookshelf app;
  auto& stage = app.session->stage();
  auto& loop = app.session->loop();
  rt::Renderer renderer(screen_width, screen_height);
  renderer.render_changes(stage);
  const rt::Point grip{640, 500};
  stage.pointer_down(grip.x, grip.y);
  if (!stage.dragged()) state.SkipWithError("the press dragged nothing");
  double y = grip.y;
  double step = -5;
  for (auto _ : state) {
    if (y < 200 || y > grip.y) step = -step;
    y += step;
    stage.pointer_move(grip.x, y);
    loop.advance(loop.frame_interval());
    draw_frame(renderer, stage, drawn_in_full);
    benchmark::ClobberMemory();
  }
  stage.pointer_up(grip.x, y);
  state.counters["target_ms"] = shelf_drag_target_ms;
}

void BM_BookshelfDragFrame(benchmark::State& state) { shelf_drag_frames(state, false); }
void BM_BookshelfDragFrame_BaselineDrawnInFull(benchmark::State& state) { shelf_drag_frames(state, true); }

// From a new app to the first frame drawn of what `stands` waits for.
void start_to_first_frame(benchmark::State& state, bool with_account, bool (*stands)()) {
  rt::Renderer renderer(screen_width, screen_height);
  for (auto _ : state) {
    state.PauseTiming();
    std::string pattern = (std::filesystem::temp_directory_path() / "bookshelf_bench_XXXXXX").string();
    auto storage =
        with_account ? school_server().stored_account() : std::filesystem::path(mkdtemp(pattern.data()));
    state.ResumeTiming();
    {
      app::app_session session(school_server().settings(storage), std::make_unique<rt::ManualClock>());
      if (!session.loop().pump_until(stands, 10)) std::abort();
      renderer.render(session.stage());
      state.PauseTiming();
    }
    std::filesystem::remove_all(storage);
    state.ResumeTiming();
  }
  state.counters["target_ms"] = start_target_ms;
}

bool login_screen_stands() {
  return app::main::instance && app::main::instance->login_var;
}

void BM_StoredAccountStartToBookshelf(benchmark::State& state) {
  start_to_first_frame(state, true, bookshelf_stands);
}
void BM_StartToLoginScreen_Baseline(benchmark::State& state) {
  start_to_first_frame(state, false, login_screen_stands);
}

}  // namespace

BENCHMARK(BM_BookshelfFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BookshelfFrame_BaselineShelfHidden)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BookshelfUnchangedFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BookshelfUnchangedFrame_BaselineDrawnInFull)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BookshelfDragFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BookshelfDragFrame_BaselineDrawnInFull)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StoredAccountStartToBookshelf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->UseRealTime()
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToLoginScreen_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->UseRealTime()
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
