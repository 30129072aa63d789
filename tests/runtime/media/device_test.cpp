// Playback on the wall clock: through SDL's dummy driver, and with no audio driver at all; on a machine
// without a sound card, quietly.

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/loop/loop.h"
#include "runtime/media/channel.h"
#include "runtime/media/microphone.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound.h"
#include "tests/runtime/media/media_files.h"

namespace {

using media_test::ScopedEnvironment;

// 4410 mono samples of two bytes each, at 44100 a second, last 0.1 s.
std::shared_ptr<rt::Sound> tenth_of_a_second() {
  return rt::Sound::from_pcm16(std::vector<std::uint8_t>(2 * 4410, 0x10), 1, 44100);
}

struct DeviceCase {
  const char* driver;
  bool has_device;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DeviceCase; failures then show the driver's name.
void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.driver; }

class DeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceTest, PlaybackKeepsItsTimingWithOrWithoutASoundCard) {
  // Set before the mixer is made, which is when the driver matters, and declared first so that the
  // old value returns only after the loop and its mixer are gone.
  ScopedEnvironment driver("SDL_AUDIODRIVER", GetParam().driver);
  rt::Loop loop{std::make_unique<rt::RealClock>()};
  auto& mixer = loop.service<rt::Mixer>();
  EXPECT_EQ(mixer.has_device(), GetParam().has_device);
  double started = loop.now();
  auto channel = mixer.play(tenth_of_a_second());
  // Negative stands for not yet completed, as no time on the loop is below zero.
  double completed_at = -1;
  channel->on_complete([&] { completed_at = loop.now(); });
  ASSERT_TRUE(loop.pump_until([&] { return completed_at >= 0; }, 10));
  // Completion may come up to 5 ms early; how late it may come is bounded only by the 10 s wait,
  // since a busy machine can delay it.
  EXPECT_GE(completed_at - started, 0.1 - 0.005);
  EXPECT_NEAR(channel->position(), 0.1, 1e-9);
}

TEST_P(DeviceTest, StoppedChannelNeverCompletes) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", GetParam().driver);
  rt::Loop loop{std::make_unique<rt::RealClock>()};
  auto& mixer = loop.service<rt::Mixer>();
  auto channel = mixer.play(tenth_of_a_second());
  bool completed = false;
  channel->on_complete([&] { completed = true; });
  channel->stop();
  // One repeat makes this last 0.2 s, twice the stopped one, so by its end the first would have
  // completed had it still been playing.
  auto later = mixer.play(tenth_of_a_second(), 0, 1);
  bool later_done = false;
  later->on_complete([&] { later_done = true; });
  ASSERT_TRUE(loop.pump_until([&] { return later_done; }, 10));
  EXPECT_FALSE(completed);
}

INSTANTIATE_TEST_SUITE_P(Drivers, DeviceTest,
                         ::testing::Values(DeviceCase{"dummy", true}, DeviceCase{"no_such_driver", false}),
                         [](const auto& info) { return std::string(info.param.has_device ? "Dummy" : "NoDevice"); });

// With no driver named, SDL would take ALSA, whose every failed open prints screens of configuration errors.
TEST(NoSoundCard, PlaybackAndCaptureStartSilentlyAndSayNothing) {
  if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound devices";
  ScopedEnvironment driver("SDL_AUDIODRIVER", nullptr);
  ::testing::internal::CaptureStderr();
  {
    // The inner block ends the microphone and the loop before the captured text is read, so
    // anything printed while they shut down counts too.
    rt::Loop loop{std::make_unique<rt::RealClock>()};
    loop.service<rt::Mixer>();
    rt::Microphone microphone(loop, 16000);
    microphone.start([](std::span<const std::int16_t>) {});
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
