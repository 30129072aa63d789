/*
 * Shows a stage in an SDL window and passes the window's input back to it. Once opened, the host
 * runs from the stage's frame loop: each frame it handles the waiting events, then draws and
 * presents if needed. Two flags keep the work small: one says the picture has pixels the texture
 * lacks, the other that the window must be shown again even with the same pixels. Drawing and
 * pointer input share one letterbox calculation, so a click lands on what is seen there.
 */
#include "runtime/render/sdl_window_host.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "runtime/device/device.h"

namespace rt {

namespace {

// Keys without a name here become Key::other; handle_key still passes on their character code.
Key key_of(SDL_Keycode code) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::enter;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_DELETE: return Key::delete_forward;
    case SDLK_TAB: return Key::tab;
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_AC_BACK: return Key::back;
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_HOME: return Key::home;
    case SDLK_END: return Key::end;
    default: return Key::other;
  }
}

}  // namespace

SdlWindowHost::Opened SdlWindowHost::open(Stage& stage, const std::string& title, std::uint32_t background_rgb) {
  std::unique_ptr<SdlWindowHost> host(new SdlWindowHost(stage, background_rgb));
  // On failure the host is destroyed on return, and its destructor undoes only the steps that
  // create() had reached.
  if (auto failure = host->create(title)) return *failure;
  return host;
}

SdlWindowHost::SdlWindowHost(Stage& stage, std::uint32_t background_rgb)
    : stage_(stage), renderer_(stage.stage_width(), stage.stage_height(), background_rgb) {}

std::optional<std::string> SdlWindowHost::create(const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video: ") + SDL_GetError();
  // Set right after the start succeeds, so that later failures still shut video down, and a failed
  // start does not.
  video_started_ = true;
  // Starting video turns the screen saver off by itself: the device's own choice is put back.
  auto& device = stage_.loop().service<Device>();
  device.set_keep_awake(device.keep_awake());
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stage_.stage_width(),
                             stage_.stage_height(), SDL_WINDOW_RESIZABLE);
  if (!window_) return std::string("no window: ") + SDL_GetError();
  // With no screen to show on, a GPU driver would only be loaded to draw into memory: the software
  // renderer then draws straight into the window's own framebuffer.
  bool offscreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  else sdl_renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // Reached both offscreen and when the first attempt failed, so software drawing is the fallback
  // for either.
  if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_renderer_) return std::string("no renderer: ") + SDL_GetError();
  if (!fit_texture()) return std::string("no texture: ") + SDL_GetError();
  SDL_StartTextInput();
  // Registered last, so frames run only on a complete host. The callback holds this host's
  // address, which is why the destructor removes it first; the stage must outlive the host.
  frame_listener_ = stage_.loop().on_frame([this] { run_frame(); });
  return std::nullopt;
}

