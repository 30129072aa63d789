// The song-writing screen's sound, driven as a child meets it against the demo school: Play with the track
// it chooses and the line highlight that follows the song's marks, Stop, the end of a track, and the child's
// take over the instrumental (the microphone a WAV file of a 1 kHz tone), stored, played and reset.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"
#include "app/sing_package/song_writing_class.h"
#include "runtime/display/clip.h"
#include "runtime/ext/aac/aac_file.h"
#include "runtime/ext/aac/aac_player.h"
#include "runtime/ext/aac/aac_recorder.h"
#include "runtime/ext/extension_catalog.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound.h"
#include "runtime/media/wav_reader.h"
#include "tests/e2e/song_writing_fixture.h"

namespace {

// While it lives, the catalogue lacks the extension; it is put back afterwards.
template <class extension>
struct extension_left_out {
  extension_left_out() { rt::ExtensionCatalog::add(extension::extension_id, extension::context_type, {}); }
  ~extension_left_out() {
    rt::ExtensionCatalog::add(extension::extension_id, extension::context_type, &extension::make);
  }
};

const std::string book_folder = "v2_book_1_1";
const std::filesystem::path tone_file = BOOKCLUB_SOURCE_DIR "/tests/fixtures/tone_1khz.wav";

class song_playback_road : public song_writing_fixture {
 protected:
  // Everything the virtual sound device plays from now on, left channel only.
  void listen(e2e::app_driver& driver) {
    heard.clear();
    driver.loop().service<rt::Mixer>().on_virtual_output([this](std::span<const float> frames) {
      for (std::size_t i = 0; i < frames.size(); i += 2) heard.push_back(frames[i]);
    });
  }

  std::shared_ptr<rt::Sound> track(e2e::app_driver& driver, const std::string& ending) {
    auto sound = rt::Sound::from_mp3_file(driver.loop(), storage / book_folder / ("song/l1u1" + ending));
    for (int step = 0; step < 100 && sound->state() == rt::Sound::State::loading; ++step) driver.wait(0.05);
    return sound;
  }

  // Where, within the first second heard, `samples` (mono, 44,100 Hz) start to play as they are.
  std::optional<std::size_t> start_of(const std::vector<float>& samples, std::size_t count = 4096) const {
    if (samples.size() < count) return std::nullopt;
    for (std::size_t at = 0; at + count <= heard.size() && at < 44100; ++at) {
      bool same = true;
      for (std::size_t i = 0; i < count && same; ++i) same = std::fabs(heard[at + i] - samples[i]) < 1e-3;
      if (same) return at;
    }
    return std::nullopt;
  }

