/*
 * Connects libcurl's multi socket interface to the loop. Curl states its wishes through on_socket
 * and on_timer, which store them in sockets_ and curl_deadline_; the loop reads them with collect
 * and max_wait, then calls handle, which passes ready sockets and a due deadline back to curl and
 * hands on progress and results. Both send and download go through start, which enters a Transfer
 * in transfers_, the owning map that detach or the destructor empties.
 */
#include "runtime/net/web_client.h"

#include <mutex>

#include "runtime/net/address_rules.h"
#include "runtime/net/transfer.h"

namespace rt {
namespace {

// curl_global_init must come before other use of curl and is shared by the whole process, so a
// second client passes through here without running it again.
void initialise_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebClient::WebClient(Loop& loop) : loop_(loop) {
  initialise_curl_once();
  multi_ = curl_multi_init();
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &WebClient::on_socket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, static_cast<void*>(this));
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &WebClient::on_timer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, static_cast<void*>(this));
  loop_.add_io_source(this);
}

WebClient::~WebClient() {
  loop_.remove_io_source(this);
  // Easy handles must leave the multi handle before either is cleaned up. Curl may still call
  // on_socket while closing connections in curl_multi_cleanup; sockets_ is alive then, since
  // members are destroyed after this body.
  for (auto& [raw, transfer] : transfers_) {
    if (transfer->easy()) curl_multi_remove_handle(multi_, transfer->easy());
  }
  transfers_.clear();
  curl_multi_cleanup(multi_);
}

PendingRequest WebClient::send(WebRequest request, OutcomeHandler on_outcome) {
  // Read before `request` is moved from below.
  auto limit = request.max_bytes.value_or(default_max_text_bytes);
  DownloadEvents events;
  // Both handlers hold their own copy of on_outcome, since either may be the one that runs. The
  // bytes go into the string unchanged, zero bytes included.
  events.on_complete = [on_outcome](std::vector<std::uint8_t> bytes) {
    on_outcome(WebOutcome{std::string(bytes.begin(), bytes.end()), std::nullopt});
  };
  events.on_error = [on_outcome](const NetFailure& failure) { on_outcome(WebOutcome{{}, failure}); };
  return start(std::move(request), std::move(events), {}, limit);
}

PendingRequest WebClient::download(WebRequest request, DownloadEvents events, std::filesystem::path save_to) {
  auto limit = request.max_bytes.value_or(default_max_download_bytes);
  return start(std::move(request), std::move(events), std::move(save_to), limit);
}

PendingRequest WebClient::start(WebRequest request, DownloadEvents events, std::filesystem::path save_to,
                                std::uint64_t max_bytes) {
  auto transfer =
      std::make_shared<Transfer>(*this, std::move(request), std::move(events), std::move(save_to), max_bytes);
  // Entered before the checks, so that a request refused below still has an owner when its posted
  // failure runs: fail_soon keeps just a weak pointer.
  transfers_.emplace(transfer.get(), transfer);
  PendingRequest pending(transfer);
  const auto& sent = transfer->request();
  // Stands before prepare and curl_multi_add_handle, so a refused request is not given to curl.
  if (sent.carries_secret && !may_carry_secret(sent.url)) {
    fail_soon(transfer, NetFailure::make(NetFailure::secret_refused,
                                         "A secret is sent only to an https or loopback address", sent.url));
    return pending;
  }
  if (auto failure = transfer->prepare()) {
    fail_soon(transfer, *failure);
    return pending;
  }
  if (CURLMcode code = curl_multi_add_handle(multi_, transfer->easy()); code != CURLM_OK) {
    // The number is a CURLcode over curl_base, as CURLMcode values are a separate series; the text
    // still names the multi error.
    fail_soon(transfer, NetFailure::make(NetFailure::curl_base + CURLE_FAILED_INIT, curl_multi_strerror(code),
                                         sent.url));
    return pending;
  }
  transfer->start_idle_timer();
  return pending;
}

// Holding the transfer weakly lets a request that is dropped before the loop gets here end without
// a failure.
void WebClient::fail_soon(const std::shared_ptr<Transfer>& transfer, NetFailure failure) {
  // The caller gets its PendingRequest before any handler runs, as with every other outcome.
  loop_.post([weak = std::weak_ptr<Transfer>(transfer), failure = std::move(failure)] {
    if (auto transfer = weak.lock()) transfer->fail(failure);
  });
}

