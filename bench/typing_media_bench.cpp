// A typing2b quiz of 20 questions (a 1024x768 picture and a 3 s recording each, over loopback) from its
// reply to its first page taking taps (target: at most 1.3 times the baseline), against the same 40 items
// loaded by a bare loading queue, in the same run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/iplay_package/worksheet_package/typing2b_class.h"
#include "app/main.h"
#include "app/play_package/primary/worksheet_package/quiz_document.h"
#include "bench/signed_in_app.h"
#include "runtime/fs/storage.h"
#include "runtime/load/load_queue.h"
#include "runtime/loop/loop.h"
#include "tools/content/sound_maker.h"
#include "tools/content/word_picture.h"

namespace {

// Only published as a counter beside the measured time; the comparison with the baseline is left
// to whoever reads the results.
constexpr double target_ratio = 1.3;
constexpr int questions = 20;
// Relative, with its closing slash, because it is used three ways: joined to the media folder on
// disk, quoted as both paths in the quiz reply, and passed to the baseline's address function. All
// three must name the same place.
constexpr const char* folder = "bench/";
// Twelve plucked notes a quarter of a second apart: a 3 s recording.
const std::vector<std::string> three_seconds{"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6", "B5", "A5", "G5", "F5"};

// The number keeps the names distinct, from "blue_square_0.png" to "blue_square_19.png". The files
// on disk, the quiz reply and the baseline's queue all take their names from here, so they stay in
// step.
std::string picture_file(int q) { return "blue_square_" + std::to_string(q) + ".png"; }
std::string recording_file(int q) { return "recording_" + std::to_string(q) + ".mp3"; }

// The app signed in as the demo pupil on the bookshelf, with the quiz's media on the media server.
struct media_quiz_app : signed_in_app {
  media_quiz_app() : signed_in_app([](const content::DemoBook& book) { return book.unit_key() == "1_1"; }) {
    if (runner->until("container_var.menu_0_class", 30)) std::abort();
    runner->wait(5);
    const auto media = school_folder / "files/media" / folder;
    std::filesystem::create_directories(media);
    content::DemoWord square;
    square.shape = "square";
    square.color = "#1e88e5";
    // Picture and recording are each made once and written under 20 names, so the items differ in
    // address but not in content.
    const auto picture = content::WordPicture::png(square, 1024, 768);
    const auto recording = content::SoundMaker(storage).tune(three_seconds);
    if (picture.empty() || !recording.error.empty()) std::abort();
    for (int q = 0; q < questions; ++q) {
      // A failed write ends the run, since with a file missing the two benchmarks would no longer
      // load the full 40 items.
      if (!rt::fs::write_bytes(media / picture_file(q), picture) ||
          !rt::fs::write_bytes(media / recording_file(q), recording.mp3))
        std::abort();
    }
  }

  static std::string quiz_reply() {
    std::string xml = "<quiz><title>Bench</title><assessment type=\"typing2b\"/><picPath filepath=\"" +
                      std::string(folder) + "\"/><mp3Path filepath=\"" + folder + "\"/><questions>";
    for (int q = 0; q < questions; ++q) {
      xml += "<question quesPic=\"" + picture_file(q) + "\" answerMP3=\"" + recording_file(q) +
             "\"><questionText>The sky is #BLANK.</questionText><answer>blue</answer></question>";
    }
    return xml + "</questions></quiz>";
  }

  // Reads the signed-in user's data through the app's global instance, so a media_quiz_app must be
  // alive when this is called.
  static std::string media_address() {
    return app::main::instance->user_data_xml_var->document_element().child("urlData").child("media_add").text().get();
  }

  // Turns the current loop until `done` holds. A load that never finishes aborts at the limit of
  // 60 instead of hanging the benchmark or being counted as a result.
  static void pump_until(const std::function<bool()>& done) {
    if (!rt::Loop::current().pump_until(done, 60)) std::abort();
  }
};

void BM_TypingPictureQuizFromReplyToFirstPage(benchmark::State& state) {
  media_quiz_app app;
  // Built before the loop, so that putting the XML together is not part of the measured time.
  const std::string reply = media_quiz_app::quiz_reply();
  auto& stage = app.session->stage();
  for (auto _ : state) {
    auto sheet = std::make_shared<app::iplay::typing2b_class>(9, rt::WebOutcome{reply, std::nullopt});
    stage.add_child(sheet);
    // Both conditions have to hold: the question index has been filled and the stage accepts
    // input, which is the point where a pupil could tap.
    media_quiz_app::pump_until([&] { return !sheet->q_index_array_var.empty() && stage.input_enabled(); });
    state.PauseTiming();
    // Taking the sheet down, and the one loop turn after it, stay outside the measured time; the
    // next iteration then adds its sheet to a stage without this one.
    stage.remove_child(*sheet);
    rt::Loop::current().turn(0);
    state.ResumeTiming();
  }
  state.counters["target_ratio_to_baseline"] = target_ratio;
}

void BM_TheSameItemsInABareLoadQueue_Baseline(benchmark::State& state) {
  media_quiz_app app;
  const std::string media = media_quiz_app::media_address();
  for (auto _ : state) {
    rt::LoadQueue queue(rt::Loop::current());
    for (int q = 0; q < questions; ++q) {
      // The same address function, folder and file names as the quiz media, with 20 "mp3_" and 20
      // "pic_" keys that never collide.
      queue.add_address("mp3_" + std::to_string(q), rt::LoadKind::sound,
                        *app::quiz_document::media_address_function(media, folder, recording_file(q)));
      queue.add_address("pic_" + std::to_string(q), rt::LoadKind::picture,
                        *app::quiz_document::media_address_function(media, folder, picture_file(q)));
    }
    bool complete = false;
    // Set before start(), so that the end of loading cannot be missed. The handler holds
    // `complete` by reference, and the pump below keeps that variable in scope until it turns
    // true.
    queue.set_handlers({.on_progress = {}, .on_item_error = {}, .on_complete = [&] { complete = true; }});
    queue.start();
    media_quiz_app::pump_until([&] { return complete; });
  }
}

}  // namespace

// Wall time is what counts here: loading spends part of its time waiting on the loopback server,
// which the CPU time of this thread would leave out.
BENCHMARK(BM_TypingPictureQuizFromReplyToFirstPage)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TheSameItemsInABareLoadQueue_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
