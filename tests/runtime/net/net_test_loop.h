#pragma once
// A loopback server, a manual-clock loop with its web client, and a way to wait for a handler while real
// I/O runs. The server is made first and stopped last, after the client has closed its connections, so
// that no kept-alive connection holds the server's stop back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"
#include "tests/runtime/net/loopback_server.h"

namespace test {

struct NetTestLoop : ::testing::Test {
  LoopbackServer server;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  rt::WebClient& client = loop.service<rt::WebClient>();

  // Runs real I/O without moving the manual clock until `done` holds.
  bool pump_until(const std::function<bool()>& done) { return loop.pump_until(done, 10); }

  // Sends `request` and waits for its outcome.
  rt::WebOutcome fetch(rt::WebRequest request) {
    std::optional<rt::WebOutcome> outcome;
    auto pending = client.send(std::move(request), [&](const rt::WebOutcome& o) { outcome = o; });
    EXPECT_TRUE(pump_until([&] { return outcome.has_value(); }));
    return outcome.value_or(rt::WebOutcome{});
  }
};

}  // namespace test