// A second call finds nothing and returns. The handle leaves curl before the erase, which may
// destroy the transfer: a caller that goes on using it needs a shared_ptr of its own.
void WebClient::detach(Transfer& transfer) {
  auto found = transfers_.find(&transfer);
  if (found == transfers_.end()) return;
  if (transfer.easy()) curl_multi_remove_handle(multi_, transfer.easy());
  transfers_.erase(found);
}

// Curl calls this from inside its own functions, so it just records the wish. The 0 returned
// matters: -1 would make curl abort its transfers.
int WebClient::on_socket(CURL*, curl_socket_t socket, int what, void* self, void*) {
  auto& sockets = static_cast<WebClient*>(self)->sockets_;
  if (what == CURL_POLL_REMOVE) {
    sockets.erase(socket);
  } else {
    sockets[socket] = what;
  }
  return 0;
}

// A negative time-out cancels the timer, and 0 makes the deadline due at once. Curl must not be
// called back from here, so the work waits for act_on_curl_timer.
int WebClient::on_timer(CURLM*, long timeout_ms, void* self) {
  auto& deadline = static_cast<WebClient*>(self)->curl_deadline_;
  if (timeout_ms < 0) {
    deadline.reset();
  } else {
    deadline = WallClock::now() + std::chrono::milliseconds(timeout_ms);
  }
  return 0;
}

void WebClient::collect(std::vector<pollfd>& fds) {
  // CURL_POLL_INOUT has both bits set, so such a socket gets POLLIN and POLLOUT.
  for (auto [socket, what] : sockets_) {
    short events = 0;
    if (what & CURL_POLL_IN) events |= POLLIN;
    if (what & CURL_POLL_OUT) events |= POLLOUT;
    fds.push_back({socket, events, 0});
  }
}

// Seconds until curl's deadline: 250 ms ahead gives 0.25, a deadline already past gives 0, and -1
// stands for no deadline.
double WebClient::max_wait() const {
  if (!curl_deadline_) return -1;
  auto left = std::chrono::duration<double>(*curl_deadline_ - WallClock::now()).count();
  return left > 0 ? left : 0;
}

void WebClient::handle(std::span<const pollfd> fds) {
  // Sockets and timer go first, as they are what lets curl finish transfers; progress made in this
  // turn is then reported before the outcomes.
  act_on_sockets(fds);
  act_on_curl_timer();
  report_progress();
  finish_done_transfers();
}

void WebClient::act_on_sockets(std::span<const pollfd> fds) {
  int running = 0;
  for (const pollfd& fd : fds) {
    // Looked up anew for each descriptor, because curl_multi_socket_action can call on_socket and
    // drop a socket that comes later in `fds`.
    if (fd.revents == 0 || !sockets_.contains(fd.fd)) continue;
    int mask = 0;
    // A hang-up counts as readable, so that curl reads what is left and meets the end of the
    // stream itself.
    if (fd.revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
    if (fd.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
    if (fd.revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
    curl_multi_socket_action(multi_, fd.fd, mask, &running);
  }
}

void WebClient::act_on_curl_timer() {
  if (!curl_deadline_ || WallClock::now() < *curl_deadline_) return;
  // Cleared before the call, in which curl may set its next deadline through on_timer; clearing
  // afterwards would lose it.
  curl_deadline_.reset();
  int running = 0;
  curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
}

void WebClient::report_progress() {
  // A handler may start or cancel requests and so change transfers_ during the walk. The copied
  // pointers keep the loop valid and the transfers alive.
  std::vector<std::shared_ptr<Transfer>> snapshot;
  snapshot.reserve(transfers_.size());
  for (auto& [raw, transfer] : transfers_) snapshot.push_back(transfer);
  for (auto& transfer : snapshot) transfer->report_progress();
}

void WebClient::finish_done_transfers() {
  // Gathered first and finished afterwards: removing a handle from curl makes its message invalid,
  // so the result code is copied out while it can still be read.
  std::vector<std::pair<std::shared_ptr<Transfer>, CURLcode>> done;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* raw = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
    // The private pointer serves as a key here and is not followed unless transfers_ still holds
    // it.
    auto found = transfers_.find(static_cast<Transfer*>(raw));
    if (found != transfers_.end()) done.emplace_back(found->second, message->data.result);
  }
  for (auto& [transfer, code] : done) transfer->finish(code);
}

}  // namespace rt
