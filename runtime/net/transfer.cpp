#include "runtime/net/transfer.h"

#include <cerrno>
#include <system_error>

#include "runtime/fs/storage.h"
#include "runtime/net/address_rules.h"
#include "runtime/net/web_client.h"

namespace rt {

Transfer::Transfer(WebClient& client, WebRequest request, DownloadEvents events,
                   std::filesystem::path save_to, std::uint64_t max_bytes)
    : client_(client),
      loop_(client.loop()),
      request_(std::move(request)),
      events_(std::move(events)),
      save_to_(std::move(save_to)),
      max_bytes_(max_bytes),
      address_(request_.address()) {}

Transfer::~Transfer() {
  if (easy_) curl_easy_cleanup(easy_);
  if (headers_) curl_slist_free_all(headers_);
  drop_partial_file();
}

void Transfer::drop_partial_file() {
  if (!file_.is_open()) return;
  file_.close();
  std::error_code ignored;
  std::filesystem::remove(partial_path_, ignored);
}

std::optional<NetFailure> Transfer::prepare() {
  easy_ = curl_easy_init();
  if (!easy_) return NetFailure::from_curl(CURLE_FAILED_INIT, address_);
  if (auto failure = set_options()) return failure;
  return open_file();
}

std::optional<NetFailure> Transfer::set_options() {
  const bool post = request_.form != WebRequest::Form::get;
  if (request_.form == WebRequest::Form::form_post) post_body_ = request_.encoded_fields();
  if (request_.form == WebRequest::Form::json_post) post_body_ = request_.body;

  // Curl would add "Expect: 100-continue" to larger bodies and wait for the server's go-ahead.
  headers_ = curl_slist_append(headers_, "Expect:");
  if (request_.no_cache) {
    headers_ = curl_slist_append(headers_, "Cache-Control: no-cache");
    headers_ = curl_slist_append(headers_, "Pragma: no-cache");
  }
  if (request_.form == WebRequest::Form::json_post) {
    headers_ = curl_slist_append(headers_, "Content-Type: text/plain; charset=utf-8");
  }
  if (!headers_) return NetFailure::from_curl(CURLE_OUT_OF_MEMORY, address_);

  CURLcode code = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_URL, address_.c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // A secret never follows a redirect onto plain http.
  set(CURLOPT_REDIR_PROTOCOLS_STR, request_.carries_secret ? "https" : "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Statuses of 400 and above end the transfer as failures, without reading the error page.
  set(CURLOPT_FAILONERROR, 1L);
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes_));
  set(CURLOPT_HTTPHEADER, headers_);
  set(CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_HEADERFUNCTION, &Transfer::on_header);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  if (post) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_body_.size()));
    set(CURLOPT_POSTFIELDS, post_body_.c_str());
  }
  if (code != CURLE_OK) return NetFailure::from_curl(code, address_);
  return std::nullopt;
}

std::optional<NetFailure> Transfer::open_file() {
  if (save_to_.empty()) return std::nullopt;
  // The body goes into a temporary beside the target, renamed over it only once whole; one that a kill
  // leaves behind is removed at the next start.
  std::error_code error;
  if (save_to_.has_parent_path()) std::filesystem::create_directories(save_to_.parent_path(), error);
  if (auto temporary = fs::create_temporary_file(save_to_)) {
    partial_path_ = *temporary;
    file_.open(partial_path_, std::ios::binary | std::ios::trunc);
  }
  if (!file_)
    return NetFailure::make(NetFailure::file_write, "Could not write the downloaded file", address_);
  return std::nullopt;
}

