#pragma once
// A real HTTP (or HTTPS) server on a loopback ephemeral port, running on its own thread for the length of
// a test.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace test {

class LoopbackServer {
 public:
  explicit LoopbackServer(const std::string& host = "127.0.0.1",
                          std::unique_ptr<httplib::Server> made = std::make_unique<httplib::Server>())
      : owned_(std::move(made)), server(*owned_) {
    port_ = server.bind_to_any_port(host);
    thread_ = std::thread([this] { server.listen_after_bind(); });
    for (int waited = 0; port_ > 0 && !server.is_running() && waited < 5000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~LoopbackServer() {
    server.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

  // For handlers that hold a reply back: waits until `released` is set, at most a few seconds of wall time,
  // so that a failing test never hangs the server.
  static void stall_until(const std::atomic<bool>& released) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!released && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  std::unique_ptr<httplib::Server> owned_;

 public:
  httplib::Server& server;

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace test
