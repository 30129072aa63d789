// The reader driven as a child meets it: the borrowed book fetched from the school, Read on its hub, the
// loading bar, the book sliding in, the title read aloud, the modes offered only then, read to me, home back
// to the cover, and home again back to the hub.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/main.h"
#include "app/misc_package/loading.h"
#include "app/reader_package/read_to_me_class.h"
#include "app/reader_package/reader_prischool_class.h"
#include "runtime/assets/asset_library.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/borrowed_book_school.h"
#include "tests/runtime/media/media_files.h"

namespace {

using app::reader_prischool_class;

// Fixture that serves a generated pack for the borrowed book and keeps the storage folder of a
// stored account for the driver. The base class sets up first and tears down last, so this class's
// own steps run while the base fixture is in place.
class reader_road : public borrowed_book_school {
 protected:
  // Length of the tone served as p0.mp3. The test adds it to the bar's slide time to predict when
  // the reader starts taking taps.
  static constexpr double title_seconds = 0.8;

  void SetUp() override {
    borrowed_book_school::SetUp();
    // Building the pack also fills frames_, which the test later needs for its count of
    // narrations.
    serve_pack(pack());
    storage_ = stored_account();
  }

  void TearDown() override {
    std::filesystem::remove_all(storage_);
    borrowed_book_school::TearDown();
  }

