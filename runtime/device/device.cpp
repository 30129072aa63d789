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
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string copy(text);
  curl_free(text);
  return copy;
}

// The address as libcurl's parser rebuilds it, when it parses as an http or https address with a host.
// Parsing without a guessed scheme refuses "example.com", "-x" and "javascript:..." alike, and the
// rebuilt text always begins with the scheme, so no browser program can take it for an option.
std::optional<std::string> browser_address(std::string_view text) {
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

Device::~Device() { loop_.cancel(reaper_); }

void Device::configure(Settings settings) { settings_ = std::move(settings); }

std::string Device::os_text() const { return settings_.os_text.empty() ? system_text() : settings_.os_text; }

ScreenSize Device::visible_bounds() const { return settings_.visible.value_or(settings_.screen); }

void Device::set_active(bool active) {
  if (active == active_) return;
  active_ = active;
  std::vector<ListenerId> told;
  for (const auto& entry : activation_listeners_) told.push_back(entry.first);
  for (ListenerId id : told) {
    // A listener that changed the state again has had every listener told of the newer state.
    if (active_ != active) return;
    auto found = activation_listeners_.find(id);
    if (found == activation_listeners_.end()) continue;
    auto listener = found->second;
    (*listener)(active);
  }
}

Device::ListenerId Device::add_activation_listener(ActivationListener listener) {
  ListenerId id = next_listener_++;
  activation_listeners_.emplace(id, std::make_shared<ActivationListener>(std::move(listener)));
  return id;
}

void Device::remove_activation_listener(ListenerId id) { activation_listeners_.erase(id); }

void Device::set_keep_awake(bool on) {
  keep_awake_ = on;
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
  if (browser_hook_) {
    browser_hook_(*address);
    return true;
  }
  return launch_browser(*address);
}

bool Device::launch_browser(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t process = 0;
  if (posix_spawnp(&process, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
  browser_processes_.push_back(process);
  if (reaper_ == 0) reaper_ = loop_.call_every(reap_interval_seconds, [this] { reap_browsers(); });
  return true;
}

// The browser program may outlive its call by long; it is collected on the loop, never waited for.
void Device::reap_browsers() {
  std::erase_if(browser_processes_, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; });
  if (!browser_processes_.empty()) return;
  loop_.cancel(reaper_);
  reaper_ = 0;
}

void Device::quit() { loop_.quit(); }

std::optional<std::vector<std::uint8_t>> Device::secure_random_bytes(std::size_t count) const {
  return rt::secure_random_bytes(count);
}

}  // namespace rt
