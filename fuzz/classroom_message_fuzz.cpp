// Any bytes from a classroom station, once decoded: every member of every message taken as text, cut to
// the link's length and percent-unescaped as the link does, stays valid, and the bytes taken as a scanned
// address are only let through as a dotted quad with a port.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/misc_package/whole_number.h"
#include "app/networking_package/classroom_address.h"
#include "app/networking_package/classroom_value_text.h"
#include "runtime/display/utf8.h"
#include "runtime/socket/amf3_stream_decoder.h"

namespace {

constexpr std::size_t station_text_limit = 200;

void check_text(const std::string& text) {
  auto code_points = rt::utf8_to_code_points(text);
  if (code_points.size() > station_text_limit) code_points.resize(station_text_limit);
  const std::string cut = rt::code_points_to_utf8(code_points);
  if (rt::utf8_to_code_points(cut) != code_points) __builtin_trap();
  app::read_whole_number(text);
  if (app::percent_unescape(text).size() > text.size()) __builtin_trap();
}

void check_scan(std::string_view text) {
  const auto address = app::read_scanned_address(text);
  if (address.port < 0 || address.port > 65535) __builtin_trap();
  if (!app::is_classroom_address(address.ip, address.port)) return;
  if (address.port == 0 || address.ip.find_first_not_of("0123456789.") != std::string::npos) __builtin_trap();
}

void check_value(const rt::Amf3Value& value) {
  check_text(app::classroom_value_text(value));
  for (const auto& [name, member] : value.members) check_value(member);
  for (const auto& element : value.elements) check_value(element);
  if (value.type == rt::Amf3Type::string) check_scan(value.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::Amf3StreamDecoder stream;
  for (const auto& message : stream.append(std::span<const std::uint8_t>(data, size))) check_value(message);
  check_scan(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
