/*
 * Fetches files from the running school server and checks the bytes, headers and status codes it
 * answers with. The whole-file test uses the ordinary HTTP client, while the path test writes its
 * requests to a socket so that dots, escapes and doubled slashes arrive unchanged. Both build on
 * the folder and server the fixture sets up.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "tests/tools/school_server_fixture.h"

namespace {

using DataFiles = SchoolServerFixture;

// The status code of a GET sent byte for byte as given, so no client library tidies the path first.
int raw_status(int port, const std::string& path) {
  int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return close(sock), -1;
  // "Connection: close" makes the server end the stream after its reply, which is what ends the
  // read loop below.
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  if (write(sock, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
    return close(sock), -1;
  std::string reply;
  char buffer[4096];
  for (ssize_t got; (got = read(sock, buffer, sizeof buffer)) > 0;)
    reply.append(buffer, static_cast<std::size_t>(got));
  close(sock);
  if (!reply.starts_with("HTTP/1.1 ")) return -1;
  // "HTTP/1.1 " is nine characters long, so in "HTTP/1.1 200 OK" the three from index 9 are "200".
  return std::stoi(reply.substr(9, 3));
}

TEST_F(DataFiles, AFileIsServedWholeWithItsLengthAnnounced) {
  std::string bytes(300 * 1024, '\0');
  // The fixed seed gives the same 307200 bytes on every run.
  std::mt19937 random(7);
  for (auto& byte : bytes) byte = static_cast<char>(random());
  write_text(folder_ / "files/books/v2_book_1_1.zip", bytes);
  auto result = client().Get("/files/books/v2_book_1_1.zip");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(bytes.size()));
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/zip");
  // Compared inside EXPECT_TRUE so that a mismatch does not print both bodies.
  EXPECT_TRUE(result->body == bytes);
}

TEST_F(DataFiles, PathsThatLeaveTheFilesFolderAreRefused) {
  // The link's own path lies inside files/ but its target does not, so checking the text of the
  // path alone would let it through.
  std::filesystem::create_symlink(folder_ / "accounts.json", folder_ / "files/accounts_link.json");
  std::filesystem::create_directories(folder_ / "files/books");
  for (const char* path :
       {"/files/../school.json", "/files/%2e%2e/school.json", "/files/books/../../accounts.json",
        "/files/..%2faccounts.json", "/files//etc/passwd", "/files/%2fetc/passwd",
        "/files/books%5c..%5c..%5cschool.json", "/files/accounts_link.json", "/files/./logo/logo.png",
        "/files/C:/school.json", "/files/logo/logo.png%00.txt"}) {
    EXPECT_EQ(raw_status(server->port(), path), 403) << path;
  }
  // These show that 403 is kept for refused paths: a plain file is served, while a missing name
  // and a folder both give 404.
  EXPECT_EQ(raw_status(server->port(), "/files/logo/logo.png"), 200);
  EXPECT_EQ(raw_status(server->port(), "/files/logo/missing.png"), 404);
  EXPECT_EQ(raw_status(server->port(), "/files/logo"), 404);
}

}  // namespace
