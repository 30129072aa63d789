#pragma once
// Why a web request or download failed: an error number and a text that carries it as "Error #N: ...",
// so that whoever shows or routes the failure can cut the number out of the text alone.
//
// The numbers:
//   400-599    the server answered with that HTTP status (e.g. 404, 500)
//   1000 + c   libcurl failed with CURLcode c, among them
//              1003 malformed address, 1006 host not resolved, 1007 could not connect,
//              1028 wall-clock time-out, 1035 TLS handshake failed, 1052 empty reply,
//              1056 connection broken while receiving, 1060 server certificate not trusted
//   1100       idle time-out: fewer than 1 KiB within some window of the request's idle time on the loop's
//              clock (nothing at all, or a byte now and then)
//   1101       the reply is larger than the request's size limit
//   1102       a request carrying a secret was refused for a plain-http, non-loopback address
//   1104       a download could not be written to its file
//   1105       a download could not be written to its file: the disk is full
// The text names the address without its query, fragment or user part, since those may hold user data.

#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct NetFailure {
  static constexpr int curl_base = 1000;
  static constexpr int idle_timeout = 1100;
  static constexpr int too_large = 1101;
  static constexpr int secret_refused = 1102;
  static constexpr int file_write = 1104;
  static constexpr int disk_full = 1105;

  int number = 0;
  std::string text;  // "Error #N: description. URL: address"

  static NetFailure make(int number, std::string_view description, std::string_view url);
  static NetFailure from_curl(int curl_code, std::string_view url);
  static NetFailure from_http_status(long status, std::string_view url);

  // The text between the first "#" and the first ":" after it, read as a number.
  static std::optional<int> number_in(std::string_view failure_text);
};

}  // namespace rt
