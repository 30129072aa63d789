/*
 * Holds the app's device state and passes changes on to listeners, SDL and a browser process.
 * Suspension is not stored but derived from the active and background flags, so both setters note
 * its old value, change their flag and then tell the suspension listeners if it differs. Opening
 * an address checks and rebuilds it first, then starts a program whose exit a repeating loop timer
 * collects.
 */
#include "runtime/device/device.h"

#include <SDL.h>
#include <curl/curl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <memory>

#include "runtime/crypto/secure_random.h"

extern char** environ;

namespace rt {
namespace {

constexpr double reap_interval_seconds = 1.0;
constexpr std::size_t longest_address = 8192;

std::string url_part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  // libcurl allocates the text, so it is copied and then released with curl_free. A failure
  // becomes an empty string, which browser_address refuses for each part it asks for.
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string copy(text);
  curl_free(text);
  return copy;
}

// The address as libcurl's parser rebuilds it, when it parses as an http or https address with a host.
// Parsing without a guessed scheme refuses "example.com", "-x" and "javascript:..." alike, and the
// rebuilt text always begins with the scheme, so no browser program can take it for an option.
std::optional<std::string> browser_address(std::string_view text) {
  // The parser gets a C string, which would end at an embedded null character and so leave the
  // rest of the text unchecked.
  if (text.empty() || text.size() > longest_address || text.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  std::string scheme = url_part(url.get(), CURLUPART_SCHEME);
  if ((scheme != "http" && scheme != "https") || url_part(url.get(), CURLUPART_HOST).empty()) return std::nullopt;
  std::string address = url_part(url.get(), CURLUPART_URL);
  if (address.empty()) return std::nullopt;
  return address;
}

std::string system_text() {
  utsname names{};
  if (uname(&names) != 0) return {};
  return std::string(names.sysname) + " " + names.release + " " + names.version + " " + names.machine;
}

}  // namespace

Device::Device(Loop& loop) : loop_(loop) {}

// The timer's callback captures this object, so it must not run after the object is gone.
Device::~Device() { loop_.cancel(reaper_); }

void Device::configure(Settings settings) { settings_ = std::move(settings); }

std::string Device::os_text() const { return settings_.os_text.empty() ? system_text() : settings_.os_text; }

ScreenSize Device::visible_bounds() const { return settings_.visible.value_or(settings_.screen); }

void Device::tell(const Listeners& listeners, bool state, const std::function<bool()>& current) {
  // The ids are copied first because a listener may add or remove listeners while being told. Ids
  // only grow and the map is sorted by them, so the order is that of adding.
  std::vector<ListenerId> told;
  for (const auto& entry : listeners) told.push_back(entry.first);
  for (ListenerId id : told) {
    // A listener that changed the state again has had every listener told of the newer state.
    if (current() != state) return;
    auto found = listeners.find(id);
    if (found == listeners.end()) continue;
    auto listener = found->second;
    (*listener)(state);
  }
}

void Device::set_active(bool active) {
  if (active == active_) return;
  // Must be read before the flag changes: going inactive with background running off turns
  // suspended() from false to true, and only the old value shows that.
  const bool was_suspended = suspended();
  active_ = active;
  tell(activation_listeners_, active, [this] { return active_; });
  tell_suspension_if_changed(was_suspended);
}

void Device::set_run_in_background(bool on) {
  const bool was_suspended = suspended();
  run_in_background_ = on;
  tell_suspension_if_changed(was_suspended);
}

void Device::tell_suspension_if_changed(bool was_suspended) {
  // Since the two values differ, the negated old one is the new state.
  if (suspended() != was_suspended) tell(suspension_listeners_, !was_suspended, [this] { return suspended(); });
}

Device::ListenerId Device::add_activation_listener(ActivationListener listener) {
  ListenerId id = next_listener_++;
  activation_listeners_.emplace(id, std::make_shared<ActivationListener>(std::move(listener)));
  return id;
}

void Device::remove_activation_listener(ListenerId id) { activation_listeners_.erase(id); }

Device::ListenerId Device::add_suspension_listener(ActivationListener listener) {
  ListenerId id = next_listener_++;
  suspension_listeners_.emplace(id, std::make_shared<ActivationListener>(std::move(listener)));
  return id;
}

void Device::remove_suspension_listener(ListenerId id) { suspension_listeners_.erase(id); }

void Device::set_keep_awake(bool on) {
  keep_awake_ = on;
  // Without a running video system the wish is only remembered, for keep_awake() to report.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool Device::open_in_browser(std::string_view text) {
  auto address = browser_address(text);
  if (!address) return false;
  return launch_browser(*address);
}

bool Device::launch_browser(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  // The spawn call wants writable, null-terminated strings and a null at the end of the list,
  // hence the local copies.
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t process = 0;
  // Success means that the program was started, not that a page was shown.
  if (posix_spawnp(&process, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
  browser_processes_.push_back(process);
  // One timer serves all the browser processes; zero means that none is running.
  if (reaper_ == 0) reaper_ = loop_.call_every(reap_interval_seconds, [this] { reap_browsers(); });
  return true;
}

// The browser program may outlive its call by long; it is collected on the loop, never waited for.
void Device::reap_browsers() {
  // With WNOHANG, waitpid gives 0 while the process still runs. Its id (now collected) or -1
  // (nothing to wait for) both drop the entry.
  std::erase_if(browser_processes_, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; });
  if (!browser_processes_.empty()) return;
  loop_.cancel(reaper_);
  // Back to zero, so that the next launch starts a new timer.
  reaper_ = 0;
}

void Device::quit() { loop_.quit(); }

std::optional<std::vector<std::uint8_t>> Device::secure_random_bytes(std::size_t count) const {
  return rt::secure_random_bytes(count);
}

}  // namespace rt
