#include "runtime/net/address_rules.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace rt {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

UrlHandle parse(std::string_view url) {
  UrlHandle handle(curl_url());
  if (!handle) return nullptr;
  std::string text(url);
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return nullptr;
  return handle;
}

std::optional<std::string> lowered_part(CURLU* url, CURLUPart which) {
  char* value = nullptr;
  if (curl_url_get(url, which, &value, 0) != CURLUE_OK) return std::nullopt;
  std::string text(value);
  curl_free(value);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool is_loopback_host(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
  return (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

bool may_carry_secret(std::string_view url) {
  auto handle = parse(url);
  if (!handle) return false;
  auto scheme = lowered_part(handle.get(), CURLUPART_SCHEME);
  auto host = lowered_part(handle.get(), CURLUPART_HOST);
  if (!scheme || !host) return false;
  return *scheme == "https" || (*scheme == "http" && is_loopback_host(*host));
}

std::string shown_address(std::string_view url) {
  auto handle = parse(url);
  if (!handle) return "(invalid address)";
  for (auto which :
       {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT}) {
    curl_url_set(handle.get(), which, nullptr, 0);
  }
  char* value = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_URL, &value, 0) != CURLUE_OK) return "(invalid address)";
  std::string text(value);
  curl_free(value);
  return text;
}

}  // namespace rt