  // The demo clip of the book with a narration per frame but the last, a word sound and a word picture.
  std::vector<jobs_test::zip_item> pack() {
    // The frame count is read from the clip itself, so the number of narrations served follows the
    // artwork.
    rt::AssetLibrary library(rt::AssetLibrary::default_folder());
    auto clip = library.make_clip("reader_books.reader_clip_p_1_1").clip;
    EXPECT_TRUE(clip);
    // EXPECT_TRUE records the failure but does not leave the function, so this return is what
    // keeps the null clip from being dereferenced.
    if (!clip) return {};
    frames_ = clip->total_frames();
    const auto tone = [&](const std::string& name, double seconds) {
      const auto bytes = media_test::MediaFiles::bytes_of(files_.tone_mp3(name, seconds, 44100));
      return std::string(bytes.begin(), bytes.end());
    };
    std::ifstream picture(rt::AssetLibrary::default_folder() / "library/pictures/sample_star.png",
                          std::ios::binary);
    // Only "hen" names a picture; "egg" has a sound alone. The test checks both cases in the
    // dictionary, in this order.
    std::vector<jobs_test::zip_item> pack{
        {book_folder + "/reader_data.xml",
         R"(<reader><readerSet><words><word sound="hen" picture="hen" meaning="a bird">hen</word>)"
         R"(<word sound="egg">egg</word></words></readerSet></reader>)"},
        {book_folder + "/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
        {book_folder + "/vo/hen.mp3", tone("hen.mp3", 0.4)},
        {book_folder + "/vo/egg.mp3", tone("egg.mp3", 0.4)},
        {book_folder + "/pic/hen.png",
         std::string(std::istreambuf_iterator<char>(picture), std::istreambuf_iterator<char>())},
        {book_folder + "/vo/p0.mp3", tone("p0.mp3", title_seconds)}};
    const auto page = tone("page.mp3", 1);
    // p0 is already in the pack, so a clip of 5 frames adds p1, p2 and p3: 4 narrations, one less
    // than its frames.
    for (int k = 1; k + 1 < frames_; ++k)
      pack.push_back({book_folder + "/vo/p" + std::to_string(k) + ".mp3", page});
    return pack;
  }

  media_test::MediaFiles files_;
  std::filesystem::path storage_;
  int frames_ = 0;
};

TEST_F(reader_road, ReadSlidesTheBookInAfterItsFilesReadsTheTitleThenOffersTheModesAndHomeLeadsBack) {
  app::program_settings settings;
  settings.server = base();
  settings.storage = storage_.string();
  e2e::app_driver driver(settings);
  ASSERT_TRUE(driver.until_bookshelf_logo());
  driver.wait(4.5);
  driver.tap("book_0_0");
  driver.tap("btn_start_var");
  ASSERT_TRUE(driver.until("menu_1_var.btn_read_var", 20));
  driver.wait(1);
  driver.tap("menu_1_var.btn_read_var");
  ASSERT_TRUE(driver.until("reader_prischool_class", 2));
  auto reader = std::dynamic_pointer_cast<reader_prischool_class>(driver.find("reader_prischool_class"));
  ASSERT_TRUE(reader);
  auto& loop = driver.loop();
  auto overlay =
      std::dynamic_pointer_cast<app::loading>(app::main::instance->get_child_by_name("loading_var"));
  ASSERT_TRUE(overlay);

  // Frame by frame: when loading completed, when input opened, when the book began to move and came to rest.
  double completed = -1, input_open = -1, moving = -1, resting = -1, taps = -1;
  const double above = reader->reader_clip_var->y();
  double previous_y = above;
  // The cap of 600 frames ends the loop if the reader never takes taps; taps then stays -1 and the
  // last timing check fails.
  for (int step = 0; step < 600 && taps < 0; ++step) {
    driver.wait(loop.frame_interval());
    const double now = loop.now();
    const double y = reader->reader_clip_var->y();
    if (completed < 0 && !reader->page_vo_array_var.empty()) completed = now;
    if (completed >= 0 && input_open < 0 && driver.stage().input_enabled()) {
      input_open = now;
      EXPECT_NEAR(overlay->bar_fill_var->width(), overlay->full_length_var, 0.5) << "the bar reached the end";
    }
    if (moving < 0 && y != above) moving = now;
    // Rest is the first frame whose y repeats the one before. It cannot be recorded in the frame
    // that sets moving, because previous_y still holds the starting height there.
    if (moving >= 0 && resting < 0 && y == previous_y) resting = now;
    if (completed >= 0 && resting < 0 && !reader->taking_taps()) {
      // A tap before the book has read its title does nothing.
      driver.tap("reader_prischool_class.btn_read_to_me");
      EXPECT_FALSE(reader->book_mode_var);
    }
    if (reader->taking_taps()) taps = now;
    previous_y = y;
  }
  ASSERT_GE(completed, 0);
  EXPECT_EQ(reader->page_vo_array_var.size(), std::size_t(frames_ - 1));
  // This must be an ASSERT, since the next lines index both entries.
  ASSERT_EQ(reader->dictionary_package_array_var.size(), 2u);
  EXPECT_TRUE(reader->dictionary_package_array_var[0].picture);
  EXPECT_FALSE(reader->dictionary_package_array_var[1].picture);
  // Moments are sampled once per frame, so each may be seen up to a frame late; the tiny extra
  // absorbs floating-point rounding.
  const double frame = loop.frame_interval() + 1e-6;
  EXPECT_NEAR(input_open - completed, reader_prischool_class::overlay_stop_delay_seconds, frame);
  EXPECT_NEAR(moving - completed, reader_prischool_class::slide_delay_seconds, frame);
  EXPECT_NEAR(resting - moving, reader_prischool_class::slide_seconds, 2 * frame);
  EXPECT_NEAR(taps - resting, title_seconds + reader_prischool_class::bar_slide_seconds, 3 * frame);

  driver.tap("reader_prischool_class.btn_read_to_me");
  ASSERT_TRUE(std::dynamic_pointer_cast<app::read_to_me_class>(reader->book_mode_var));
  EXPECT_EQ(reader->reader_clip_var->current_frame(), 2);
  driver.wait(0.5);
  driver.tap("reader_prischool_class.silver_bar_var.btn_home_var");
  EXPECT_FALSE(reader->book_mode_var);
  EXPECT_EQ(reader->reader_clip_var->current_frame(), 1);
  EXPECT_TRUE(driver.find("reader_prischool_class.btn_read_by_myself"));

  // With no mode running, the same Home button now closes the reader instead of returning to the
  // cover.
  driver.tap("reader_prischool_class.silver_bar_var.btn_home_var");
  EXPECT_FALSE(driver.find("reader_prischool_class"));
  EXPECT_FALSE(reader->parent());
  driver.wait(0.5);
  driver.tap("menu_1_var.btn_read_var");
  EXPECT_TRUE(driver.until("reader_prischool_class", 2)) << "the hub opens the reader again";
}

}  // namespace
