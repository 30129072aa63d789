#pragma once
// What a test can make the server do wrong: a silent root, a script that stalls before its first byte, a
// script that answers a fixed status word or an HTTP error, a file cut short, a reply that trickles. Scripts
// are named as RecordedRequest names them.
// Thread-safe; waiting workers wake when a switch is lifted or the server stops.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace school {

class ServerSwitches {
 public:
  enum class RootMode { answer, silent, empty };
  using Duration = std::chrono::steady_clock::duration;
  // For a reply under way that has sent `sent` bytes of its body: waits until it may send more and gives
  // how many (everything once its switch is lifted, 0 when the server stops).
  using Pace = std::function<std::size_t(std::size_t sent)>;
  static constexpr Duration forever = Duration::max();

  void set_root_mode(RootMode mode);
  RootMode root_mode() const;
  // Every request to the script waits this long (from its arrival) before anything is sent.
  void stall(const std::string& script, Duration how_long = forever);
  void answer_with(const std::string& script, const std::string& status_word);
  void answer_http_status(const std::string& script, int status);
  // The file is announced whole, and the connection closes once `bytes` of it are sent.
  void cut_short(const std::string& file, std::size_t bytes);
  // Every reply to the script or file sends its headers, then its body only as `let_trickle` lets it: each
  // reply may send as many bytes as have been let go since the switch was set. The test's clock then sets
  // the pace, whatever the real time.
  void trickle(const std::string& name);
  void let_trickle(std::size_t bytes);
  // Back to normal answers; stalled and silent requests go on and answer.
  void clear();

  std::optional<std::string> status_word_for(const std::string& script) const;
  std::optional<int> http_status_for(const std::string& script) const;
  std::optional<std::size_t> cut_for(const std::string& file) const;
  // None when the replies to `name` are not trickled.
  Pace pace_for(const std::string& name);
  // Both return false when the server is stopping, so the request should end without its answer.
  bool wait_out_stall(const std::string& script);
  bool wait_while_root_silent();
  void release_all();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  RootMode root_mode_ = RootMode::answer;
  std::map<std::string, Duration> stalls_;
  std::map<std::string, std::string> status_words_;
  std::map<std::string, int> http_statuses_;
  std::map<std::string, std::size_t> cuts_;
  std::map<std::string, std::size_t> trickled_;  // name -> bytes let go before its switch was set
  std::size_t trickle_let_ = 0;
};

}  // namespace school
