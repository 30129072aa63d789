/*
 * Makes requests fail in real ways, such as a refused port, an untrusted certificate, an oversized
 * body or a silent server, and checks the number and text that rt::WebClient reports. Sockets run
 * in real time while time-outs run on the loop's manual clock, so the time-out tests wait for
 * bytes to arrive and only then advance that clock. Server handlers run on other threads and share
 * atomics with the test, which tell them when to send. The last test needs no server and checks
 * how a number is read out of a failure's text.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <thread>

#include "runtime/net/arrival_window.h"
#include "tests/runtime/net/net_test_loop.h"

namespace {

// A loopback port that nothing listens on: bound once to learn a free number, then closed.
int refused_port() {
  int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0, from the zeroed struct, asks the system to pick a free port, which getsockname then
  // reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(socket_fd);
  return ntohs(address.sin_port);
}

// An HTTPS server whose certificate nobody trusts: made by the openssl tool for this run.
std::unique_ptr<httplib::Server> self_signed_server() {
  auto folder = std::filesystem::temp_directory_path() / ("rt_net_tls_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  auto key = (folder / "key.pem").string(), certificate = (folder / "certificate.pem").string();
  std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                        key + " -out " + certificate + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  auto server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
  // The server has loaded both files while being constructed, so they can go before it runs.
  std::filesystem::remove_all(folder);
  return server;
}

// This machine's first IPv4 address that is not loopback, if it has one.
std::optional<std::string> outward_address() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
    // An interface may have no address at all, so the pointer is tested before its family is read.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    auto* address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr);
    if ((ntohl(address->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    found = text;
  }
  freeifaddrs(interfaces);
  return found;
}

struct WebFailures : test::NetTestLoop {
  WebFailures() {
    server.server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("trace the user must not see", "text/plain");
    });
    server.server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(5000, 'x'), "text/plain");
    });
  }
};

TEST_F(WebFailures, EachFailureCarriesItsNumberInItsText) {
  test::LoopbackServer untrusted("127.0.0.1", self_signed_server());
  // Each connection closes after one reply, since this server is stopped before the fixture's
  // client and would otherwise wait on a kept-alive connection.
  untrusted.server.set_keep_alive_max_count(1);
  auto big = rt::WebRequest::get(server.url("/big"));
  big.max_bytes = 4096;
  const std::vector<std::pair<rt::WebRequest, int>> cases = {
      {rt::WebRequest::get("http://127.0.0.1:" + std::to_string(refused_port()) + "/x"), 1007},
      {rt::WebRequest::get(server.url("/broken"), {{"userID", "pupil"}}), 500},
      {rt::WebRequest::form_post(server.url("/missing.php"), {{"password", "hunter2"}}), 404},
      {big, rt::NetFailure::too_large},
      {rt::WebRequest::get("ftp://127.0.0.1/file"), 1001},
      {rt::WebRequest::get(untrusted.url("/", "https")), 1060},
  };
  for (const auto& [request, number] : cases) {
    auto outcome = fetch(request);
    ASSERT_TRUE(outcome.failed()) << request.url;
    EXPECT_EQ(outcome.failure->number, number) << outcome.failure->text;
    EXPECT_EQ(rt::NetFailure::number_in(outcome.failure->text), number) << outcome.failure->text;
    EXPECT_TRUE(outcome.failure->text.starts_with("Error #" + std::to_string(number) + ": "));
    EXPECT_EQ(outcome.failure->text.find("pupil"), std::string::npos) << "the query stays out of the text";
    EXPECT_EQ(outcome.failure->text.find("hunter2"), std::string::npos);
    // Holds for /broken too, although its 500 reply comes with a body, and for /big, whose 5,000
    // bytes pass the limit of 4,096.
    EXPECT_TRUE(outcome.reply.empty());
  }
}

TEST_F(WebFailures, IdleTimeOutRunsOnTheLoopClockFromTheLastByte) {
  std::atomic<bool> arrived = false, send_part = false, released = false;
  const std::string part(rt::ArrivalWindow::least_bytes, 'p');
  server.server.Get("/trickle", [&](const httplib::Request&, httplib::Response& response) {
    arrived = true;
    response.set_chunked_content_provider("text/plain", [&](std::size_t offset, httplib::DataSink& sink) {
      // The part waits for send_part; the next call, at a later offset, waits for released, so the
      // body stays open and silent after the part.
      test::LoopbackServer::stall_until(offset == 0 ? send_part : released);
      if (offset == 0) return sink.write(part.data(), part.size());
      sink.done();
      return true;
    });
  });
  auto request = rt::WebRequest::get(server.url("/trickle"));
  request.idle_timeout_seconds = 60;
  std::uint64_t loaded = 0;
  std::optional<rt::NetFailure> failure;
  auto pending = client.download(request, {[&](std::uint64_t bytes, std::uint64_t) { loaded = bytes; },
                                           {},
                                           [&](const rt::NetFailure& f) { failure = f; }});
  // The clock moves only once the request is at the server, and again only once the part has been
  // counted, so the part arrives at exactly 40 s.
  ASSERT_TRUE(pump_until([&] { return arrived.load(); }));
  loop.advance(40);
  send_part = true;
  ASSERT_TRUE(pump_until([&] { return loaded == part.size(); }));
  // 40 + 59.9 = 99.9 s is still inside the 60 s window that began at 40 s; the last 0.1 s ends it
  // at 100.
  loop.advance(59.9);
  EXPECT_FALSE(failure) << "counted from the last byte, at 40 s";
  loop.advance(0.1);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number, rt::NetFailure::idle_timeout);
  EXPECT_EQ(rt::NetFailure::number_in(failure->text), rt::NetFailure::idle_timeout);
  EXPECT_DOUBLE_EQ(loop.now(), 100);
  released = true;
}

// A body that the server sends only as the test lets its bytes go; the test moves the loop's clock on by a
// step once each step's bytes have arrived.
struct PacedReply {
  std::string what;
  std::size_t bytes_per_step;
  double step_seconds;
  std::size_t body_bytes;
  // Seconds after the start on the loop's clock; none: the body arrives whole.
  std::optional<double> fails_at;
};

// let_go counts the bytes from the start of the body that the server may send; the test raises it
// while a server thread reads it.
struct PacedBody {
  std::string bytes;
  std::atomic<std::size_t> let_go = 0;
};

TEST_F(WebFailures, FewerThanOneKibInAnyIdleWindowTimesOutAndASlowRealDownloadDoesNot) {
  // With a 60 s window, bytes at 0, 20 and 40 s make 3, well under 1,024, so the first case fails
  // at 60 s. In the second, 60 s hold at least two parts of 600, or 1,200 bytes, which is enough.
  // The third takes 3,500,000 / 50,000 = 70 steps of a second, longer than the window, yet bytes
  // keep coming.
  const std::vector<PacedReply> cases = {
      {"a byte every 20 s", 1, 20, 100, 60},
      {"600 bytes every 25 s", 600, 25, 6000, std::nullopt},
      {"50 KB/s for 70 s", 50000, 1, 3500000, std::nullopt},
  };
  // Shared with the server's workers, which may still wait on a body once the test has ended.
  auto bodies = std::make_shared<std::deque<PacedBody>>(cases.size());
  auto test_over = std::make_shared<std::atomic<bool>>(false);
  server.server.Get(R"(/paced/(\d+))", [bodies, test_over](const httplib::Request& request,
                                                           httplib::Response& response) {
    auto& body = bodies->at(std::stoul(request.matches[1]));
    response.set_content_provider(
        body.bytes.size(), "application/zip",
        [bodies, test_over, &body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (body.let_go <= offset && !*test_over && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          // Read once, so that the check and the length use the same value though the other thread
          // may raise it. If nothing was let go, the false returned breaks off the reply.
          const std::size_t let_go = body.let_go;
          return let_go > offset && sink.write(body.bytes.data() + offset, std::min(length, let_go - offset));
        });
  });
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const auto& paced = cases[index];
    SCOPED_TRACE(paced.what);
    auto& body = (*bodies)[index];
    // Filled before the request is sent, because the handler takes the body's announced size from
    // it.
    body.bytes.assign(paced.body_bytes, 'p');
    auto request = rt::WebRequest::get(server.url("/paced/" + std::to_string(index)));
    request.idle_timeout_seconds = 60;
    const double start = loop.now();
    std::uint64_t loaded = 0;
    bool whole = false;
    std::optional<double> failed_at;
    auto pending = client.download(
        request, {[&](std::uint64_t bytes, std::uint64_t) { loaded = bytes; },
                  [&](std::vector<std::uint8_t> bytes) { whole = bytes.size() == paced.body_bytes; },
                  [&](const rt::NetFailure& failure) {
                    EXPECT_EQ(failure.number, rt::NetFailure::idle_timeout);
                    failed_at = loop.now() - start;
                  }});
    // The 400 s bound stops a case that neither ends nor fails; the longest, 10 parts 25 s apart,
    // is whole at 225 s.
    while (!whole && !failed_at && loop.now() - start < 400) {
      body.let_go = std::min(body.let_go + paced.bytes_per_step, paced.body_bytes);
      // Real delivery time costs nothing on the loop's clock, which stands still until this step's
      // bytes have been counted or the download has ended.
      ASSERT_TRUE(pump_until([&] { return loaded == body.let_go || whole || failed_at; }));
      if (!whole) loop.advance(paced.step_seconds);
    }
    EXPECT_EQ(failed_at, paced.fails_at);
    EXPECT_EQ(whole, !paced.fails_at);
  }
  *test_over = true;
}

TEST_F(WebFailures, ASecretGoesOnlyOverTlsOrLoopback) {
  std::atomic<int> hits = 0;
  // Listening on all interfaces makes one server reachable both by the outward address and by
  // loopback.
  test::LoopbackServer outward("0.0.0.0");
  outward.server.set_keep_alive_max_count(1);  // it stops before the client, so it keeps no connection
  outward.server.Post("/bookLogin.php", [&](const httplib::Request&, httplib::Response& response) {
    ++hits;
    response.set_content("OK", "text/plain");
  });
  // On a machine with no outward address a private one is used; nothing needs to answer there,
  // since the refusal has to come without a connection.
  auto host = outward_address();
  std::string plain_url =
      "http://" + host.value_or("10.255.255.1") + ":" + std::to_string(outward.port()) + "/bookLogin.php";
  auto login = rt::WebRequest::form_post(plain_url, {{"login", "pupil"}, {"password", "hunter2"}});
  login.carries_secret = true;

  std::optional<rt::WebOutcome> outcome;
  auto pending = client.send(login, [&](const rt::WebOutcome& o) { outcome = o; });
  EXPECT_FALSE(outcome) << "the failure comes on the loop, not inside send";
  loop.turn(0);
  ASSERT_TRUE(outcome);
  ASSERT_TRUE(outcome->failed());
  EXPECT_EQ(outcome->failure->number, rt::NetFailure::secret_refused);
  EXPECT_EQ(outcome->failure->text.find("hunter2"), std::string::npos);

  if (host) {  // the same address without a secret is reachable, so the refusal was not the network's
    login.carries_secret = false;
    EXPECT_EQ(fetch(login).reply, "OK");
    // One hit, from the request without the secret: the refused one never reached the server.
    EXPECT_EQ(hits, 1);
  }
  auto loopback = login;
  loopback.carries_secret = true;
  loopback.url = outward.url("/bookLogin.php");
  EXPECT_EQ(fetch(loopback).reply, "OK");
}

TEST(NetFailureNumber, IsTheTextBetweenTheFirstHashAndTheNextColon) {
  // The second text has another hash and colon in its URL, so only the first hash and the colon
  // after it may count. An empty or partly numeric stretch gives no number, not 0 or the leading
  // digits.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"Error #2032: Stream Error. URL: http://a/b", 2032},
      {"Error #404: HTTP status 404. URL: http://a/#x:y", 404},
      {"no number here", std::nullopt},
      {"Error #: empty", std::nullopt},
      {"Error #12 without colon", std::nullopt},
      {"Error #1x: not a number", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(rt::NetFailure::number_in(text), number) << text;
}

}  // namespace
