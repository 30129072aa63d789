#pragma once
// A reading mode on a stand-in reader, on a manual clock: the reader bar of the asset library, a small book
// clip made here (cover, three pages with keyword, listen and clip buttons, an end page; page 2 also has
// btn_5, a keyword that the two-word dictionary does not list), page narrations of
// one second whose constant levels tell which one is heard, and an assets folder whose sounds include one
// extra sound (an MP3 made with lame) of level 1, unit 3.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/dictionary_page_class.h"
#include "app/reader_package/read_by_myself_class.h"
#include "app/reader_package/read_to_me_class.h"
#include "app/reader_package/reading_mode_host.h"
#include "runtime/assets/asset_library.h"
#include "runtime/assets/clip_document.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mixer.h"
#include "tests/app/tap_middle.h"

namespace reading_modes_test {

// What the reader does for its modes, counted.
class stand_in_reader : public rt::Container, public app::reading_mode_host {
 public:
  stand_in_reader(std::shared_ptr<rt::Clip> book, std::shared_ptr<rt::Clip> bar) : book_(book), bar_(bar) {
    add_child(book);
    add_child(bar);
  }

  void set_read_all_function() override { ++read_all_calls; }
  void clear_mode_function() override {
    ++clear_mode_calls;
    remove_mode();
    restart_book();
  }
  // The two halves of ending a mode: its teardown runs as it leaves the display.
  void remove_mode() {
    if (mode) remove_child(*mode);
    mode.reset();
  }
  void restart_book() {
    bar_->go_to_and_stop(1);
    book_->go_to_and_stop(1);
  }

  int read_all_calls = 0;
  int clear_mode_calls = 0;
  std::shared_ptr<app::reading_mode_class> mode;

 private:
  std::shared_ptr<rt::Clip> book_;
  std::shared_ptr<rt::Clip> bar_;
};

// The page narration of book frame f (entry f-1) is heard at level f / 10.
inline constexpr int title_heard = 1;
inline constexpr int silence = 0;
// Anything heard that is no page narration: an extra sound, a card's word.
inline constexpr int other_sound = -1;
inline constexpr double narration_seconds = 1.0;
// The book: frame 1 cover, 2 to 4 pages, 5 the end page.
inline constexpr int book_frames = 5;
// Page 3's instruction animation is clip_instruction itself, 48 frames at 12 per second; page 4's is the
// animatedMC child of its clip_instruction, 12 frames.
inline constexpr double long_animation_seconds = 47.0 / 12;
inline constexpr double short_animation_seconds = 11.0 / 12;
// The unit and level that the assets folder has extra sound 0 of.
inline constexpr int unit_with_extra_sound = 3;
inline constexpr int level_with_extra_sound = 1;

inline const char* const book_document = R"({"format": 1, "classes": {
  "key": {"frames": [{"children": [{"shape": {"kind": "rect", "width": 60, "height": 60, "fill": "#ff0000"}}]}]},
  "other_key": {"frames": [{"children": [{"shape": {"kind": "rect", "width": 60, "height": 60, "fill": "#00ff00"}}]}]},
  "listen": {"frames": [{"children": [{"shape": {"kind": "ellipse", "width": 60, "height": 60, "fill": "#0000ff"}}]}]},
  "play_clip": {"frames": [{"children": [{"shape": {"kind": "rect", "width": 60, "height": 60, "fill": "#ffff00"}}]}]},
  "long_animation": {"frame_rate": 12, "frames": [
    {"span": 47, "children": [{"shape": {"kind": "rect", "width": 40, "height": 40, "fill": "#333333"}}]},
    {"children": [{"shape": {"kind": "rect", "width": 50, "height": 50, "fill": "#333333"}}]}]},
  "short_animation": {"frame_rate": 12, "frames": [
    {"span": 11, "children": [{"shape": {"kind": "rect", "width": 40, "height": 40, "fill": "#666666"}}]},
    {"children": [{"shape": {"kind": "rect", "width": 50, "height": 50, "fill": "#666666"}}]}]},
  "instruction_holder": {"frames": [{"children": [{"name": "animatedMC", "instance": "short_animation"}]}]},
  "book": {"frames": [
    {"stop": true, "children": [{"shape": {"kind": "rect", "width": 700, "height": 500, "fill": "#ffffff"}}]},
    {"children": [{"shape": {"kind": "rect", "width": 700, "height": 500, "fill": "#ffffff"}},
      {"name": "btn_0", "instance": "key", "x": 100, "y": 100},
      {"name": "btn_1", "instance": "key", "x": 200, "y": 100},
      {"name": "btn_listen_0", "instance": "listen", "x": 300, "y": 100},
      {"name": "btn_5", "instance": "key", "x": 600, "y": 100}]},
    {"children": [{"shape": {"kind": "rect", "width": 700, "height": 500, "fill": "#ffffff"}},
      {"name": "btn_0", "instance": "key", "x": 100, "y": 100},
      {"name": "btn_1", "instance": "other_key", "x": 200, "y": 100},
      {"name": "clip_instruction", "instance": "long_animation", "x": 500, "y": 100},
      {"name": "btn_play_clip", "instance": "play_clip", "x": 400, "y": 100, "alpha": 0}]},
    {"children": [{"shape": {"kind": "rect", "width": 700, "height": 500, "fill": "#ffffff"}},
      {"name": "btn_0", "instance": "key", "x": 100, "y": 100},
      {"name": "clip_instruction", "instance": "instruction_holder", "x": 500, "y": 100},
      {"name": "btn_play_clip", "instance": "play_clip", "x": 400, "y": 100, "alpha": 0}]},
    {"children": [{"shape": {"kind": "rect", "width": 700, "height": 500, "fill": "#eeeeee"}}]}]}}})";

