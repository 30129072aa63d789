/*
 * Drives one non-blocking socket from the loop: collect says which events to poll for, and handle
 * finishes the connect, sends queued bytes and reads. Errors found in connect or while sending are
 * parked in pending_error_ and reported by a later handle. The state only moves forward, so an
 * object serves a single connection.
 */
#include "runtime/socket/tcp_client_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

TcpClientSocket::TcpClientSocket(Loop& loop, Listeners listeners) : loop_(loop), listeners_(std::move(listeners)) {
  loop_.add_io_source(this);
}

TcpClientSocket::~TcpClientSocket() {
  release();
  loop_.remove_io_source(this);
}

void TcpClientSocket::connect(const std::string& ipv4_address, int port) {
  // After a close or a failure the state is no longer idle, so a second connect does nothing.
  if (state_ != State::idle) return;
  state_ = State::connecting;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  if (port < 1 || port > 65535 || inet_pton(AF_INET, ipv4_address.c_str(), &address.sin_addr) != 1) {
    pending_error_ = "invalid address";
    return;
  }
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    pending_error_ = std::strerror(errno);
    return;
  }
  // A connect that succeeds at once also stays in connecting; the socket then polls as writable
  // and finish_connect announces it.
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    pending_error_ = std::strerror(errno);
  }
}

void TcpClientSocket::write(std::span<const std::uint8_t> bytes) {
  // Bytes written while connecting wait in the queue until the socket is open.
  if (state_ == State::connecting || state_ == State::open) outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
}

void TcpClientSocket::flush() {
  if (state_ == State::open) send_pending();
}

void TcpClientSocket::close() {
  release();
  state_ = State::closed;
}

void TcpClientSocket::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  outgoing_.clear();
}

void TcpClientSocket::collect(std::vector<pollfd>& fds) {
  if (fd_ < 0 || !pending_error_.empty()) return;
  short events = 0;
  if (state_ == State::connecting) events = POLLOUT;
  // An idle socket is nearly always writable, so asking for POLLOUT with nothing queued would wake
  // the poll again and again.
  if (state_ == State::open) events = static_cast<short>(POLLIN | (outgoing_.empty() ? 0 : POLLOUT));
  if (events) fds.push_back({fd_, events, 0});
}

void TcpClientSocket::handle(std::span<const pollfd> fds) {
  // Comes before the look at fds, because collect adds no descriptor while an error is parked. The
  // state test keeps an error parked before close() from being reported after it.
  if ((state_ == State::connecting || state_ == State::open) && !pending_error_.empty()) {
    fail(pending_error_);
    return;
  }
  if (fds.empty() || fds[0].revents == 0) return;
  std::weak_ptr<bool> alive = alive_;
  if (state_ == State::connecting) {
    finish_connect();
    return;
  }
  if (state_ != State::open) return;
  if (fds[0].revents & POLLOUT) send_pending();
  if (alive.expired() || state_ != State::open) return;
  // A hang-up or socket error also goes to recv, which gives out remaining data first and then the
  // end or the error.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) read_available();
}

void TcpClientSocket::finish_connect() {
  int error = 0;
  socklen_t length = sizeof error;
  // Writable only means that the attempt is over; SO_ERROR tells whether it succeeded.
  if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) {
    fail(std::strerror(error));
    return;
  }
  state_ = State::open;
  if (listeners_.connected) listeners_.connected();
}

void TcpClientSocket::read_available() {
  std::weak_ptr<bool> alive = alive_;
  std::uint8_t chunk[16 * 1024];
  for (;;) {
    ssize_t count = ::recv(fd_, chunk, sizeof chunk, 0);
    if (count > 0) {
      if (listeners_.data) listeners_.data(std::span(chunk, static_cast<std::size_t>(count)));
      // The listener may have destroyed this object, so alive has to be tested before state_ is
      // touched.
      if (alive.expired() || state_ != State::open) return;
      continue;
    }
    if (count == 0) {
      release();
      state_ = State::closed;
      if (listeners_.closed) listeners_.closed();
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) fail(std::strerror(errno));
    return;
  }
}

void TcpClientSocket::send_pending() {
  while (!outgoing_.empty()) {
    ssize_t count = ::send(fd_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
    if (count > 0) {
      // send may take only part of the queue; the rest stays at the front for the next round.
      outgoing_.erase(outgoing_.begin(), outgoing_.begin() + count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    pending_error_ = std::strerror(errno);  // reported at the next turn, not from inside flush()
    return;
  }
}

void TcpClientSocket::fail(std::string reason) {
  release();
  pending_error_.clear();
  state_ = State::failed;
  // The reason is a parameter of its own, so it stays valid even if the listener destroys the
  // socket. Nothing may touch a member after this call.
  if (listeners_.error) listeners_.error(reason);
}

}  // namespace rt
