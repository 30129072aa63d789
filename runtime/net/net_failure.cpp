#include "runtime/net/net_failure.h"

#include <curl/curl.h>

#include <charconv>

#include "runtime/net/address_rules.h"

namespace rt {

NetFailure NetFailure::make(int number, std::string_view description, std::string_view url) {
  std::string text = "Error #" + std::to_string(number) + ": " + std::string(description);
  if (!text.ends_with('.')) text += '.';
  text += " URL: " + shown_address(url);
  return {number, std::move(text)};
}

NetFailure NetFailure::from_curl(int curl_code, std::string_view url) {
  return make(curl_base + curl_code, curl_easy_strerror(static_cast<CURLcode>(curl_code)), url);
}

NetFailure NetFailure::from_http_status(long status, std::string_view url) {
  return make(static_cast<int>(status), "HTTP status " + std::to_string(status), url);
}

std::optional<int> NetFailure::number_in(std::string_view failure_text) {
  auto hash = failure_text.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  auto colon = failure_text.find(':', hash + 1);
  if (colon == std::string_view::npos) return std::nullopt;
  auto digits = failure_text.substr(hash + 1, colon - hash - 1);
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

}  // namespace rt