  static std::vector<float> left_of(const rt::Sound& sound, std::size_t count = 44100) {
    auto frames = sound.extract(0, count);
    std::vector<float> left;
    for (std::size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
    return left;
  }

  static int frame_of(app::song_writing_class& screen, const std::string& button) {
    return std::dynamic_pointer_cast<rt::Clip>(screen.find_by_name(button))->current_frame();
  }

  static bool edits_allowed(app::song_writing_class& screen) {
    return std::dynamic_pointer_cast<rt::Container>(screen.find_by_name("white_stage_var"))->mouse_children();
  }

  static std::shared_ptr<rt::DisplayObject> highlight(app::song_writing_class& screen) {
    return screen.find_by_name("highlight_var");
  }

  bool saving(e2e::app_driver& driver) {
    auto overlay = driver.find("saving_var");
    return overlay && overlay->visible() && overlay->alpha() > 0.5;
  }
  // The saving overlay fades once the take is on disk, which takes the disk's own time.
  void until_saved(e2e::app_driver& driver) {
    for (int step = 0; step < 100 && saving(driver); ++step) driver.wait(0.1);
    EXPECT_FALSE(saving(driver));
  }

  std::vector<float> heard;
};

// The tone of the fixture, as 44,100 Hz mono samples.
std::vector<std::int16_t> tone_samples() {
  auto tone = rt::WavReader::read_file(tone_file);
  return tone ? tone->samples : std::vector<std::int16_t>{};
}

// How many times a second the samples cross zero upwards.
double frequency_of(std::span<const std::int16_t> samples, int rate) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return samples.empty() ? 0 : crossings * double(rate) / double(samples.size());
}

TEST_F(song_playback_road, PlayStartsTheSungTrackOnTheFirstPageAndTheHighlightFollowsTheMarksToTheEnd) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  const auto sung = track(driver, "_s.mp3");
  ASSERT_TRUE(sung->is_ready());
  driver.tap("button_sets.btn_2_var");
  ASSERT_EQ(screen->current_page(), 2);
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);

  listen(driver);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  EXPECT_EQ(screen->current_page(), 0);
  EXPECT_FALSE(edits_allowed(*screen));
  EXPECT_TRUE(screen->find_by_name("play_block_var")->visible());
  driver.wait(0.5);
  EXPECT_TRUE(start_of(left_of(*sung)));
  const auto& first = screen->pages()[0].marks;
  EXPECT_TRUE(highlight(*screen)->visible());
  EXPECT_EQ(highlight(*screen)->y(), first[0].position);
  driver.wait(3);  // 3.5 s: the second line's mark at 3 s
  EXPECT_EQ(highlight(*screen)->y(), first[1].position);
  driver.wait(2.2);  // 5.7 s: the hide mark at 5.5 s
  EXPECT_FALSE(highlight(*screen)->visible());
  driver.wait(0.5);  // 6.2 s: the next page's first mark at 6 s turns the page
  EXPECT_EQ(screen->current_page(), 1);

  // Stop ends it all; Play again starts the track from its beginning on the first page.
  driver.tap("silver_bar_var.btn_play_vocal_var");
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_FALSE(highlight(*screen)->visible());
  EXPECT_TRUE(edits_allowed(*screen));
  EXPECT_FALSE(screen->find_by_name("play_block_var")->visible());
  driver.wait(1);
  listen(driver);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  EXPECT_EQ(screen->current_page(), 0);
  driver.wait(0.5);
  EXPECT_TRUE(start_of(left_of(*sung)));

  // The last mark of the last page: the hide mark holds until the track ends on the last page reached.
  driver.wait(18);
  EXPECT_EQ(screen->current_page(), 2);
  EXPECT_FALSE(highlight(*screen)->visible());
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  driver.wait(2);
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_EQ(screen->current_page(), 2);
  EXPECT_TRUE(edits_allowed(*screen));
  EXPECT_FALSE(screen->find_by_name("play_block_var")->visible());
}

TEST_F(song_playback_road, AChangedWordGivesTheInstrumentalAndAMissingTrackIsReplacedByTheOther) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  const auto instrumental = track(driver, "_m.mp3");
  driver.tap("white_stage_var.0_0_1_0");
  driver.tap("input_box_var.goose");
  listen(driver);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  driver.wait(0.5);
  EXPECT_TRUE(start_of(left_of(*instrumental)));
  driver.tap("silver_bar_var.btn_play_vocal_var");

  // Without the instrumental, the sung track plays; Record needs the instrumental and does nothing.
  std::filesystem::remove(storage / book_folder / "song/l1u1_m.mp3");
  const auto sung = track(driver, "_s.mp3");
  screen = reopen(driver);
  ASSERT_TRUE(screen);
  listen(driver);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  driver.wait(0.5);
  EXPECT_TRUE(start_of(left_of(*sung)));
  driver.tap("silver_bar_var.btn_play_vocal_var");
  driver.tap("silver_bar_var.btn_record_vocal_var");
  EXPECT_EQ(frame_of(*screen, "btn_record_vocal_var"),
            app::statics::SOUND_BUTTONSTATE_RECORD_MEANS_NOTRECORDING);

  // With neither track Play stays as it is and nothing locks.
  std::filesystem::remove(storage / book_folder / "song/l1u1_s.mp3");
  screen = reopen(driver);
  ASSERT_TRUE(screen);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_TRUE(edits_allowed(*screen));
}

