#pragma once
// The app's web client: a loop service that runs every request and download of the app on libcurl's multi
// interface, on the loop's thread. The loop waits on curl's sockets as an I/O source; handlers run in turn
// with everything else.
//
//   auto pending = loop.service<rt::WebClient>().send(rt::WebRequest::get(url, fields), handler);
//
// Requests may overlap; each outcome reaches only its own handler, exactly once, unless the request is
// cancelled (or its PendingRequest dropped) first. Replies with a status of 400 and above are failures.
// TLS peers are checked against the system's certificates. Nothing of a request, its fields or its reply
// is logged. Failures carry the numbers listed in net_failure.h.

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "runtime/loop/io_source.h"
#include "runtime/loop/loop.h"
#include "runtime/net/download_events.h"
#include "runtime/net/pending_request.h"
#include "runtime/net/web_outcome.h"
#include "runtime/net/web_request.h"

namespace rt {

class Transfer;

class WebClient final : public IoSource {
 public:
  static constexpr std::uint64_t default_max_text_bytes = 16ull << 20;
  static constexpr std::uint64_t default_max_download_bytes = 2ull << 30;

  explicit WebClient(Loop& loop);
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  using OutcomeHandler = std::function<void(const WebOutcome& outcome)>;
  // Sends `request` and reads the reply as text.
  [[nodiscard]] PendingRequest send(WebRequest request, OutcomeHandler on_outcome);
  // Streams the reply to `request` into memory, or into the file `save_to` when one is given (written
  // beside it as a storage temporary and renamed once whole). Stopping or closing the download is cancelling it.
  [[nodiscard]] PendingRequest download(WebRequest request, DownloadEvents events,
                                        std::filesystem::path save_to = {});

  Loop& loop() const { return loop_; }
  // Requests and downloads started and not yet ended: none when every outcome has been handed on.
  std::size_t transfers_under_way() const { return transfers_.size(); }

  void collect(std::vector<pollfd>& fds) override;
  void handle(std::span<const pollfd> fds) override;
  double max_wait() const override;

 private:
  friend class Transfer;
  using WallClock = std::chrono::steady_clock;

  PendingRequest start(WebRequest request, DownloadEvents events, std::filesystem::path save_to,
                       std::uint64_t max_bytes);
  void fail_soon(const std::shared_ptr<Transfer>& transfer, NetFailure failure);
  void detach(Transfer& transfer);
  void act_on_sockets(std::span<const pollfd> fds);
  void act_on_curl_timer();
  void report_progress();
  void finish_done_transfers();

  static int on_socket(CURL* easy, curl_socket_t socket, int what, void* self, void* socket_data);
  static int on_timer(CURLM* multi, long timeout_ms, void* self);

  Loop& loop_;
  CURLM* multi_ = nullptr;
  std::unordered_map<Transfer*, std::shared_ptr<Transfer>> transfers_;
  std::unordered_map<curl_socket_t, int> sockets_;  // socket -> CURL_POLL_* wanted
  // Curl's own timers (connect, happy eyeballs, retries) are wall-clock; only idle time-outs follow the loop.
  std::optional<WallClock::time_point> curl_deadline_;
};

}  // namespace rt
