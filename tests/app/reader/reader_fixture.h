#pragma once
// The book hub open on the test pupil's book, which this fixture makes a book of its own: a page clip of five
// frames (cover, three pages, end page) joined to the asset library under the book's level and unit, and a
// book folder whose reader data names word sounds and pictures, with real MP3s (sox and lame) and a real
// PNG. Read opens the reader; `ready()` follows it to the moment it takes taps.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/reader_package/reader_prischool_class.h"
#include "tests/app/bookhub/bookhub_fixture.h"

namespace reader_test {

using app::reader_prischool_class;
using app::statics;

inline constexpr int book_frames = 5;
inline constexpr double title_seconds = 0.6;
// A level of no demo book, so the clip is the one made here.
inline const std::string book_level = "9";

inline const char* const book_document = R"({"format": 1, "package": "reader_books", "classes": {
  "key": {"frames": [{"children": [{"shape": {"kind": "rect", "width": 60, "height": 60, "fill": "#ff0000"}}]}]},
  "reader_clip_p_9_1": {"frames": [
    {"stop": true, "children": [{"shape": {"kind": "rect", "width": 800, "height": 600, "fill": "#ffffff"}}]},
    {"children": [{"shape": {"kind": "rect", "width": 800, "height": 600, "fill": "#fafafa"}},
      {"name": "btn_0", "instance": "key", "x": 100, "y": 100}]},
    {"children": [{"shape": {"kind": "rect", "width": 800, "height": 600, "fill": "#f0f0f0"}},
      {"name": "btn_1", "instance": "key", "x": 100, "y": 100}]},
    {"children": [{"shape": {"kind": "rect", "width": 800, "height": 600, "fill": "#e0e0e0"}}]},
    {"children": [{"shape": {"kind": "rect", "width": 800, "height": 600, "fill": "#d0d0d0"}}]}]}}})";

// "hen" has a picture and a meaning of three lines; "run (ran)" an empty picture and no meaning; "cat" names
// files outside their folders; "dog" names a sound that is not there.
inline const char* const reader_data = R"(<reader><readerSet><words>
  <word sound="hen" picture="hen" meaning="a bird@that lays@eggs">hen</word>
  <word sound="run" picture="">run (ran)</word>
  <word sound="../vo/hen" picture="../pic/hen">cat</word>
  <word sound="dog">dog</word>
</words></readerSet></reader>)";

class reader_fixture : public bookhub_test::bookhub_fixture {
 protected:
  static void SetUpTestSuite() {
    sounds_ = std::filesystem::temp_directory_path() / ("reader_sounds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(sounds_);
    make_mp3("title.mp3", title_seconds);
    make_mp3("page.mp3", 1);
    make_mp3("word.mp3", 0.4);
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(sounds_); }

  void SetUp() override {
    bookhub_fixture::SetUp();
    auto parsed = rt::ClipDocument::parse(book_document, "");
    ASSERT_TRUE(parsed.document) << parsed.error;
    ASSERT_EQ(rt::AssetLibrary::current().add_document(parsed.document), "");
    container->held_bk_var->set(statics::BOOKS_LEVEL_STATICS, book_level);
    write_stored(book_folder + "/reader_data.xml", reader_data);
    const auto folder = storage.root() / book_folder;
    std::filesystem::create_directories(folder / "vo");
    std::filesystem::create_directories(folder / "pic");
    std::filesystem::copy_file(sounds_ / "title.mp3", folder / "vo/p0.mp3");
    for (int k = 1; k + 1 < book_frames; ++k) {
      std::filesystem::copy_file(sounds_ / "page.mp3", folder / "vo" / ("p" + std::to_string(k) + ".mp3"));
    }
    for (const auto* word : {"hen", "run"}) {
      std::filesystem::copy_file(sounds_ / "word.mp3", folder / "vo" / (std::string(word) + ".mp3"));
    }
    std::filesystem::copy_file(rt::AssetLibrary::default_folder() / "library/pictures/sample_star.png",
                               folder / "pic/hen.png");
  }

  static void make_mp3(const std::string& name, double seconds) {
    const auto wav = sounds_ / (name + ".wav");
    const std::string make = "sox -D -n -r 44100 -c 1 -b 16 '" + wav.string() + "' synth " +
                             std::to_string(seconds) + " sine 440 && lame --quiet -b 64 '" + wav.string() +
                             "' '" + (sounds_ / name).string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
  }

  // The hub open, Read tapped and its second passed: the reader in the slot, loading.
  std::shared_ptr<reader_prischool_class> open_reader() {
    hub_var = open_hub({.reader = false});
    tap(*hub_var->btn_read_var);
    loop->advance(1);
    return std::dynamic_pointer_cast<reader_prischool_class>(hub_var->intereactivity_var);
  }

  // Real file loading, without moving the clock, until the reader has its page narrations.
  bool loaded(const reader_prischool_class& reader) {
    return loop->pump_until([&] { return !reader.page_vo_array_var.empty(); }, 10);
  }

  // From the end of loading: 0.5 s to the slide, 2 s of slide, the title, 0.5 s of the bar.
  void ready(const reader_prischool_class& reader, double title = title_seconds) {
    ASSERT_TRUE(loaded(reader));
    loop->advance(reader_prischool_class::slide_delay_seconds + reader_prischool_class::slide_seconds +
                  title + reader_prischool_class::bar_slide_seconds + 0.1);
    ASSERT_TRUE(reader.taking_taps());
  }

  std::shared_ptr<rt::DisplayObject> home(const reader_prischool_class& reader) const {
    return reader.silver_bar_var->get_child_by_name("btn_home_var");
  }

  std::shared_ptr<app::menu_1_class> hub_var;
  static inline std::filesystem::path sounds_;
};

}  // namespace reader_test
