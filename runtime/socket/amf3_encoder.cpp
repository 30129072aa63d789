/*
 * Appends one value tree to a byte vector by recursive descent. encode owns the vector and a
 * temporary encoder keeps a reference to it; each value puts out a marker byte and then its
 * payload. Lengths and integers pass through write_u29, while arrays and objects hand their named
 * members to write_members, which calls back into write_value.
 */
#include "runtime/socket/amf3_encoder.h"

#include <bit>

namespace rt {
namespace {

constexpr std::int32_t max_u29_integer = (1 << 28) - 1;
constexpr std::int32_t min_u29_integer = -(1 << 28);
constexpr std::uint8_t anonymous_dynamic_traits = 0x0B;  // inline object, inline traits, dynamic, 0 sealed

}  // namespace

std::vector<std::uint8_t> Amf3Encoder::encode(const Amf3Value& value) {
  std::vector<std::uint8_t> out;
  Amf3Encoder(out).write_value(value);
  return out;
}

void Amf3Encoder::write_u29(std::uint32_t value) {
  // Keeps the low 29 bits, which turns a negative integer into its 29-bit two's complement: -1
  // becomes 0x1FFFFFFF and goes out as FF FF FF FF.
  value &= 0x1FFFFFFF;
  if (value < 0x80) {
    out_.push_back(static_cast<std::uint8_t>(value));
  } else if (value < 0x4000) {
    // The high bit says that another byte follows. 300 is 2 * 128 + 44, so it goes out as 82 2C.
    out_.push_back(static_cast<std::uint8_t>((value >> 7) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(value & 0x7F));
  } else if (value < 0x200000) {
    out_.push_back(static_cast<std::uint8_t>((value >> 14) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(((value >> 7) & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(value & 0x7F));
  } else {
    out_.push_back(static_cast<std::uint8_t>((value >> 22) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(((value >> 15) & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(((value >> 8) & 0x7F) | 0x80));
    // A fourth byte is the last one possible, so it needs no continuation bit and carries 8 bits:
    // 7 + 7 + 7 + 8 = 29. That is why the shifts above are 22, 15 and 8.
    out_.push_back(static_cast<std::uint8_t>(value & 0xFF));
  }
}

void Amf3Encoder::write_double(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  // Most significant byte first, whatever the host's order: 1.0 starts with 3F F0.
  for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void Amf3Encoder::write_string_body(const std::string& text) {
  // The low bit set means the text follows inline; the length sits above it. "abc" gets the header
  // 7, and an empty string is the single byte 1.
  write_u29(static_cast<std::uint32_t>(text.size() << 1) | 1);
  out_.insert(out_.end(), text.begin(), text.end());
}

void Amf3Encoder::write_members(const std::map<std::string, Amf3Value>& members) {
  for (const auto& [name, member] : members) {
    if (name.empty()) continue;  // the empty name ends the member list
    write_string_body(name);
    write_value(member);
  }
  write_string_body("");
}

void Amf3Encoder::write_value(const Amf3Value& value) {
  switch (value.type) {
    case Amf3Type::undefined: out_.push_back(0x00); return;
    case Amf3Type::null: out_.push_back(0x01); return;
    case Amf3Type::boolean: out_.push_back(value.boolean ? 0x03 : 0x02); return;
    case Amf3Type::integer:
      if (value.integer < min_u29_integer || value.integer > max_u29_integer) {
        out_.push_back(0x05);
        write_double(value.integer);
      } else {
        out_.push_back(0x04);
        write_u29(static_cast<std::uint32_t>(value.integer));
      }
      return;
    case Amf3Type::number:
      out_.push_back(0x05);
      write_double(value.number);
      return;
    case Amf3Type::string:
      out_.push_back(0x06);
      write_string_body(value.text);
      return;
    case Amf3Type::date:
      out_.push_back(0x08);
      // Only the inline flag; the bits above it carry nothing for a date.
      write_u29(1);
      write_double(value.number);
      return;
    case Amf3Type::array:
      out_.push_back(0x09);
      // The dense count comes before the named members, the dense elements after them.
      write_u29(static_cast<std::uint32_t>(value.elements.size() << 1) | 1);
      write_members(value.members);
      for (const auto& element : value.elements) write_value(element);
      return;
    case Amf3Type::object:
      out_.push_back(0x0A);
      out_.push_back(anonymous_dynamic_traits);
      write_string_body("");
      write_members(value.members);
      return;
  }
}

}  // namespace rt
