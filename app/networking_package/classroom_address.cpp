/*
 * Splits a scanned "address:port" text and decides whether an address may be connected to. The
 * reading is lenient and refuses nothing: a bad port just stays 0. The refusing is done by
 * is_classroom_address, so a scan has to pass through it before a socket is opened.
 */
#include "app/networking_package/classroom_address.h"

#include <array>
#include <optional>

#include "app/misc_package/whole_number.h"

namespace app {
namespace {

std::optional<std::array<int, 4>> dotted_quad(std::string_view ip) {
  std::array<int, 4> parts{};
  std::size_t part = 0;
  std::size_t digits = 0;
  for (char c : ip) {
    if (c == '.') {
      // "10..0.1" fails here on its empty part. A fourth dot is refused too, before parts[4] could
      // be written.
      if (digits == 0 || ++part == parts.size()) return std::nullopt;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      parts[part] = parts[part] * 10 + (c - '0');
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (part != 3 || digits == 0) return std::nullopt;
  for (int value : parts) {
    if (value > 255) return std::nullopt;
  }
  return parts;
}

}  // namespace

bool is_classroom_address(std::string_view ip, int port) {
  if (port < 1 || port > 65535) return false;
  auto parts = dotted_quad(ip);
  if (!parts) return false;
  int a = (*parts)[0];
  int b = (*parts)[1];
  return a == 10 || a == 127 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168) ||
         (a == 169 && b == 254);
}

scanned_address read_scanned_address(std::string_view text) {
  // Without a ":" the whole text becomes the address and the port stays 0, which
  // is_classroom_address refuses.
  const auto first = text.find(':');
  scanned_address address{std::string(text.substr(0, first))};
  if (first == std::string_view::npos) return address;
  const auto second = text.find(':', first + 1);
  const auto number = read_whole_number(
      text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
  if (number && *number >= 0 && *number <= 65535) address.port = static_cast<int>(*number);
  return address;
}

}  // namespace app
