// The audio player's memory while it is open and playing on a folder "AUDIO" that holds the four tracks of
// each of the demo school's 65 books, a minute each (target: under 150 MB more than before it opened),
// against the same folder only listed. Counted as bytes allocated and not yet freed, the most of three
// openings, which needs a build without sanitizers (their allocator reports none).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/program/app_session.h"
#include "bench/stored_pupil_account.h"
#include "tools/school_server/school_server.h"

namespace {

const std::filesystem::path demo_school_folder = BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
constexpr double target_mb = 150;
constexpr int track_seconds = 60;
const char* const kinds[] = {"Listen", "Music", "Read", "Song"};

double allocated_mb() {
  struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / 1e6;
}

std::string temporary_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "audio_player_bench_XXXXXX").string();
  return mkdtemp(pattern.data());
}

// A title as a track's name carries it: without apostrophes, question marks, commas and full stops.
std::string track_title(std::string title) {
  std::erase_if(title, [](char c) { return c == '\'' || c == '?' || c == ',' || c == '.'; });
  return title;
}

std::string two_digits(int unit) {
  // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
  const std::string digits = std::to_string(unit);
  return (unit < 10 ? "0" : "") + digits;
}

// One tone encoded once, then linked under the name of every track of every book of the demo school.
void fill_audio_folder(const std::filesystem::path& storage) {
  const auto tone = storage / "tone.wav";
  const auto track = storage / "tone.mp3";
  const std::string make = "sox -D -n -r 22050 -c 1 -b 16 '" + tone.string() + "' synth " +
                           std::to_string(track_seconds) + " sine 440 && lame --quiet -b 32 '" + tone.string() +
                           "' '" + track.string() + "'";
  if (std::system(make.c_str()) != 0) std::abort();
  std::ifstream in(demo_school_folder / "school.json");
  const auto school = nlohmann::json::parse(in);
  std::filesystem::create_directories(storage / "AUDIO");
  for (const auto& category : school["categories"]) {
    for (const auto& book : category["books"]) {
      const std::string level = std::to_string(book["level"].get<int>());
      const std::string key = "(" + level + "_" + two_digits(book["unit"].get<int>()) + ")_";
      for (const char* kind : kinds) {
        const auto name = key + kind + "_" + track_title(book["title"].get<std::string>()) + ".mp3";
        std::filesystem::create_hard_link(track, storage / "AUDIO" / name);
      }
    }
  }
  std::filesystem::remove(tone);
}

struct demo_school {
  std::unique_ptr<school::SchoolServer> server;

  demo_school() {
    auto made = school::SchoolServer::from_folder(demo_school_folder);
    server = std::move(made.server);
    if (!server || !server->start("127.0.0.1", 0)) std::abort();
  }

  // A fresh storage folder with the pupil's account as an earlier sign-in stored it and the tracks.
  std::filesystem::path stored_account_and_tracks() const {
    std::filesystem::path storage = temporary_folder();
    store_pupil_account(server->port(), storage);
    fill_audio_folder(storage);
    return storage;
  }

  app::program_settings settings(const std::filesystem::path& storage) const {
    app::program_settings settings;
    settings.headless = true;
    settings.server = server->addresses().base();
    settings.storage = storage.string();
    return settings;
  }
};

app::menu_0_class* bookshelf() {
  auto* hub = app::main::instance;
  return hub && hub->container_var ? hub->container_var->menu_0_var.get() : nullptr;
}

// The app on a stored account, its bookshelf standing and the splash gone.
struct open_bookshelf {
  demo_school school;
  std::filesystem::path storage = school.stored_account_and_tracks();
  std::unique_ptr<app::app_session> session =
      std::make_unique<app::app_session>(school.settings(storage), std::make_unique<rt::ManualClock>());

  open_bookshelf() {
    if (!session->loop().pump_until([] { return bookshelf() && bookshelf()->logo_var; }, 10)) std::abort();
    session->loop().advance(4.5);
  }
  ~open_bookshelf() {
    session.reset();
    std::filesystem::remove_all(storage);
  }

  void tap(const rt::DisplayObject& object) {
    const rt::Rect box = object.bounds_in(nullptr);
    session->stage().pointer_down(box.x + box.width / 2, box.y + box.height / 2);
    session->stage().pointer_up(box.x + box.width / 2, box.y + box.height / 2);
  }
};

// Long tracks decode on a worker: the player's track is whole once its sound is ready.
bool track_decoded() {
  auto player = bookshelf()->playlist_var;
  return player && player->resetting_sound_channel_var && player->current_audio_var &&
         player->current_audio_var->is_ready();
}

bool sanitized() { return mallinfo2().uordblks == 0; }

void BM_AudioPlayerOpenAndPlaying(benchmark::State& state) {
  if (sanitized()) return state.SkipWithError("allocated bytes need a build without sanitizers");
  open_bookshelf app;
  double grown = 0;
  for (auto _ : state) {
    const double before = allocated_mb();
    // As the preview box opens it after a download: playing the first book's Listen track.
    bookshelf()->on_click_audiolist_function("Listen_Hello, Sam!");
    app.session->loop().advance(1);
    if (!app.session->loop().pump_until(track_decoded, 10)) std::abort();
    grown = std::max(grown, allocated_mb() - before);
    app.tap(*bookshelf()->pack_array_var.at(0).button);
    app.session->loop().advance(1);
  }
  state.counters["grown_MB"] = grown;
  state.counters["target_MB"] = target_mb;
}

void BM_AudioFolderListed_Baseline(benchmark::State& state) {
  if (sanitized()) return state.SkipWithError("allocated bytes need a build without sanitizers");
  open_bookshelf app;
  double grown = 0;
  for (auto _ : state) {
    const double before = allocated_mb();
    std::vector<std::string> paths;
    app::main::get_children_function(app.storage.string() + "/AUDIO", &paths);
    std::sort(paths.begin(), paths.end());
    grown = std::max(grown, allocated_mb() - before);
    benchmark::DoNotOptimize(paths);
  }
  state.counters["grown_MB"] = grown;
  state.counters["target_MB"] = target_mb;
}

}  // namespace

BENCHMARK(BM_AudioPlayerOpenAndPlaying)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AudioFolderListed_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
