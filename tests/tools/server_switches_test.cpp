/*
 * Changes the switches of the fixture's running server from the test thread and watches what an
 * HTTP client then receives. Where a reply has to be pending while a switch changes, the request
 * runs in std::async and arrived() confirms that the server has recorded it before the test goes
 * on. That order matters: a switch lifted before the request arrives would prove nothing. A read
 * that times out comes back from reply_of as "#Read".
 */
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "tests/tools/school_server_fixture.h"

namespace {

using ServerSwitches = SchoolServerFixture;
using RootMode = school::ServerSwitches::RootMode;
using namespace std::chrono_literals;

// A reply that does not come within a short wait: the switch keeps the server from sending anything.
std::string reply_with_short_wait(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  // httplib takes seconds and then microseconds, so this is a wait of 0.3 seconds.
  client.set_read_timeout(0, 300000);
  return SchoolServerFixture::reply_of(client.Get(path.c_str()));
}

// Waits (bounded) until the server has recorded `count` requests to `script`.
bool arrived(school::SchoolServer& server, const std::string& script, std::size_t count = 1) {
  // Polls up to 1000 times at 5 ms, so about five seconds at the least before giving up. The final
  // comparison is for equality, so one request too many fails just as one too few does.
  for (int i = 0; i < 1000 && server.requests().to(script).size() < count; ++i)
    std::this_thread::sleep_for(5ms);
  return server.requests().to(script).size() == count;
}

TEST_F(ServerSwitches, ASilentRootAcceptsAndNeverAnswersUntilTheSwitchIsLifted) {
  server->switches().set_root_mode(RootMode::silent);
  EXPECT_EQ(reply_with_short_wait(server->port(), "/"), "#Read");
  EXPECT_TRUE(arrived(*server, "/"));

  auto waiting = std::async(std::launch::async, [&] { return reply_of(client().Get("/")); });
  // The count is 2 because the timed-out request above has already been recorded.
  ASSERT_TRUE(arrived(*server, "/", 2));
  server->switches().clear();
  EXPECT_EQ(waiting.get(), "Book Club school server\n");
}

TEST_F(ServerSwitches, AnEmptyRootAnswersNothing) {
  server->switches().set_root_mode(RootMode::empty);
  auto result = client().Get("/");
  // Tells an empty reply with status 200 apart from a connection that failed.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "");
}

TEST_F(ServerSwitches, AStalledScriptSendsNothingWhileTheOthersAnswer) {
  auto quiz = script_path("primary_getQXML.php") +
              "?userID=pupil1&uid=1001&userType=student&teacherOrStudent=S"
              "&exid=5001&versionnumber=1&tt=1";
  server->switches().stall("primary_getQXML.php");
  EXPECT_EQ(reply_with_short_wait(server->port(), quiz), "#Read");
  EXPECT_TRUE(arrived(*server, "primary_getQXML.php"));
  EXPECT_NE(post_form("bookPlayAgain.php", login_fields("pupil1")), "#Read");

  // With a duration the stall is only a delay. It takes the place of the endless stall set above,
  // so the same request now gets its whole reply.
  server->switches().stall("primary_getQXML.php", 20ms);
  EXPECT_EQ(reply_of(client().Get(quiz.c_str())), "<quiz><title>Farm Words</title><questions/></quiz>");
}

TEST_F(ServerSwitches, StoppingReleasesAStalledRequest) {
  server->switches().stall("files/logo/logo.png");
  auto waiting =
      std::async(std::launch::async, [&] { return reply_of(client().Get("/files/logo/logo.png")); });
  ASSERT_TRUE(arrived(*server, "files/logo/logo.png"));
  // waiting.get() returns only once the client's request has ended, so stop() has to release the
  // held request. The check below leaves open which failure the client sees; it only rules out the
  // file's content.
  server->stop();
  EXPECT_NE(waiting.get(), "not really a picture");
}

TEST_F(ServerSwitches, AScriptAnswersTheStatusWordOrHttpStatusItIsGiven) {
  server->switches().answer_with("bookPlayAgain.php", "INVALIDUSER");
  server->switches().answer_http_status("/", 500);
  EXPECT_EQ(post_form("bookPlayAgain.php", login_fields("pupil1")), "INVALIDUSER");
  EXPECT_EQ(reply_of(client().Get("/")), "HTTP 500");
  server->switches().clear();
  EXPECT_NE(post_form("bookPlayAgain.php", login_fields("pupil1")), "INVALIDUSER");
  EXPECT_EQ(reply_of(client().Get("/")), "Book Club school server\n");
}

TEST_F(ServerSwitches, AFileCutShortIsAnnouncedWholeAndEndsAfterItsCut) {
  // The file has 204800 bytes and the cut falls after 71680, so the reply ends 133120 bytes early.
  write_text(folder_ / "files/books/v2_book_1_1.zip", std::string(200 * 1024, 'p'));
  server->switches().cut_short("files/books/v2_book_1_1.zip", 70 * 1024);
  std::string announced;
  std::size_t received = 0;
  // The response handler runs once the headers are in and before the body, so the announced length
  // is caught although the request as a whole fails.
  auto result = client().Get(
      "/files/books/v2_book_1_1.zip",
      [&](const httplib::Response& response) {
        announced = response.get_header_value("Content-Length");
        return true;
      },
      [&](const char*, std::size_t length) {
        received += length;
        return true;
      });
  EXPECT_FALSE(result);
  EXPECT_EQ(announced, std::to_string(200 * 1024));
  EXPECT_EQ(received, 70u * 1024);
  server->switches().clear();
  EXPECT_EQ(reply_of(client().Get("/files/books/v2_book_1_1.zip")).size(), 200u * 1024);
}

TEST_F(ServerSwitches, ATrickledReplySendsItsBodyOnlyAsTheTestLetsItGoAndTheRestOnceLifted) {
  const std::vector<std::pair<std::string, std::string>> replies{
      {"files/logo/logo.png", "/files/logo/logo.png"},
      {"primary_getQXML.php", script_path("primary_getQXML.php") +
                                  "?userID=pupil1&uid=1001&userType=student&teacherOrStudent=S"
                                  "&exid=5001&versionnumber=1&tt=1"}};
  for (const auto& [name, path] : replies) {
    SCOPED_TRACE(name);
    const std::string whole = reply_of(client().Get(path.c_str()));
    server->switches().trickle(name);
    // Written by the client's thread and polled by the test's, hence atomic.
    std::atomic<std::size_t> received = 0;
    // path is a structured binding, which not every compiler lets a lambda capture by reference,
    // so the lambda takes its own copy.
    auto waiting = std::async(std::launch::async, [&, path = path] {
      std::string body;
      client().Get(path.c_str(), [&](const char* data, std::size_t length) {
        body.append(data, length);
        received = body.size();
        return true;
      });
      return body;
    });
    // Waits for at least this many bytes but accepts only exactly this many, so a server that
    // sends more than it was allowed fails as well.
    auto received_reaches = [&](std::size_t bytes) {
      for (int i = 0; i < 1000 && received < bytes; ++i) std::this_thread::sleep_for(5ms);
      return received == bytes;
    };
    server->switches().let_trickle(3);
    EXPECT_TRUE(received_reaches(3));
    // Allowances add up: 3 bytes and then 2 more make 5 received.
    server->switches().let_trickle(2);
    EXPECT_TRUE(received_reaches(5));
    server->switches().clear();
    EXPECT_EQ(waiting.get(), whole);
  }
}

}  // namespace
