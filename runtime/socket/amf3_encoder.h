#pragma once
// Writes values in the AMF3 encoding: objects as anonymous dynamic objects (an empty class name, no sealed
// members), arrays with their associative part first, strings inline (no references), integers outside the
// 29-bit range as doubles.

#include <cstdint>
#include <vector>

#include "runtime/socket/amf3_value.h"

namespace rt {

class Amf3Encoder {
 public:
  static std::vector<std::uint8_t> encode(const Amf3Value& value);

 private:
  explicit Amf3Encoder(std::vector<std::uint8_t>& out) : out_(out) {}

  void write_value(const Amf3Value& value);
  void write_u29(std::uint32_t value);
  void write_double(double value);
  void write_string_body(const std::string& text);
  void write_members(const std::map<std::string, Amf3Value>& members);

  std::vector<std::uint8_t>& out_;
};

}  // namespace rt
