#pragma once
// One value of the AMF3 encoding as this runtime holds it. Objects, typed or not, are plain member maps: a
// class name from the wire is kept as text and never names anything to make.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class Amf3Type { undefined, null, boolean, integer, number, string, date, array, object };

struct Amf3Value {
  Amf3Type type = Amf3Type::undefined;
  bool boolean = false;
  std::int32_t integer = 0;
  double number = 0;                         // a double, or a date's milliseconds since 1970
  std::string text;                          // a string; the class name of a typed object
  std::vector<Amf3Value> elements;           // the dense part of an array
  std::map<std::string, Amf3Value> members;  // an object's members; an array's associative part

  static Amf3Value null_value();
  static Amf3Value of(bool value);
  static Amf3Value of(std::int32_t value);
  static Amf3Value of(double value);
  static Amf3Value of(std::string value);
  static Amf3Value of(const char* value) { return of(std::string(value)); }
  static Amf3Value date(double milliseconds);
  static Amf3Value array(std::vector<Amf3Value> elements);
  static Amf3Value object(std::map<std::string, Amf3Value> members);

  // The member of that name, or null when this is no object or array or has none.
  const Amf3Value* member(std::string_view name) const;
  // Whether this is a value without members or elements (neither an object nor an array).
  bool is_scalar() const { return type != Amf3Type::array && type != Amf3Type::object; }

  bool operator==(const Amf3Value& other) const = default;
};

// The type's AMF3 name as a log shows it: "undefined", "null", "boolean", "integer", "double", "string",
// "date", "array", "object".
std::string_view amf3_type_name(Amf3Type type);

}  // namespace rt
