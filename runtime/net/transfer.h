#pragma once
// One request or download on its libcurl easy handle, owned by the web client. It gathers the reply in
// memory or streams it into a file, keeps the idle time-out on the loop's clock (too few bytes in any window
// of the request's idle time), and ends exactly once: completed, failed or cancelled.

#include <curl/curl.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/loop/loop.h"
#include "runtime/net/arrival_window.h"
#include "runtime/net/download_events.h"
#include "runtime/net/web_request.h"

namespace rt {

class WebClient;

class Transfer : public std::enable_shared_from_this<Transfer> {
 public:
  Transfer(WebClient& client, WebRequest request, DownloadEvents events, std::filesystem::path save_to,
           std::uint64_t max_bytes);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Makes the easy handle ready to add to the multi handle; a failure is the transfer's failure.
  std::optional<NetFailure> prepare();
  void start_idle_timer();

  CURL* easy() const { return easy_; }
  const WebRequest& request() const { return request_; }
  bool running() const { return running_; }

  void report_progress();
  void finish(CURLcode code);
  void fail(const NetFailure& failure);
  void cancel();

 private:
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);

  std::size_t take_body(const char* data, std::size_t size);
  std::optional<NetFailure> set_options();
  std::optional<NetFailure> open_file();
  std::optional<NetFailure> close_file();
  void drop_partial_file();
  // Keeps whether the write that just failed found the disk full, from the errno the write left.
  void note_write_failure();
  NetFailure write_failure() const;
  NetFailure failure_for(CURLcode code) const;
  std::uint64_t announced_total() const;
  void note_arrival(std::size_t bytes);
  void arm_idle_timer(double delay);
  void check_idle();
  // Stops the transfer, drops a partial file and hands back the events, so no later call reaches them.
  // Callers hold a reference: the client lets go of the transfer here.
  DownloadEvents end();

  WebClient& client_;
  Loop& loop_;
  WebRequest request_;
  DownloadEvents events_;
  std::filesystem::path save_to_;
  std::filesystem::path partial_path_;
  std::ofstream file_;
  std::uint64_t max_bytes_;
  std::string address_;
  std::string post_body_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::vector<std::uint8_t> body_;
  std::uint64_t received_ = 0;
  bool progress_pending_ = false;
  bool too_large_ = false;
  bool file_failed_ = false;
  bool disk_full_ = false;
  bool running_ = true;
  std::optional<ArrivalWindow> arrivals_;
  Loop::Id idle_timer_ = 0;
};

}  // namespace rt
