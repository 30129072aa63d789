#pragma once
// Shows a stage in an SDL2 window of the stage's size. Every loop frame it takes the window's events
// (pointer down, move and up, typed text and keys go to the stage; closing the window quits the loop; focus
// lost or minimised makes the app inactive on the loop's Device, focus gained or restored active) and,
// when the tree changed or the window needs it, draws the stage and presents it. A resized window keeps the
// stage's size and shows it scaled to fit, centred between black bars. With no display SDL uses its
// offscreen driver.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/render/renderer.h"

namespace rt {

class SdlWindowHost {
 public:
  // Either the host or the reason no window could be opened.
  using Opened = std::variant<std::unique_ptr<SdlWindowHost>, std::string>;
  static Opened open(Stage& stage, const std::string& title, std::uint32_t background_rgb = 0xffffff);

  ~SdlWindowHost();
  SdlWindowHost(const SdlWindowHost&) = delete;
  SdlWindowHost& operator=(const SdlWindowHost&) = delete;

  SDL_Window* window() const { return window_; }
  // The last picture drawn.
  const Renderer& picture() const { return renderer_; }
  std::optional<std::string> snapshot(const std::filesystem::path& file, std::optional<Rect> region = std::nullopt);
  // Where a window point falls on the stage; nothing on the bars around the picture.
  std::optional<Point> to_stage(int window_x, int window_y) const;
  // How many frames were presented (a frame is presented only when something changed).
  long presented_frames() const { return presented_; }

  // One frame's work: the pending window events, then the picture. The loop calls it every frame.
  void run_frame();

 private:
  SdlWindowHost(Stage& stage, std::uint32_t background_rgb);
  std::optional<std::string> create(const std::string& title);
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& window);
  void handle_key(const SDL_KeyboardEvent& key);
  bool fit_texture();
  void draw_if_changed();
  void present();
  SDL_Rect letterbox() const;

  Stage& stage_;
  Renderer renderer_;
  Loop::Id frame_listener_ = 0;
  bool video_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool texture_stale_ = false;
  bool needs_present_ = true;
  long presented_ = 0;
};

}  // namespace rt
