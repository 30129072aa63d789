#pragma once
// A TCP client socket on the loop: a non-blocking connect to an IPv4 address and port, then bytes both ways.
// Every event (connected, data, closed by the far end, error) arrives on the loop's thread during its I/O
// turn, never from inside a call, so a connect refused at once (a bad address, port 0) reports its error on
// the next turn. A listener may close or destroy the socket; nothing of it runs afterwards. After close()
// no event is delivered.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/loop/io_source.h"
#include "runtime/loop/loop.h"

namespace rt {

class TcpClientSocket final : public IoSource {
 public:
  struct Listeners {
    std::function<void()> connected;
    std::function<void(std::span<const std::uint8_t> bytes)> data;
    std::function<void()> closed;
    std::function<void(const std::string& reason)> error;
  };

  TcpClientSocket(Loop& loop, Listeners listeners);
  ~TcpClientSocket() override;
  TcpClientSocket(const TcpClientSocket&) = delete;
  TcpClientSocket& operator=(const TcpClientSocket&) = delete;

  void connect(const std::string& ipv4_address, int port);
  bool connected() const { return state_ == State::open; }
  // Queues bytes; they go out at flush() and in the loop's turns until all are written.
  void write(std::span<const std::uint8_t> bytes);
  void flush();
  void close();

  void collect(std::vector<pollfd>& fds) override;
  void handle(std::span<const pollfd> fds) override;

 private:
  enum class State { idle, connecting, open, failed, closed };

  void finish_connect();
  void read_available();
  void send_pending();
  void fail(std::string reason);
  void release();

  Loop& loop_;
  Listeners listeners_;
  State state_ = State::idle;
  int fd_ = -1;
  std::string pending_error_;
  std::vector<std::uint8_t> outgoing_;
  // Expires when the socket is destroyed, so handle() can tell whether a listener destroyed it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