// The lyric area's placement marker draws nothing, so the line sung is seen under its highlight, which is
// as high as the line; in Play as in Record, on both forms of the screen.
TEST_F(song_playback_road, TheLineSungIsSeenUnderAHighlightAsHighAsTheLine) {
  for (const std::string& os : {settings.os, std::string("iPhone OS 17")}) {
    SCOPED_TRACE(os);
    auto other = settings;
    other.os = os;
    other.storage = SchoolServerFixture::make_temporary_folder().string();
    other.mic = tone_file.string();
    {
      e2e::app_driver driver(other);
      auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
      ASSERT_TRUE(screen);
      for (const char* button :
           {"silver_bar_var.btn_play_vocal_var", "silver_bar_var.btn_record_vocal_var"}) {
        SCOPED_TRACE(button);
        driver.tap(button);
        driver.wait(2);
        auto shown = highlight(*screen);
        ASSERT_TRUE(shown->visible());
        const auto& page = screen->pages()[0];
        const auto first_line = page.field->char_boundaries(*page.field->line_offset(page.marks[0].line - 1));
        EXPECT_NEAR(shown->height(), first_line.height, 0.01);
        // Left of the centred line, inside the highlight: its yellow over the white stage.
        const auto box = shown->bounds_in(nullptr);
        const auto at = driver.pixel(int(box.x + 8), int(box.y + box.height / 2));
        EXPECT_GT(at.r, 240);
        EXPECT_LT(at.b, 215) << "white: the highlight is hidden";
        driver.tap(button);
        driver.wait(2);  // past the saving of a take
      }
    }
    std::filesystem::remove_all(other.storage);
  }
}

// The Lighthouse Keeper's second page has no marks: after the first page's last mark the highlight waits for
// the third page's first mark (12 s), passes the second page and goes on on the third.
TEST_F(song_playback_road, APageWithoutMarksIsPassedAndTheHighlightGoesOnOnTheNext) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil2", "stories", "book_1_0");
  ASSERT_TRUE(screen);
  ASSERT_GE(screen->pages().size(), 3u);
  ASSERT_TRUE(screen->pages()[1].marks.empty());
  driver.tap("silver_bar_var.btn_play_vocal_var");
  driver.wait(6.2);
  EXPECT_EQ(screen->current_page(), 0);
  EXPECT_FALSE(highlight(*screen)->visible());
  driver.wait(6);
  EXPECT_EQ(screen->current_page(), 2);
  EXPECT_TRUE(highlight(*screen)->visible());
  EXPECT_EQ(highlight(*screen)->y(), screen->pages()[2].marks[0].position);
}

TEST_F(song_playback_road, ATakeOverTheInstrumentalStoresTheMicrophoneAsWaveAndPlayPlaysIt) {
  settings.mic = tone_file.string();
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  const auto instrumental = track(driver, "_m.mp3");
  driver.tap("button_sets.btn_1_var");
  listen(driver);
  const double take_start = driver.loop().now();
  driver.tap("silver_bar_var.btn_record_vocal_var");
  EXPECT_EQ(frame_of(*screen, "btn_record_vocal_var"), app::statics::SOUND_BUTTONSTATE_STOP_MEANS_RECORDING);
  EXPECT_EQ(screen->current_page(), 0);
  EXPECT_FALSE(edits_allowed(*screen));
  EXPECT_TRUE(screen->find_by_name("record_block_var")->visible());
  driver.wait(2);
  EXPECT_TRUE(start_of(left_of(*instrumental)));
  EXPECT_TRUE(highlight(*screen)->visible());
  driver.tap("silver_bar_var.btn_record_vocal_var");
  const double take_end = driver.loop().now();
  EXPECT_EQ(frame_of(*screen, "btn_record_vocal_var"),
            app::statics::SOUND_BUTTONSTATE_RECORD_MEANS_NOTRECORDING);
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_TRUE(edits_allowed(*screen));
  EXPECT_TRUE(saving(driver));
  const auto file = storage / book_folder / "song/l1u1sound_fac_k.mp3";
  EXPECT_FALSE(std::filesystem::exists(file));
  driver.wait(0.7);
  auto stored = rt::WavReader::read_file(file);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->rate, 44100);
  EXPECT_EQ(stored->channel_count, 1);
  EXPECT_FALSE(stored->truncated);
  const auto tone = tone_samples();
  const double expected = (take_end - take_start + 0.6) * 44100;
  EXPECT_NEAR(double(stored->samples.size()), expected, 2048);
  ASSERT_LE(stored->samples.size(), tone.size());
  // The microphone's samples as they came, none of the instrumental in them.
  EXPECT_TRUE(std::equal(stored->samples.begin(), stored->samples.end(), tone.begin()));
  until_saved(driver);
  EXPECT_TRUE(screen->find_by_name("btn_reset_blue_var")->visible());
  EXPECT_FALSE(screen->find_by_name("btn_reset_default_var")->visible());

  // Play prefers the recording, with the highlight.
  driver.wait(1);
  listen(driver);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  driver.wait(0.5);
  std::vector<float> recorded(stored->samples.begin(), stored->samples.begin() + 8192);
  for (auto& sample : recorded) sample /= 32768.0f;
  EXPECT_TRUE(start_of(recorded));
  EXPECT_TRUE(highlight(*screen)->visible());
  // The recording ends before the instrumental would: its end is the end of the track.
  driver.wait(3);
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);

  // A second take, ended by the instrumental's end, replaces the first; Yes deletes it.
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(21);
  EXPECT_EQ(frame_of(*screen, "btn_record_vocal_var"),
            app::statics::SOUND_BUTTONSTATE_RECORD_MEANS_NOTRECORDING);
  driver.wait(0.7);
  auto second = rt::WavReader::read_file(file);
  ASSERT_TRUE(second);
  EXPECT_GT(second->samples.size(), stored->samples.size());
  until_saved(driver);
  driver.tap("silver_bar_var.btn_reset_blue_var");
  driver.tap("prompt_box_var.btn_yes");
  e2e::finish_saves();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(screen->find_by_name("btn_reset_default_var")->visible());
}

