// The song-writing screen's rebuild after OK in the edit box, on the demo school's 3-page song of The Red Hen
// (target: at most 3 times one layout of the same pages and under 33 ms), against that one layout: the three
// pages' texts set once into fields at the final size and measured.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/program/app_session.h"
#include "app/sing_package/song_writing_class.h"
#include "bench/stored_pupil_account.h"
#include "runtime/script/script_runner.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"
#include "tools/school_server/school_server.h"

namespace {

constexpr double target_ms = 33;
constexpr double target_ratio = 3;

std::filesystem::path temporary_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "song_writing_bench_XXXXXX").string();
  return mkdtemp(pattern.data());
}

// The demo school with the packs of its song-writing books.
std::filesystem::path song_school_folder() {
  const auto folder = temporary_folder();
  const std::filesystem::path demo = BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
  for (const char* part : {"school.json", "accounts.json", "quizzes", "files/logo", "files/update"}) {
    std::filesystem::create_directories((folder / part).parent_path());
    std::filesystem::copy(demo / part, folder / part, std::filesystem::copy_options::recursive);
  }
  auto books = content::DemoBookList::read_file(content::DemoBookList::default_file());
  std::erase_if(books.books, [](const content::DemoBook& book) { return !book.song_writing; });
  books = content::DemoBookList::as_listed(std::move(books.books), folder / "school.json");
  if (!books.error.empty() || !content::DemoSchoolMaker::make(books.books, folder / "files").empty())
    std::abort();
  return folder;
}

// The app signed in as the demo pupil, on the song-writing screen of The Red Hen.
struct open_song {
  std::filesystem::path school_folder = song_school_folder();
  std::unique_ptr<school::SchoolServer> server = school::SchoolServer::from_folder(school_folder).server;
  std::filesystem::path storage = temporary_folder();
  std::unique_ptr<app::app_session> session;
  std::unique_ptr<rt::ScriptRunner> runner;

  open_song() {
    if (!server || !server->start("127.0.0.1", 0)) std::abort();
    store_pupil_account(server->port(), storage);
    session = std::make_unique<app::app_session>(headless_settings(server->addresses().base(), storage),
                                                 std::make_unique<rt::ManualClock>());
    runner = std::make_unique<rt::ScriptRunner>(session->stage(), [](const std::string&) { return false; });
    walk("book_0_5", 4.5);
    walk("btn_start_var", 1);
    walk("menu_1_var.btn_sing_var", 2.5);
    walk("btn_creative_song_var", 0.5);
    if (runner->until("song_writing_class.white_stage_var", 10)) std::abort();
    runner->wait(1);
  }
  ~open_song() {
    runner.reset();
    session.reset();
    server.reset();
    std::filesystem::remove_all(storage);
    std::filesystem::remove_all(school_folder);
  }

  std::shared_ptr<app::song_writing_class> screen() {
    if (!rt::ScriptRunner::find(session->stage(), "song_writing_class.white_stage_var")) return nullptr;
    return std::dynamic_pointer_cast<app::song_writing_class>(
        rt::ScriptRunner::find(session->stage(), "song_writing_class"));
  }

  // Waits for the control, lets the screen settle for `settle` seconds and taps it.
  void walk(const std::string& path, double settle) {
    if (runner->until(path, 30)) std::abort();
    runner->wait(settle);
    tap(path);
  }

  void tap(const std::string& path) {
    if (runner->tap(path)) std::abort();
  }
};

void BM_SongRebuildAfterOk(benchmark::State& state) {
  open_song app;
  for (auto _ : state) {
    state.PauseTiming();
    app.tap("white_stage_var.0_0_1_0");
    state.ResumeTiming();
    app.tap("input_box_var.btn_ok");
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
