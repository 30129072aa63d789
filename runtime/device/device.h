#pragma once
// What the app asks of the device itself: the operating-system text, the screen, its own version, whether
// the app is active (in front of the user), keeping awake, running in the background, opening an address in
// the browser, quitting, secure random bytes and the garbage-collection hint. One per loop:
//
//   auto& device = loop.service<rt::Device>();
//   rt::Device::Settings settings;
//   settings.screen = {2048, 1536};
//   device.configure(settings);
//   if (device.os_text().find("Linux") != std::string::npos) ...

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/loop/loop.h"

namespace rt {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Device {
 public:
  struct Settings {
    std::string os_text;                 // replaces the system's own text when not empty
    ScreenSize screen{1280, 800};        // the full screen
    std::optional<ScreenSize> visible;   // the main screen's visible bounds, when smaller (a system bar)
    std::string version = "1.0.0";       // the app's own version: three dot-separated numbers
  };
  using ActivationListener = std::function<void(bool active)>;
  using ListenerId = std::uint64_t;

  explicit Device(Loop& loop);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void configure(Settings settings);

  // The setting, else the system's "sysname release version machine".
  std::string os_text() const;
  ScreenSize full_screen_size() const { return settings_.screen; }
  // The screen itself when no smaller visible area is set.
  ScreenSize visible_bounds() const;
  const std::string& app_version() const { return settings_.version; }

  // Whether the app is in front of the user. The window host reports focus lost or minimised as inactive,
  // focus gained or restored as active; the app starts active. Listeners hear every change, in the order
  // they were added; one added while a change is told hears the next change, one removed is not told.
  bool active() const { return active_; }
  void set_active(bool active);
  ListenerId add_activation_listener(ActivationListener listener);
  void remove_activation_listener(ListenerId id);

  // The screen does not dim or lock while on. Applied to the video system when one is running (the window
  // host applies it again when it starts one).
  void set_keep_awake(bool on);
  bool keep_awake() const { return keep_awake_; }
  // While off, an inactive app is suspended as a tablet suspends it: the sound output holds still.
  void set_run_in_background(bool on);
  bool runs_in_background() const { return run_in_background_; }
  bool suspended() const { return !active_ && !run_in_background_; }
  // Told of every change of suspended(), whether the activation or running in the background changed it;
  // the same rules as for activation listeners.
  ListenerId add_suspension_listener(ActivationListener listener);
  void remove_suspension_listener(ListenerId id);

  // Opens an http or https address in the user's browser. Anything else, or text that does not parse as
  // an address, is refused (false). The browser program, `xdg-open` on the PATH, gets the address as its one
  // argument, never through a shell.
  bool open_in_browser(std::string_view address);

  // Asks the loop to stop; the app goes no further than the current turn.
  void quit();
  bool quit_requested() const { return loop_.quitting(); }

  std::optional<std::vector<std::uint8_t>> secure_random_bytes(std::size_t count) const;

  // A collection is the runtime's own business here (no garbage collector): nothing to do.
  void garbage_collection_hint(double imminence) const {}

 private:
  using Listeners = std::map<ListenerId, std::shared_ptr<ActivationListener>>;
  // Tells each listener `state` for as long as `current` still gives it.
  static void tell(const Listeners& listeners, bool state, const std::function<bool()>& current);
  void tell_suspension_if_changed(bool was_suspended);
  bool launch_browser(const std::string& address);
  void reap_browsers();

  Loop& loop_;
  Settings settings_;
  bool active_ = true;
  // Shared, so that a listener that removes itself lives until it returns.
  Listeners activation_listeners_;
  Listeners suspension_listeners_;
  ListenerId next_listener_ = 1;
  bool keep_awake_ = false;
  bool run_in_background_ = false;
  std::vector<pid_t> browser_processes_;
  Loop::Id reaper_ = 0;
};

}  // namespace rt
