#include "tools/school_server/server_switches.h"

#include <cstdint>

namespace school {

void ServerSwitches::set_root_mode(RootMode mode) {
  {
    std::lock_guard lock(mutex_);
    root_mode_ = mode;
  }
  changed_.notify_all();
}

ServerSwitches::RootMode ServerSwitches::root_mode() const {
  std::lock_guard lock(mutex_);
  return root_mode_;
}

void ServerSwitches::stall(const std::string& script, Duration how_long) {
  {
    std::lock_guard lock(mutex_);
    // Anything beyond a year is forever, which also keeps arrival + duration from overflowing.
    stalls_[script] = how_long > std::chrono::hours(24 * 365) ? forever : how_long;
  }
  changed_.notify_all();
}

void ServerSwitches::answer_with(const std::string& script, const std::string& status_word) {
  std::lock_guard lock(mutex_);
  status_words_[script] = status_word;
}

void ServerSwitches::answer_http_status(const std::string& script, int status) {
  std::lock_guard lock(mutex_);
  http_statuses_[script] = status;
}

void ServerSwitches::cut_short(const std::string& file, std::size_t bytes) {
  std::lock_guard lock(mutex_);
  cuts_[file] = bytes;
}

void ServerSwitches::trickle(const std::string& name) {
  std::lock_guard lock(mutex_);
  trickled_[name] = trickle_let_;
}

void ServerSwitches::let_trickle(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    trickle_let_ += bytes;
  }
  changed_.notify_all();
}

void ServerSwitches::clear() {
  {
    std::lock_guard lock(mutex_);
    root_mode_ = RootMode::answer;
    stalls_.clear();
    status_words_.clear();
    http_statuses_.clear();
    cuts_.clear();
    trickled_.clear();
  }
  changed_.notify_all();
}

std::optional<std::string> ServerSwitches::status_word_for(const std::string& script) const {
  std::lock_guard lock(mutex_);
  auto found = status_words_.find(script);
  return found == status_words_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<int> ServerSwitches::http_status_for(const std::string& script) const {
  std::lock_guard lock(mutex_);
  auto found = http_statuses_.find(script);
  return found == http_statuses_.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<std::size_t> ServerSwitches::cut_for(const std::string& file) const {
  std::lock_guard lock(mutex_);
  auto found = cuts_.find(file);
  return found == cuts_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

ServerSwitches::Pace ServerSwitches::pace_for(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto found = trickled_.find(name);
  if (found == trickled_.end()) return {};
  return [this, name, let_before = found->second](std::size_t sent) -> std::size_t {
    std::unique_lock lock(mutex_);
    auto may_send = [&] { return trickle_let_ - let_before > sent; };
    changed_.wait(lock, [&] { return stopping_ || !trickled_.contains(name) || may_send(); });
    if (stopping_) return 0;
    if (!trickled_.contains(name)) return SIZE_MAX;
    return trickle_let_ - let_before - sent;
  };
}

bool ServerSwitches::wait_out_stall(const std::string& script) {
  auto arrival = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    auto found = stalls_.find(script);
    if (found == stalls_.end()) return true;
    if (found->second == forever) {
      changed_.wait(lock);
      continue;
    }
    auto until = arrival + found->second;
    if (std::chrono::steady_clock::now() >= until) return true;
    changed_.wait_until(lock, until);
  }
  return false;
}

bool ServerSwitches::wait_while_root_silent() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopping_ || root_mode_ != RootMode::silent; });
  return !stopping_;
}

void ServerSwitches::release_all() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

}  // namespace school