TEST_F(song_playback_road, WithoutAMicrophoneRecordShowsTheMicrophoneNoteAndTakesNothing) {
  settings.mic = (storage / "no_such.wav").string();
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  driver.tap("silver_bar_var.btn_record_vocal_var");
  EXPECT_EQ(frame_of(*screen, "btn_record_vocal_var"),
            app::statics::SOUND_BUTTONSTATE_RECORD_MEANS_NOTRECORDING);
  auto note = app::main::instance->error_var;
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->visible());
  EXPECT_EQ(note->error_type_var, app::statics::ERROR_TYPE_MICROPHONE);
  EXPECT_TRUE(edits_allowed(*screen));
}

// Home during a take drops it: nothing is written, the recording there was stays.
TEST_F(song_playback_road, HomeDuringATakeKeepsTheRecordingThereWas) {
  settings.mic = tone_file.string();
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  const auto file = storage / book_folder / "song/l1u1sound_fac_k.mp3";
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(1);
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(0.7);
  const auto first = rt::fs::read_bytes(file);
  ASSERT_TRUE(first);
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(1.5);
  driver.tap("silver_bar_var.btn_home_var");
  driver.wait(2);
  EXPECT_FALSE(driver.find("song_writing_class"));
  EXPECT_EQ(rt::fs::read_bytes(file), first);
}

