/*
 * Builds values through factories that set the type and the one field that goes with it, and looks
 * members up by name. Readers have to check the type first, since the other fields keep their
 * defaults.
 */
#include "runtime/socket/amf3_value.h"

#include <utility>

namespace rt {
namespace {

// Untouched fields stay at their defaults, which equality relies on because it compares all
// fields, not just the one in use.
Amf3Value of_type(Amf3Type type) {
  Amf3Value value;
  value.type = type;
  return value;
}

}  // namespace

Amf3Value Amf3Value::null_value() { return of_type(Amf3Type::null); }

Amf3Value Amf3Value::of(bool value) {
  auto made = of_type(Amf3Type::boolean);
  made.boolean = value;
  return made;
}

Amf3Value Amf3Value::of(std::int32_t value) {
  auto made = of_type(Amf3Type::integer);
  made.integer = value;
  return made;
}

Amf3Value Amf3Value::of(double value) {
  auto made = of_type(Amf3Type::number);
  made.number = value;
  return made;
}

// String literals get here through the const char* overload; without it they would convert to
// bool.
Amf3Value Amf3Value::of(std::string value) {
  auto made = of_type(Amf3Type::string);
  made.text = std::move(value);
  return made;
}

Amf3Value Amf3Value::date(double milliseconds) {
  auto made = of_type(Amf3Type::date);
  made.number = milliseconds;
  return made;
}

Amf3Value Amf3Value::array(std::vector<Amf3Value> elements) {
  auto made = of_type(Amf3Type::array);
  made.elements = std::move(elements);
  return made;
}

Amf3Value Amf3Value::object(std::map<std::string, Amf3Value> members) {
  auto made = of_type(Amf3Type::object);
  made.members = std::move(members);
  return made;
}
// The pointer leads into this value's own map, so it lasts only as long as that entry does.
const Amf3Value* Amf3Value::member(std::string_view name) const {
  if (is_scalar()) return nullptr;
  auto found = members.find(std::string(name));
  return found == members.end() ? nullptr : &found->second;
}

std::string_view amf3_type_name(Amf3Type type) {
  switch (type) {
    case Amf3Type::undefined: return "undefined";
    case Amf3Type::null: return "null";
    case Amf3Type::boolean: return "boolean";
    case Amf3Type::integer: return "integer";
    case Amf3Type::number: return "double";
    case Amf3Type::string: return "string";
    case Amf3Type::date: return "date";
    case Amf3Type::array: return "array";
    case Amf3Type::object: return "object";
  }
  // Reached only by a number outside the enum.
  return "undefined";
}

}  // namespace rt