class reading_modes_fixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    real_assets_ = rt::AssetLibrary::default_folder();
    assets_ = std::filesystem::temp_directory_path() / ("reading_modes_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets_);
    std::filesystem::create_directories(assets_ / "sounds");
    for (const auto& entry : std::filesystem::directory_iterator(real_assets_)) {
      if (entry.path().filename() != "sounds") std::filesystem::create_directory_symlink(entry.path(), assets_ / entry.path().filename());
    }
    auto extra = assets_ / "sounds" /
                 (app::reading_mode_class::extra_sound_name_function(level_with_extra_sound, unit_with_extra_sound, 0) +
                  ".mp3");
    auto wave = assets_ / "extra.wav";
    std::string make = "sox -n -r 44100 -c 1 '" + wave.string() + "' synth 1.5 sine 440 vol 0.5 && lame --quiet '" +
                       wave.string() + "' '" + extra.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    rt::AssetLibrary::set_default_folder(assets_);
  }

  static void TearDownTestSuite() {
    rt::AssetLibrary::set_default_folder(real_assets_);
    std::filesystem::remove_all(assets_);
  }

  void SetUp() override {
    app::main::stage_fullScreenWidth = 1024;
    app::main::stage_fullScreenHeight = 768;
    loop->service<rt::Mixer>().on_virtual_output([this](std::span<const float> frames) {
      if (frames.empty()) return;
      last_heard.assign(frames.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(frames.size(), 128)),
                        frames.end());
    });
    auto parsed = rt::ClipDocument::parse(book_document, "");
    ASSERT_TRUE(parsed.document) << parsed.error;
    book = rt::AssetLibrary::current().make_clip(parsed.document, "book").clip;
    ASSERT_TRUE(book);
    bar = rt::AssetLibrary::current().make_clip("common_ui.bar_reader_linkage").clip;
    ASSERT_TRUE(bar) << "the reader bar art";
    bar->set_y(600);
    for (int frame = 1; frame < book_frames; ++frame) narrations.push_back(level_sound(frame, narration_seconds));
    dictionary = {
        {"hen", level_sound(9, 0.5), a_picture(), std::nullopt},
        {"run (ran)", level_sound(9, 0.5), nullptr, std::string("to go\nfast")},
    };
    reader = std::make_shared<stand_in_reader>(book, bar);
    stage->add_child(reader);
  }

  void TearDown() override {
    stage.reset();
    app::main::stage_fullScreenWidth = 0;
    app::main::stage_fullScreenHeight = 0;
  }

  static std::shared_ptr<const rt::Image> a_picture() {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 0xff);
    return std::get<std::shared_ptr<rt::Image>>(rt::Image::from_rgba(4, 4, rgba));
  }

  // Mono at the constant level tenths / 10.
  static std::shared_ptr<rt::Sound> level_sound(int tenths, double seconds) {
    auto sample = static_cast<std::int16_t>(std::lround(tenths / 10.0 * 32767));
    std::vector<std::uint8_t> bytes;
    for (long i = 0; i < std::lround(seconds * rt::audio::frame_rate); ++i) {
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xff));
      bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xff));
    }
    return rt::Sound::from_pcm16(bytes, 1, rt::audio::frame_rate);
  }

  // After a 20 ms listen: the book frame whose narration is heard, silence, or other_sound.
  int heard() {
    loop->advance(0.02);
    float level = last_heard.empty() ? 0.0f : last_heard.back();
    bool steady = std::all_of(last_heard.begin(), last_heard.end(), [level](float s) { return s == level; });
    if (level == 0.0f && steady) return silence;
    for (int frame = 1; frame < book_frames; ++frame) {
      if (steady && std::abs(level - frame / 10.0f) < 1e-3f) return frame;
    }
    return other_sound;
  }

  template <class Mode>
  std::shared_ptr<Mode> start_mode(int unit = unit_with_extra_sound, int level = level_with_extra_sound) {
    auto mode = std::make_shared<Mode>(unit, book, bar, level, narrations, dictionary);
    reader->mode = mode;
    reader->add_child(mode);
    return mode;
  }

  // Ends the running mode as the reader's home button does.
  void end_mode() { reader->clear_mode_function(); }

  // A tap at the middle of the object, through the stage's hit testing.
  void tap(const rt::DisplayObject& object) { app_test::tap_middle(*stage, object); }
  void tap_bar(const std::string& name) {
    auto button = bar->get_child_by_name(name);
    ASSERT_TRUE(button) << name << " on bar frame " << bar->current_frame();
    tap(*button);
  }
  void tap_page(const std::string& name) {
    auto button = book->get_child_by_name(name);
    ASSERT_TRUE(button) << name << " on book frame " << book->current_frame();
    tap(*button);
  }

  int play_button_frame() const {
    auto play = bar->get_child_as<rt::Clip>("btn_play_vocal_var");
    return play ? play->current_frame() : 0;
  }
  int keywords_button_frame() const { return bar->get_child_as<rt::Clip>("btn_keywords_var")->current_frame(); }
  bool page_child_visible(const std::string& name) const { return book->get_child_by_name(name)->visible(); }
  std::shared_ptr<rt::Clip> instruction_animation() const {
    auto instruction = book->get_child_as<rt::Clip>("clip_instruction");
    auto animated = instruction ? instruction->get_child_as<rt::Clip>("animatedMC") : nullptr;
    return animated ? animated : instruction;
  }

  // Moves the clock on in small steps until the book leaves `page` or the mode ends; the seconds it took, or
  // `limit` when neither happened.
  double seconds_until_page_leaves(int page, double limit = 12) {
    const int ended_before = reader->clear_mode_calls;
    const double start = loop->now();
    while (loop->now() - start < limit) {
      loop->advance(0.01);
      if (book->current_frame() != page || reader->clear_mode_calls != ended_before) return loop->now() - start;
    }
    return limit;
  }

  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(*loop, 1024, 768);
  app::main hub;
  std::shared_ptr<rt::Clip> book;
  std::shared_ptr<rt::Clip> bar;
  std::vector<std::shared_ptr<rt::Sound>> narrations;
  std::vector<app::dictionary_entry> dictionary;
  std::shared_ptr<stand_in_reader> reader;
  std::vector<float> last_heard;

 private:
  static inline std::filesystem::path real_assets_;
  static inline std::filesystem::path assets_;
};

}  // namespace reading_modes_test