// A file that is not a whole RIFF WAVE of 16-bit mono at 44,100 Hz is no recording until Yes deletes it.
TEST_F(song_playback_road, ATruncatedOrForeignRecordingFileIsNoRecording) {
  auto tone = rt::fs::read_bytes(tone_file);
  ASSERT_TRUE(tone);
  rt::fs::Bytes truncated(tone->begin(), tone->begin() + 10000);
  rt::fs::Bytes stereo = *tone;
  stereo[22] = 2;  // the format's channel count
  for (const auto& [name, bytes] : {std::pair{"truncated", truncated}, std::pair{"stereo", stereo}}) {
    SCOPED_TRACE(name);
    storage = SchoolServerFixture::make_temporary_folder();
    settings.storage = storage.string();
    e2e::app_driver driver(settings);
    ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
    const auto file = storage / book_folder / "song/l1u1sound_fac_k.mp3";
    ASSERT_TRUE(rt::fs::write_bytes(file, bytes));
    auto screen = open_creative(driver);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->find_by_name("btn_reset_default_var")->visible());
    EXPECT_FALSE(screen->find_by_name("btn_reset_blue_var")->visible());
    const auto sung = track(driver, "_s.mp3");
    listen(driver);
    driver.tap("silver_bar_var.btn_play_vocal_var");
    driver.wait(0.5);
    EXPECT_TRUE(start_of(left_of(*sung)));
    driver.tap("silver_bar_var.btn_reset_default_var");
    driver.tap("prompt_box_var.btn_yes");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(song_playback_road, OnAnotherSystemTheTakeIsAnMpeg4AacFileThatThePlayerPlays) {
  settings.mic = tone_file.string();
  settings.os = "iPhone OS 17";
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(2);
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(0.5);
  const auto file = storage / book_folder / "song/l1u1_k.aac";
  const auto bytes = rt::fs::read_bytes(file);
  ASSERT_TRUE(bytes);
  ASSERT_GT(bytes->size(), 12u);
  EXPECT_EQ(std::memcmp(bytes->data() + 4, "ftyp", 4), 0);
  const auto decoded = rt::AacFile::read(file, 44100);
  ASSERT_TRUE(decoded);
  EXPECT_NEAR(double(decoded->size()), 2 * 44100, 4096);
  EXPECT_NEAR(frequency_of(std::span(*decoded).subspan(4096, 44100), 44100), 1000, 5);
  driver.wait(0.6);  // the overlay's fade
  EXPECT_FALSE(saving(driver));
  EXPECT_TRUE(screen->find_by_name("btn_reset_blue_var")->visible());

  // The highlight reads the player's progress; the player's end is the track's end.
  listen(driver);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  driver.wait(0.2);
  EXPECT_TRUE(highlight(*screen)->visible());
  driver.wait(2.5);
  EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"), app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  const auto loud = std::count_if(heard.begin(), heard.end(), [](float s) { return std::fabs(s) > 0.1f; });
  EXPECT_GT(loud, 44100 / 2);

  driver.tap("silver_bar_var.btn_reset_blue_var");
  driver.tap("prompt_box_var.btn_yes");
  e2e::finish_saves();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(screen->find_by_name("btn_reset_default_var")->visible());
}

// A recorder that takes a take and never reports it, in place of the real one while it lives.
struct silent_recorder final : rt::Extension {
  silent_recorder() = default;
  rt::ExtensionValue call(std::string_view name, const rt::ExtensionArguments&) override {
    return name == "start" ? rt::ExtensionValue(1.0) : rt::ExtensionValue();
  }
  void dispose() override {}
};

struct silent_recorder_in_catalog {
  silent_recorder_in_catalog() {
    rt::ExtensionCatalog::add(
        rt::AacRecorder::extension_id, rt::AacRecorder::context_type,
        [](rt::Loop&, rt::Extension::Reporter) { return std::make_shared<silent_recorder>(); });
  }
  ~silent_recorder_in_catalog() {
    rt::ExtensionCatalog::add(rt::AacRecorder::extension_id, rt::AacRecorder::context_type,
                              &rt::AacRecorder::make);
  }
};

// A recorder that never reports its recording: 10 s after the take's end the save overlay goes and the
// recording there was stays.
TEST_F(song_playback_road, ARecorderThatNeverCompletesGivesUpAfterTenSecondsAndKeepsTheOldTake) {
  settings.os = "iPhone OS 17";
  silent_recorder_in_catalog silent;
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
  const auto file = storage / book_folder / "song/l1u1_k.aac";
  ASSERT_TRUE(rt::AacFile::write(file, tone_samples(), 44100));
  const auto old = rt::fs::read_bytes(file);
  auto screen = open_creative(driver);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->find_by_name("btn_reset_blue_var")->visible());
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(1);
  driver.tap("silver_bar_var.btn_record_vocal_var");
  driver.wait(9.5);
  EXPECT_TRUE(saving(driver));
  driver.wait(1.2);  // the limit, then the overlay's fade
  EXPECT_FALSE(saving(driver));
  EXPECT_EQ(rt::fs::read_bytes(file), old);
  EXPECT_TRUE(screen->find_by_name("btn_reset_blue_var")->visible());
}