std::optional<NetFailure> Transfer::close_file() {
  if (save_to_.empty()) return std::nullopt;
  errno = 0;
  file_.close();
  std::error_code error;
  if (file_.fail()) {
    note_write_failure();
    error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(partial_path_, save_to_, error);
  if (!error) return std::nullopt;
  std::filesystem::remove(partial_path_, error);
  return write_failure();
}

void Transfer::note_write_failure() {
  file_failed_ = true;
  // A file past the volume's or the process's size limit is as full a disk to the child.
  disk_full_ = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
}

NetFailure Transfer::write_failure() const {
  if (disk_full_) return NetFailure::make(NetFailure::disk_full, "The disk is full", address_);
  return NetFailure::make(NetFailure::file_write, "Could not write the downloaded file", address_);
}

void Transfer::start_idle_timer() {
  if (request_.idle_timeout_seconds <= 0) return;
  arrivals_.emplace(request_.idle_timeout_seconds, loop_.now());
  arm_idle_timer(request_.idle_timeout_seconds);
}

void Transfer::note_arrival(std::size_t bytes) {
  if (arrivals_) arrivals_->add(bytes, loop_.now());
}

void Transfer::arm_idle_timer(double delay) {
  idle_timer_ = loop_.call_after(delay, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->check_idle();
  });
}

void Transfer::check_idle() {
  idle_timer_ = 0;
  if (!running_) return;
  double left = arrivals_->deadline() - loop_.now();
  if (left > 1e-9) {
    arm_idle_timer(left);
    return;
  }
  auto seconds = std::to_string(static_cast<long long>(request_.idle_timeout_seconds));
  auto least = std::to_string(ArrivalWindow::least_bytes);
  fail(NetFailure::make(NetFailure::idle_timeout, "Fewer than " + least + " bytes in " + seconds + " s",
                        address_));
}

std::size_t Transfer::on_body(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<Transfer*>(self)->take_body(data, size * count);
}

std::size_t Transfer::on_header(char*, std::size_t size, std::size_t count, void* self) {
  static_cast<Transfer*>(self)->note_arrival(size * count);
  return size * count;
}

std::size_t Transfer::take_body(const char* data, std::size_t size) {
  note_arrival(size);
  if (received_ + size > max_bytes_) {
    too_large_ = true;
    return 0;
  }
  if (file_.is_open()) {
    errno = 0;
    file_.write(data, static_cast<std::streamsize>(size));
    if (!file_) {
      note_write_failure();
      return 0;
    }
  } else {
    body_.insert(body_.end(), data, data + size);
  }
  received_ += size;
  progress_pending_ = true;
  return size;
}

std::uint64_t Transfer::announced_total() const {
  curl_off_t length = -1;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length > 0 ? static_cast<std::uint64_t>(length) : 0;
}

void Transfer::report_progress() {
  if (!running_ || !progress_pending_) return;
  progress_pending_ = false;
  if (events_.on_progress) events_.on_progress(received_, announced_total());
}

NetFailure Transfer::failure_for(CURLcode code) const {
  if (code == CURLE_HTTP_RETURNED_ERROR) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return NetFailure::from_http_status(status, address_);
  }
  if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && too_large_)) {
    return NetFailure::make(NetFailure::too_large,
                            "Reply larger than " + std::to_string(max_bytes_) + " bytes", address_);
  }
  if (code == CURLE_WRITE_ERROR && file_failed_) return write_failure();
  return NetFailure::from_curl(code, address_);
}

void Transfer::finish(CURLcode code) {
  if (!running_) return;
  auto keep_alive = shared_from_this();
  report_progress();
  if (!running_) return;  // stopped from its own progress handler
  if (code != CURLE_OK) return fail(failure_for(code));
  if (auto failure = close_file()) return fail(*failure);
  auto events = end();
  if (events.on_complete) events.on_complete(std::move(body_));
}

void Transfer::fail(const NetFailure& failure) {
  if (!running_) return;
  auto keep_alive = shared_from_this();
  auto events = end();
  if (events.on_error) events.on_error(failure);
}

void Transfer::cancel() {
  if (!running_) return;
  auto keep_alive = shared_from_this();
  end();
}

DownloadEvents Transfer::end() {
  running_ = false;
  if (idle_timer_) loop_.cancel(idle_timer_);
  idle_timer_ = 0;
  drop_partial_file();
  client_.detach(*this);
  return std::move(events_);
}

}  // namespace rt
