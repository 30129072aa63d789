/*
 * Builds one line of text by walking the value recursively into a single stream. One helper writes
 * a value behind its type name, the other writes name=value pairs and calls the first for each
 * value. A top-level object goes straight to its members, so it shows neither type name nor
 * braces, while a nested object shows both.
 */
#include "tools/teacher_station/message_log_line.h"

#include <sstream>

namespace station {
namespace {

// Declared ahead because the two helpers call each other.
void describe(std::ostringstream& out, const rt::Amf3Value& value);

void describe_members(std::ostringstream& out, const rt::Amf3Value& value) {
  const char* separator = "";
  for (const auto& [name, member] : value.members) {
    out << separator << name << "=";
    describe(out, member);
    separator = " ";
  }
}

void describe(std::ostringstream& out, const rt::Amf3Value& value) {
  out << rt::amf3_type_name(value.type);
  switch (value.type) {
    case rt::Amf3Type::boolean: out << ":" << (value.boolean ? "true" : "false"); break;
    case rt::Amf3Type::integer: out << ":" << value.integer; break;
    case rt::Amf3Type::number:
    case rt::Amf3Type::date: out << ":" << value.number; break;
    case rt::Amf3Type::string: out << ":\"" << value.text << "\""; break;
    case rt::Amf3Type::array:
      out << ":[";
      for (std::size_t i = 0; i < value.elements.size(); ++i) {
        if (i) out << ",";
        describe(out, value.elements[i]);
      }
      // An AMF3 array can hold numbered elements and named members together; the space is written
      // only when both are there, as in array:[integer:1,integer:2 a=boolean:true].
      if (!value.members.empty()) out << (value.elements.empty() ? "" : " ");
      describe_members(out, value);
      out << "]";
      break;
    case rt::Amf3Type::object:
      out << ":{";
      describe_members(out, value);
      out << "}";
      break;
    // Values of the remaining types are shown by their type name alone.
    default: break;
  }
}

}  // namespace

std::string message_log_line(const rt::Amf3Value& message) {
  std::ostringstream out;
  if (message.type == rt::Amf3Type::object) {
    describe_members(out, message);
  } else {
    describe(out, message);
  }
  return out.str();
}

}  // namespace station
