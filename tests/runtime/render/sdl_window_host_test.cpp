/*
 * Drives a real SDL window host by pushing events into SDL's queue and advancing a manual clock
 * one frame at a time. Nothing pushed takes effect until a frame runs, so each test queues its
 * input or changes the stage, runs a frame and then looks at the result.
 */
#include "runtime/render/sdl_window_host.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/display/pointer_event.h"
#include "runtime/display/shape.h"

namespace {

// The host is declared last and so destroyed first, while the stage and loop it was opened on
// still exist.
struct WindowHost : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 320, 200);
  std::unique_ptr<rt::SdlWindowHost> host;

  void SetUp() override {
    // The same driver with or without a display, so that window sizes and events are immediate.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto opened = rt::SdlWindowHost::open(*stage, "test");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // host.
    if (auto* failure = std::get_if<std::string>(&opened)) FAIL() << *failure;
    host = std::move(std::get<std::unique_ptr<rt::SdlWindowHost>>(opened));
  }

  // Moves the manual clock by exactly one frame interval, with no real waiting.
  void one_frame() { loop.advance(loop.frame_interval()); }

  void push_button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    // Addresses the event to this host's window, as SDL does for real input.
    event.button.windowID = SDL_GetWindowID(host->window());
    event.button.x = x;
    event.button.y = y;
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&event);
  }
};

TEST_F(WindowHost, WindowEventsReachTheStage) {
  std::vector<rt::Point> downs;
  stage->add_listener(rt::event_type::pointer_down,
                      [&](rt::Event& event) { downs.push_back(event.as<rt::PointerEvent>()->stage_point()); });
  push_button(SDL_MOUSEBUTTONDOWN, 30, 40);
  push_button(SDL_MOUSEBUTTONUP, 30, 40);
  one_frame();
  EXPECT_EQ(downs, (std::vector<rt::Point>{{30, 40}}));

  struct Typist : rt::DisplayObject {
    std::string typed;
    bool accepts_focus() const override { return true; }
    void on_text_input(std::string_view text) override { typed += text; }
  };
  auto typist = stage->add_child(std::make_shared<Typist>());
  // Text goes to the focused object, so without this the typist would receive nothing.
  stage->set_focus(typist);
  std::vector<rt::Key> keys;
  stage->add_listener(rt::event_type::key_down, [&](rt::Event& event) { keys.push_back(event.as<rt::KeyEvent>()->key()); });
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text is three bytes of UTF-8, since the accented letter takes two, so it also shows that a
  // multi-byte character arrives whole.
  SDL_strlcpy(text.text.text, "é!", sizeof text.text.text);
  SDL_PushEvent(&text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&key);
  one_frame();
  EXPECT_EQ(typist->typed, "é!");
  EXPECT_EQ(keys, (std::vector<rt::Key>{rt::Key::backspace})) << "bubbled from the focused object";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The request is only queued here; the loop learns of it during the next frame.
  EXPECT_FALSE(loop.quitting());
  one_frame();
  EXPECT_TRUE(loop.quitting()) << "closing the window quits the loop";
}

TEST_F(WindowHost, ResizedWindowKeepsTheStageSizeBetweenBars) {
  SDL_SetWindowSize(host->window(), 640, 200);
  int width = 0, height = 0;
  SDL_GetWindowSize(host->window(), &width, &height);
  if (width != 640) GTEST_SKIP() << "this video driver does not resize windows";
  EXPECT_EQ(host->to_stage(5, 100), std::nullopt) << "on the bar";
  // The window's height allows a scale of 1 only, so the 320 wide stage is centred in 640 with
  // bars of (640 - 320) / 2 = 160. Window x 170 is therefore stage x 10, and x 5 is on the left
  // bar.
  auto inside = host->to_stage(160 + 10, 20);
  ASSERT_TRUE(inside);
  EXPECT_EQ(*inside, (rt::Point{10, 20}));
  one_frame();
  EXPECT_EQ(host->picture().width(), 320);
}

TEST_F(WindowHost, FramesArePresentedOnlyWhenSomethingChanged) {
  one_frame();
  long first = host->presented_frames();
  EXPECT_GE(first, 1);
  one_frame();
  EXPECT_EQ(host->presented_frames(), first);
  auto square = stage->add_child(std::make_shared<rt::Shape>());
  square->begin_fill(0xff0000);
  square->draw_rect(0, 0, 10, 10);
  one_frame();
  // Adding the square, filling it and drawing its outline are several changes, but together they
  // cost one presented frame.
  EXPECT_EQ(host->presented_frames(), first + 1);
  EXPECT_EQ(host->picture().pixel(5, 5), (rt::PixelColor{255, 0, 0, 255}));
}

}  // namespace
