/*
 * Runs AAC recording and playback end to end on generated tones, with a WAV file standing in for
 * the microphone. Files are written to a temporary folder that each test gets afresh and that is
 * deleted afterwards. The recorder and player are reached by name through ExtensionContext, and
 * their status events arrive while the manual loop is advanced, so a test has to advance time
 * before it looks at the reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "runtime/ext/aac/aac_file.h"
#include "runtime/ext/aac/aac_player.h"
#include "runtime/ext/aac/aac_recorder.h"
#include "runtime/ext/extension_context.h"
#include "runtime/fs/storage.h"
#include "runtime/loop/clock.h"
#include "runtime/media/microphone.h"
#include "runtime/media/wav_writer.h"

namespace {

constexpr int rate = 44100;

// The peak of 12000 stays well inside the 16-bit range, so no sample overflows.
std::vector<std::int16_t> tone(double seconds, double frequency) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * frequency * double(i) / rate));
  return samples;
}

// Counts upward zero crossings, one per period, and scales them to a second. Over 22050 samples,
// half a second, 440 Hz gives about 220 crossings, and one crossing more or less shifts the answer
// by 2 Hz. The range from + count must lie within the samples.
double frequency_of(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < from + count; ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return crossings * double(rate) / double(count);
}

class AacExtensions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "aac_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    folder = mkdtemp(pattern.data());
  }
  void TearDown() override {
    // The microphone file is set by a static call and not on the fixture, so it is reset here to
    // keep it from reaching the next test.
    rt::Microphone::use_wav_file({});
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::vector<rt::StatusEvent> reports;
};

TEST_F(AacExtensions, AFileWrittenIsMpeg4AacThatReadsBackAsTheTone) {
  const auto file = folder / "take.aac";
  ASSERT_TRUE(rt::AacFile::write(file, tone(1, 440), rate));
  const auto bytes = rt::fs::read_bytes(file);
  ASSERT_TRUE(bytes && bytes->size() > 12);
  // An MPEG-4 file begins with a box: four bytes of size, then its type.
  EXPECT_EQ(std::memcmp(bytes->data() + 4, "ftyp", 4), 0);
  const auto decoded = rt::AacFile::read(file, rate);
  ASSERT_TRUE(decoded);
  // AAC works in frames of 1024 samples, so the length may be off by up to two frames.
  EXPECT_NEAR(double(decoded->size()), rate, 2048);
  EXPECT_NEAR(frequency_of(*decoded, 4096, 22050), 440, 5);
  // Other bytes, and a file cut short, are no AAC recording.
  ASSERT_TRUE(rt::fs::write_bytes(file, rt::fs::Bytes(bytes->begin(), bytes->begin() + 40)));
  EXPECT_FALSE(rt::AacFile::read(file, rate));
  EXPECT_FALSE(rt::AacFile::read(folder / "missing.aac", rate));
}

TEST_F(AacExtensions, TheRecorderWritesTheMicrophoneWholeAndThePlayerPlaysItToItsEnd) {
  const auto microphone = folder / "microphone.wav";
  // The tone lasts two seconds, longer than the take recorded from it.
  ASSERT_TRUE(rt::fs::write_bytes(microphone, *rt::WavWriter::encode(tone(2, 1000), rate)));
  rt::Microphone::use_wav_file(microphone);
  auto recorder = rt::ExtensionContext::create(rt::AacRecorder::extension_id, rt::AacRecorder::context_type);
  ASSERT_TRUE(recorder);
  recorder->on_status([this](const rt::StatusEvent& event) { reports.push_back(event); });
  const auto file = folder / "song" / "l1u1_k.aac";
  std::filesystem::create_directories(file.parent_path());
  EXPECT_EQ(recorder->call("start", {file.string(), std::string("aac")}), rt::ExtensionValue(1.0));
  loop.advance(1);
  // While recording runs, nothing may show under the final name; the file appears there after
  // stop.
  EXPECT_FALSE(std::filesystem::exists(file));
  recorder->call("stop");
  // Completion is reported from the loop, not from within the stop call.
  loop.advance(0.1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, rt::AacRecorder::complete_code);
  EXPECT_EQ(reports[0].level, file.string());
  // Only the file is left in its folder: the temporary it was written under is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

  reports.clear();
  auto player = rt::ExtensionContext::create(rt::AacPlayer::extension_id, rt::AacPlayer::context_type);
  player->on_status([this](const rt::StatusEvent& event) { reports.push_back(event); });
  player->call("load", {file.string()});
  loop.advance(0.1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, rt::AacPlayer::prepared_code);
  player->call("play");
  loop.advance(0.5);
  // Progress is in milliseconds, so half a second of play reads about 500.
  EXPECT_NEAR(std::get<double>(player->call("progress")), 500, 20);
  // This brings playback to 1.5 seconds, past the end of the roughly one-second take.
  loop.advance(1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].code, rt::AacPlayer::finished_code);
}

TEST_F(AacExtensions, WithoutAMicrophoneNoTakeStartsAndAFileThatIsNoAacIsAnError) {
  rt::Microphone::use_wav_file(folder / "missing.wav");
  auto recorder = rt::ExtensionContext::create(rt::AacRecorder::extension_id, rt::AacRecorder::context_type);
  // A refused start shows in the return value: 0 here, where a running take gives 1.
  EXPECT_EQ(recorder->call("start", {(folder / "take.aac").string(), std::string("aac")}),
            rt::ExtensionValue(0.0));
  auto player = rt::ExtensionContext::create(rt::AacPlayer::extension_id, rt::AacPlayer::context_type);
  player->on_status([this](const rt::StatusEvent& event) { reports.push_back(event); });
  ASSERT_TRUE(rt::fs::write_bytes(folder / "take.aac", rt::fs::Bytes(100, 7)));
  // The load call itself shows no failure; the error arrives as a status report once the loop
  // advances.
  player->call("load", {(folder / "take.aac").string()});
  loop.advance(0.1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, rt::AacPlayer::error_code);
}

}  // namespace