// The recording's name follows the held book's level and unit as they stand; a level or unit that is no
// number makes no path: no tracks and no recording.
TEST_F(song_playback_road, TheRecordingIsNamedByLevelAndUnitAndAreNotNumbersMakesNoTracks) {
  settings.mic = tone_file.string();
  struct named_case {
    std::string level, unit, recording;
  };
  for (const auto& [level, unit, recording] :
       {named_case{"0", "3", "song/l0u3sound_fac_k.mp3"}, named_case{"x", "1", ""}}) {
    SCOPED_TRACE(level);
    storage = SchoolServerFixture::make_temporary_folder();
    settings.storage = storage.string();
    e2e::app_driver driver(settings);
    ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
    const auto folder = storage / book_folder;
    // The tracks lie where a name made of the level and unit as they stand would find them.
    for (const char* ending : {"_m.mp3", "_s.mp3"}) {
      std::filesystem::copy_file(folder / ("song/l1u1" + std::string(ending)),
                                 folder / ("song/l" + level + "u" + unit + ending));
    }
    auto& book = *app::main::instance->container_var->held_bk_var;
    book.set(app::statics::BOOKS_LEVEL_STATICS, level);
    book.set(app::statics::BOOKS_UNIT_STATICS, unit);
    auto screen = open_creative(driver);
    ASSERT_TRUE(screen);
    driver.tap("silver_bar_var.btn_record_vocal_var");
    driver.wait(1);
    driver.tap("silver_bar_var.btn_record_vocal_var");
    driver.wait(0.7);
    if (recording.empty()) {
      EXPECT_EQ(frame_of(*screen, "btn_play_vocal_var"),
                app::statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
      EXPECT_FALSE(std::filesystem::exists(folder / "song/l1u1sound_fac_k.mp3"));
      EXPECT_FALSE(std::filesystem::exists(folder / ("song/l" + level + "u" + unit + "sound_fac_k.mp3")));
      const auto instrumental = left_of(*track(driver, "_m.mp3")), sung = left_of(*track(driver, "_s.mp3"));
      listen(driver);
      driver.tap("silver_bar_var.btn_play_vocal_var");
      driver.wait(0.5);
      EXPECT_FALSE(start_of(instrumental));
      EXPECT_FALSE(start_of(sung));
    } else {
      EXPECT_TRUE(rt::WavReader::read_file(folder / recording));
    }
  }
}

// Without the player extension the screen has no recording, though its file is there: the reset button shows
// blue only for changed lyrics.
TEST_F(song_playback_road, WithoutThePlayerExtensionARecordingFileIsNoRecording) {
  settings.os = "iPhone OS 17";
  extension_left_out<rt::AacPlayer> left_out;
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
  const auto file = storage / book_folder / "song/l1u1_k.aac";
  ASSERT_TRUE(rt::AacFile::write(file, tone_samples(), 44100));
  auto screen = open_creative(driver);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->find_by_name("btn_reset_default_var")->visible());
  EXPECT_FALSE(screen->find_by_name("btn_reset_blue_var")->visible());
  driver.tap("white_stage_var.0_0_1_0");
  driver.tap("input_box_var.goose");
  EXPECT_TRUE(screen->find_by_name("btn_reset_blue_var")->visible());
  EXPECT_TRUE(std::filesystem::exists(file));
}

// A mark whose time is no number makes no entry (nor does the hide mark behind it), and a next mark at 0 ms
// is passed at once: the highlight moves on instead of freezing.
TEST_F(song_playback_road, AMarkThatIsNoTimeMakesNoEntryAndANextMarkAtZeroIsPassedAtOnce) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_song_menu(driver, "pupil1", "reading", "book_0_5"));
  auto song = app::held_book_pack_function()->document(app::preview_box_v2_class::SONGWRITINGXML);
  auto markers = song->document_element().child("markers");
  for (auto m : markers.children("m")) {
    const std::string page = m.attribute("page").value(), line = m.attribute("line").value();
    if (page == "1" && line == "2") m.text().set("soon");
    if (page == "2" && line == "1") m.text().set("0");
  }
  auto screen = open_creative(driver);
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->pages()[0].marks.size(), 1u);
  EXPECT_EQ(screen->pages()[1].marks[0].time, 0);
  driver.tap("silver_bar_var.btn_play_vocal_var");
  driver.wait(0.5);
  EXPECT_EQ(screen->current_page(), 1);
  EXPECT_TRUE(highlight(*screen)->visible());
  EXPECT_EQ(highlight(*screen)->y(), screen->pages()[1].marks[0].position);
}

// Without the recorder extension Record shows the microphone note and starts no take.
TEST_F(song_playback_road, WithoutTheRecorderExtensionRecordShowsTheMicrophoneNote) {
  settings.os = "iPhone OS 17";
  extension_left_out<rt::AacRecorder> left_out;
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  driver.tap("silver_bar_var.btn_record_vocal_var");
  EXPECT_EQ(frame_of(*screen, "btn_record_vocal_var"),
            app::statics::SOUND_BUTTONSTATE_RECORD_MEANS_NOTRECORDING);
  ASSERT_TRUE(app::main::instance->error_var);
  EXPECT_TRUE(app::main::instance->error_var->visible());
  EXPECT_EQ(app::main::instance->error_var->error_type_var, app::statics::ERROR_TYPE_MICROPHONE);
}

}  // namespace
