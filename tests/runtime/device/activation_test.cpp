/*
 * Checks how the app's active state changes, who is told of it and what it does to sound. The
 * state is set directly on the device or, in the window tests, by SDL events pushed onto the queue
 * and taken up when the loop advances a frame. Its effects are read from the listeners' record,
 * the mixer's pause and a channel's position. Time moves on a manual clock, so positions and
 * completion times can be worked out beforehand.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/device/device.h"
#include "runtime/display/stage.h"
#include "runtime/media/channel.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound.h"
#include "runtime/render/sdl_window_host.h"

namespace {

// The device is a service of the loop, so loop has to be declared, and thus built, before the
// reference to it.
struct Activation : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  rt::Device& device = loop.service<rt::Device>();
  std::vector<std::string> heard;

  // Records each call as the name with "+" for active or "-" for inactive, so one list shows both
  // who was told and in what order. The id is needed to remove the listener again.
  rt::Device::ListenerId listen(const std::string& name) {
    return device.add_activation_listener([this, name](bool active) { heard.push_back(name + (active ? "+" : "-")); });
  }
};

TEST_F(Activation, ListenersHearEachChangeInTheOrderTheyWereAdded) {
  EXPECT_TRUE(device.active());
  listen("a");
  auto b = listen("b");
  device.set_active(true);  // no change
  device.set_active(false);
  device.set_active(false);
  device.remove_activation_listener(b);
  device.set_active(true);
  EXPECT_FALSE(device.suspended());
  EXPECT_EQ(heard, (std::vector<std::string>{"a-", "b-", "a+"}));
}

// A removal counts at once: second is dropped before its turn and is not told. An addition waits:
// late joins during the first change and hears the next one, after third.
TEST_F(Activation, AListenerMayRemoveItselfOrOthersAndAddMoreWhileBeingTold) {
  // Both ids exist before the first listener is made because it captures them by reference; second
  // gets its value later, but before set_active runs the listener.
  rt::Device::ListenerId first = 0, second = 0;
  first = device.add_activation_listener([&](bool) {
    heard.push_back("first");
    device.remove_activation_listener(first);
    device.remove_activation_listener(second);
    listen("late");
  });
  second = listen("second");
  listen("third");
  device.set_active(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third-"}));
  heard.clear();
  device.set_active(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"third+", "late+"}));
}

// A listener that changes the state again has every listener told the newer state, never the older after it.
TEST_F(Activation, AChangeMadeWhileTellingIsToldLast) {
  // The nested set_active tells b "+" before the outer round has reached it. The outer round must
  // then end without giving b its older "-", so b hears one call in all. Called again with true,
  // this listener does nothing, which ends the nesting.
  device.add_activation_listener([&](bool active) {
    if (!active) device.set_active(true);
  });
  listen("b");
  device.set_active(false);
  EXPECT_TRUE(device.active());
  EXPECT_EQ(heard, (std::vector<std::string>{"b+"}));
}

// One second of silence at 44,100 Hz, mono.
std::shared_ptr<rt::Sound> one_second() {
  // A 16-bit sample takes two bytes, so 44,100 mono samples need 88,200.
  std::vector<std::uint8_t> bytes(2 * 44100, 0);
  return rt::Sound::from_pcm16(bytes, 1, 44100);
}

// Held sound loses no time: 0.25 s are played, 2 s pass while inactive, and the remaining 0.75 s
// end at 3.0 s on the clock. In the background case the sound plays on while the app is away and
// completes at 1.0 s.
TEST_F(Activation, AnInactiveAppHoldsItsSoundStillUnlessItRunsInTheBackground) {
  struct Case {
    bool background;
    double position_while_away;
    double completes_at;
  };
  for (const Case& c : {Case{false, 0.25, 3.0}, Case{true, 1.0, 1.0}}) {
    // A loop for each case starts its clock afresh, so completes_at can be an absolute time.
    rt::Loop own_loop{std::make_unique<rt::ManualClock>()};
    auto& own_device = own_loop.service<rt::Device>();
    own_device.set_run_in_background(c.background);
    auto& mixer = own_loop.service<rt::Mixer>();
    // No real completion time is negative, so a callback that does not come fails the check below.
    double completed_at = -1;
    auto channel = mixer.play(one_second());
    channel->on_complete([&] { completed_at = own_loop.now(); });
    own_loop.advance(0.25);
    own_device.set_active(false);
    EXPECT_EQ(mixer.output_paused(), !c.background);
    own_loop.advance(2);
    EXPECT_NEAR(channel->position(), c.position_while_away, 1e-3) << c.background;
    own_device.set_active(true);
    EXPECT_FALSE(mixer.output_paused());
    own_loop.advance(1);
    EXPECT_NEAR(completed_at, c.completes_at, 1e-3) << c.background;
  }
}

// Running in the background turned on while the app is away lets its held sound go on at once.
TEST_F(Activation, RunningInTheBackgroundTurnedOnWhileInactiveReleasesTheHeldSound) {
  auto& mixer = loop.service<rt::Mixer>();
  auto channel = mixer.play(one_second());
  device.set_active(false);
  loop.advance(0.25);
  device.set_run_in_background(true);
  loop.advance(0.5);
  EXPECT_FALSE(mixer.output_paused());
  // Of the 0.75 s that passed, the first 0.25 s were held, which leaves 0.5 s played.
  EXPECT_NEAR(channel->position(), 0.5, 0.02);
}

struct WindowActivation : Activation {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 64, 48);
  std::unique_ptr<rt::SdlWindowHost> host;

  // The driver hint has to be set before the window opens, since SDL chooses its driver when video
  // starts. The return type is void because FAIL() requires it.
  void open_window() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto opened = rt::SdlWindowHost::open(*stage, "test");
    if (auto* failure = std::get_if<std::string>(&opened)) FAIL() << *failure;
    host = std::move(std::get<std::unique_ptr<rt::SdlWindowHost>>(opened));
    one_frame();  // whatever the driver says of the new window
  }
  void one_frame() { loop.advance(loop.frame_interval()); }
  // Only queues the event; the device's state follows once one_frame has let the loop run. The id
  // ties the event to the host's window.
  void push_window_event(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.windowID = SDL_GetWindowID(host->window());
    SDL_PushEvent(&event);
  }
};

TEST_F(WindowActivation, FocusAndMinimisingMakeTheAppInactiveAndActive) {
  open_window();
  // Fixes the starting state, whatever opening the window reported.
  device.set_active(true);
  struct Case {
    SDL_WindowEventID event;
    bool active;
  };
  // Each event acts on the state the one before it left. The last pair shows that being exposed
  // does not make a minimised app active again.
  for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, false}, Case{SDL_WINDOWEVENT_FOCUS_GAINED, true},
                        Case{SDL_WINDOWEVENT_MINIMIZED, false}, Case{SDL_WINDOWEVENT_RESTORED, true},
                        Case{SDL_WINDOWEVENT_MINIMIZED, false}, Case{SDL_WINDOWEVENT_EXPOSED, false}}) {
    push_window_event(c.event);
    one_frame();
    EXPECT_EQ(device.active(), c.active) << int(c.event);
  }
}

// Starting video turns the screen saver off by itself; the device's choice holds either way.
TEST_F(WindowActivation, KeepAwakeIsAppliedWhenTheWindowOpens) {
  for (bool awake : {false, true}) {
    device.set_keep_awake(awake);
    open_window();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), awake ? SDL_FALSE : SDL_TRUE) << awake;
    host.reset();
  }
}

}  // namespace