SdlWindowHost::~SdlWindowHost() {
  if (frame_listener_) stage_.loop().remove_frame_listener(frame_listener_);
  // The texture belongs to the SDL renderer and that to the window, so they go in this order.
  if (texture_) SDL_DestroyTexture(texture_);
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (window_) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Keeps the picture and the texture at the stage's size, whatever the window's size is. Resizing
// forgets the drawn stage, so the next draw fills the new texture; if making it fails, the null
// texture causes another try at the next call.
bool SdlWindowHost::fit_texture() {
  int width = stage_.stage_width(), height = stage_.stage_height();
  if (texture_ && renderer_.width() == width && renderer_.height() == height) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  renderer_.resize(width, height);
  // cairo's ARGB32 is a native 32-bit word, which is what SDL calls ARGB8888.
  texture_ = SDL_CreateTexture(sdl_renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  needs_present_ = true;
  return texture_ != nullptr;
}

void SdlWindowHost::run_frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  // Comes after the events, so that what they change on the stage is shown in the same frame.
  present();
}

void SdlWindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: stage_.loop().quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: stage_.loop().service<Device>().set_active(false); break;
    case SDL_APP_DIDENTERFOREGROUND: stage_.loop().service<Device>().set_active(true); break;
    case SDL_WINDOWEVENT: handle_window(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      if (auto at = to_stage(event.button.x, event.button.y)) {
        if (event.type == SDL_MOUSEBUTTONDOWN) stage_.pointer_down(at->x, at->y);
        else stage_.pointer_up(at->x, at->y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (auto at = to_stage(event.motion.x, event.motion.y)) stage_.pointer_move(at->x, at->y);
      break;
    // Typed text comes separately from key presses, so one keystroke may reach the stage both as a
    // key and as text.
    case SDL_TEXTINPUT: stage_.text_input(event.text.text); break;
    case SDL_KEYDOWN: handle_key(event.key); break;
    default: break;
  }
}

void SdlWindowHost::handle_window(const SDL_WindowEvent& window) {
  auto& device = stage_.loop().service<Device>();
  switch (window.event) {
    // Returns at once, as a window being closed need not be presented again.
    case SDL_WINDOWEVENT_CLOSE: stage_.loop().quit(); return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: device.set_active(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: device.set_active(true); break;
    default: break;
  }
  needs_present_ = true;  // resized, exposed, restored: the picture must be shown again
}

void SdlWindowHost::handle_key(const SDL_KeyboardEvent& key) {
  // SDL marks keys that have no character with the scancode bit. The A key gives 97, which is
  // kept; an arrow has the bit, Return is 13 and Delete 0x7f, so these give 0. Shift does not
  // alter the code and is found in the modifiers.
  SDL_Keycode code = key.keysym.sym;
  // Characters come as text input; the code of a character key is the character itself.
  std::uint32_t char_code = (code & SDLK_SCANCODE_MASK) == 0 && code >= 0x20 && code != 0x7f ? code : 0;
  KeyModifiers modifiers{(key.keysym.mod & KMOD_SHIFT) != 0, (key.keysym.mod & KMOD_CTRL) != 0,
                         (key.keysym.mod & KMOD_ALT) != 0};
  stage_.key_down(key_of(code), char_code, modifiers);
}

// Finds the largest centred box of the picture's proportions. For an 800x600 picture in a 1600x900
// window the scale is min(2, 1.5) = 1.5, which gives 1200x900 at x 200.
SDL_Rect SdlWindowHost::letterbox() const {
  int window_width = 0, window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  double scale = std::min(double(window_width) / renderer_.width(), double(window_height) / renderer_.height());
  int width = int(std::lround(renderer_.width() * scale));
  int height = int(std::lround(renderer_.height() * scale));
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

// Undoes the letterbox: in that window, the point (500, 450) becomes (300 * 800 / 1200, 450 * 600
// / 900) = (200, 300). Points on the bars give nothing, and an empty box is refused before it is
// divided by.
std::optional<Point> SdlWindowHost::to_stage(int window_x, int window_y) const {
  SDL_Rect box = letterbox();
  if (box.w <= 0 || box.h <= 0 || window_x < box.x || window_y < box.y || window_x >= box.x + box.w ||
      window_y >= box.y + box.h) {
    return std::nullopt;
  }
  return Point{(window_x - box.x) * double(renderer_.width()) / box.w,
               (window_y - box.y) * double(renderer_.height()) / box.h};
}

// Only ever raises the flag, because render_changes() reports a change once. A snapshot may draw
// between two frames, and present() must still learn that the texture is behind.
void SdlWindowHost::draw_if_changed() {
  if (renderer_.render_changes(stage_)) texture_stale_ = true;
}

void SdlWindowHost::present() {
  if (!fit_texture()) return;
  draw_if_changed();
  // An unchanged stage in an undisturbed window costs no upload and no present.
  if (!texture_stale_ && !needs_present_) return;
  if (texture_stale_) {
    cairo_surface_t* surface = renderer_.surface();
    // The surface's stride is passed as the pitch, since rows may be padded.
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    texture_stale_ = false;
  }
  SDL_SetRenderDrawColor(sdl_renderer_, 0, 0, 0, 255);
  // Clearing to black paints the bars that the picture does not reach.
  SDL_RenderClear(sdl_renderer_);
  SDL_Rect box = letterbox();
  SDL_RenderCopy(sdl_renderer_, texture_, nullptr, &box);
  SDL_RenderPresent(sdl_renderer_);
  needs_present_ = false;
  ++presented_;
}

std::optional<std::string> SdlWindowHost::snapshot(const std::filesystem::path& file, std::optional<Rect> region) {
  // Called for its resizing of the picture to the stage; the file is written from that picture, so
  // it has neither bars nor window scaling, and the region is in stage pixels.
  if (!fit_texture()) return std::string("no texture: ") + SDL_GetError();
  draw_if_changed();
  return renderer_.write_png(file, region);
}

}  // namespace rt
