/*
 * Checks that a microphone hands its listener samples at the pace of the loop's clock. Most tests
 * replace the device with a WAV file or with silence and advance a manual clock, so the count
 * heard is exactly seconds times the asked rate and can be compared with the file. The last test
 * opens a real capture path through SDL on the real clock, where only arrival and a minimum count
 * can be expected.
 */
#include "runtime/media/microphone.h"

#include <gtest/gtest.h>

#include "runtime/media/wav_reader.h"
#include "tests/runtime/media/media_files.h"

namespace {

using media_test::MediaFiles;
using media_test::ScopedEnvironment;

class WavMicrophoneTest : public ::testing::Test {
 protected:
  // The chosen source is static and shared by all microphones, so without this the next test would
  // inherit a file whose folder is deleted with the fixture.
  void TearDown() override { rt::Microphone::use_wav_file({}); }

  bool start(rt::Microphone& microphone) {
    return microphone.start([this](std::span<const std::int16_t> samples) {
      // Appended across calls, so tests compare the whole stream however it was cut into chunks.
      heard.insert(heard.end(), samples.begin(), samples.end());
      ++chunks;
    });
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  MediaFiles files;
  std::vector<std::int16_t> heard;
  int chunks = 0;
};

TEST_F(WavMicrophoneTest, DeliversTheFilesSamplesInStepWithTheClockThenSilence) {
  auto file = files.tone_wav("take.wav", 2, 44100);
  auto samples = rt::WavReader::read_file(file)->samples;
  ASSERT_EQ(samples.size(), 88200u);
  rt::Microphone::use_wav_file(file);
  rt::Microphone microphone(loop, 44100);
  ASSERT_TRUE(start(microphone));
  EXPECT_TRUE(microphone.is_open());
  loop.advance(1);
  EXPECT_EQ(heard.size(), 44100u);
  loop.advance(1);
  EXPECT_EQ(heard, samples);
  EXPECT_GT(chunks, 10);  // in chunks, not all at once
  loop.advance(0.5);
  // Past the end of the file delivery goes on: the extra 0.5 s adds 22050 zeros instead of ending
  // the stream.
  ASSERT_EQ(heard.size(), 88200u + 22050u);
  EXPECT_TRUE(std::all_of(heard.begin() + 88200, heard.end(), [](std::int16_t s) { return s == 0; }));
}

TEST_F(WavMicrophoneTest, ConvertsTheFilesRateOnlyWhenItDiffers) {
  struct Case {
    int file_rate;
    int asked_rate;
  } cases[] = {{16000, 44100}, {44100, 16000}, {22050, 22050}};
  // The length follows the asked rate, not the file's: 2 s of a 16000 Hz file asked for at 44100
  // gives 88200 samples. Only with equal rates must the samples match the file exactly, as
  // conversion changes their values.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.file_rate) + " -> " + std::to_string(c.asked_rate));
    auto file = files.tone_wav("take.wav", 2, c.file_rate);
    rt::Microphone::use_wav_file(file);
    rt::Microphone microphone(loop, c.asked_rate);
    heard.clear();
    ASSERT_TRUE(start(microphone));
    loop.advance(2);
    microphone.stop();
    EXPECT_EQ(heard.size(), 2u * c.asked_rate);
    if (c.file_rate == c.asked_rate) {
      EXPECT_EQ(heard, rt::WavReader::read_file(file)->samples);
    }
  }
}

TEST_F(WavMicrophoneTest, EachStartPlaysTheFileFromItsStartAndStopEndsDelivery) {
  auto file = files.tone_wav("take.wav", 1, 16000);
  rt::Microphone::use_wav_file(file);
  rt::Microphone microphone(loop, 16000);
  ASSERT_TRUE(start(microphone));
  loop.advance(0.5);
  microphone.stop();
  EXPECT_FALSE(microphone.is_open());
  // Nothing arrives after stop(), so the count stays at the 8000 samples of the first half second.
  loop.advance(0.5);
  EXPECT_EQ(heard.size(), 8000u);
  auto first = heard;
  heard.clear();
  ASSERT_TRUE(start(microphone));
  loop.advance(0.5);
  EXPECT_EQ(heard, first);
}

TEST_F(WavMicrophoneTest, AQuietRoomGivesSilenceInStepWithTheClockUntilAFileIsNamedAgain) {
  rt::Microphone::use_silence();
  rt::Microphone microphone(loop, 16000);
  ASSERT_TRUE(start(microphone));
  loop.advance(0.5);
  EXPECT_EQ(heard.size(), 8000u);
  EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](std::int16_t s) { return s == 0; }));
  auto file = files.tone_wav("take.wav", 1, 16000);
  rt::Microphone::use_wav_file(file);
  heard.clear();
  // The same microphone, started again with no stop between, takes up the newly named file from
  // its beginning.
  ASSERT_TRUE(start(microphone));
  loop.advance(1);
  EXPECT_EQ(heard, rt::WavReader::read_file(file)->samples);
}

TEST_F(WavMicrophoneTest, UnreadableFileFailsToOpen) {
  auto not_wav = files.folder() / "notes.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // microphone reads it.
  std::ofstream(not_wav) << "not a wave file";
  for (const auto& file : {files.folder() / "missing.wav", not_wav}) {
    rt::Microphone::use_wav_file(file);
    rt::Microphone microphone(loop, 16000);
    EXPECT_FALSE(start(microphone));
    EXPECT_FALSE(microphone.is_open());
  }
}

struct CaptureCase {
  const char* driver;
  bool opens;
};

void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.driver; }

class CaptureDeviceTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureDeviceTest, DeviceCaptureDeliversOrFailsToOpen) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", GetParam().driver);
  // Unlike the file tests this needs real time, because SDL delivers on its own schedule.
  rt::Loop loop{std::make_unique<rt::RealClock>()};
  rt::Microphone microphone(loop, 16000);
  std::size_t heard = 0;
  bool opened = microphone.start([&](std::span<const std::int16_t> samples) { heard += samples.size(); });
  EXPECT_EQ(opened, GetParam().opens);
  EXPECT_EQ(microphone.is_open(), GetParam().opens);
  if (opened) {
    // 1600 samples are 0.1 s at 16000 Hz; the 10 s limit keeps a silent driver from hanging the
    // test.
    EXPECT_TRUE(loop.pump_until([&] { return heard >= 1600; }, 10));
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, CaptureDeviceTest,
                         ::testing::Values(CaptureCase{"dummy", true}, CaptureCase{"no_such_driver", false}),
                         [](const auto& info) { return std::string(info.param.opens ? "Dummy" : "NoDevice"); });

}  // namespace
