/*
 * Decodes one AMF3 value by recursive descent over a byte span. Amf3Decoder::decode makes a Reader
 * for the call; its read_value takes a marker byte and passes on to the reader for that kind,
 * which calls read_value again for what is nested. The Reader carries one position, running totals
 * of values and pasted bytes, and three tables for strings, traits and objects that later bytes
 * refer to by index, so entries must be added in the order they appear. A read that returns false
 * has set the failure, and callers return at once.
 */
#include "runtime/socket/amf3_decoder.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {
namespace {

using Status = Amf3Decoder::Status;

enum Marker : std::uint8_t {
  marker_undefined = 0x00,
  marker_null = 0x01,
  marker_false = 0x02,
  marker_true = 0x03,
  marker_integer = 0x04,
  marker_double = 0x05,
  marker_string = 0x06,
  marker_date = 0x08,
  marker_array = 0x09,
  marker_object = 0x0A,
};

// The shape of an object: sealed values come without names, in the order of sealed_names; dynamic
// means that named members follow them.
struct Traits {
  std::string class_name;
  bool dynamic = false;
  std::vector<std::string> sealed_names;
  std::size_t name_bytes = 0;  // of the class name and the sealed names, which every object of them copies
};

// An object-table entry: the finished value, how many values it holds and the bytes it would take written
// out in full, or none while it is being read (a reference to it then would be a cycle).
struct TableEntry {
  std::optional<Amf3Value> value;
  std::size_t value_count = 0;
  std::size_t bytes = 0;
};

// The levels of arrays and objects in `value`, itself included: 0 for a value of neither kind.
int levels_of(const Amf3Value& value) {
  if (value.is_scalar()) return 0;
  int below = 0;
  for (const auto& element : value.elements) below = std::max(below, levels_of(element));
  for (const auto& [name, member] : value.members) below = std::max(below, levels_of(member));
  // An array holding an array of numbers gives 2, an empty array 1.
  return 1 + below;
}

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::size_t max_bytes) : bytes_(bytes), max_bytes_(max_bytes) {}

  bool read_value(Amf3Value& out, int depth);
  Status failure() const { return failure_; }
  std::size_t offset() const { return offset_; }

 private:
  bool fail(Status status) {
    failure_ = status;
    return false;
  }
  // Fails as incomplete when `count` more bytes are not there yet, as invalid when they would pass the
  // bytes a value may span.
  bool need(std::size_t count) {
    // The first test keeps the sum from wrapping on a huge count. The limit comes before the
    // buffer's end, so a length that can never fit is invalid at once instead of incomplete, which
    // would leave a stream waiting.
    if (count > max_bytes_ || offset_ + count > max_bytes_) return fail(Status::invalid);
    if (offset_ + count > bytes_.size()) return fail(Status::incomplete);
    return true;
  }
  bool count_values(std::size_t count) {
    values_ += count;
    return values_ <= Amf3Decoder::max_values || fail(Status::invalid);
  }
  // Counts the bytes a reference copies in; refused at once past the multiple of the bytes read so far, so
  // that no message is ever made much larger than it came.
  bool count_pasted(std::size_t bytes) {
    pasted_ += bytes;
    // After 100 bytes read, references may have pasted 1600 in all; the allowance grows as reading
    // goes on.
    return pasted_ <= Amf3Decoder::max_expansion * offset_ || fail(Status::invalid);
  }
  std::size_t written_bytes() const { return offset_ + pasted_; }
  bool read_byte(std::uint8_t& out);
  bool read_u29(std::uint32_t& out);
  bool read_double(double& out);
  bool read_string(std::string& out);
  bool read_date(Amf3Value& out, int depth);
  bool read_array(Amf3Value& out, int depth);
  bool read_object(Amf3Value& out, int depth);
  bool read_traits(std::uint32_t header, Traits& out);
  bool read_dynamic_members(Amf3Value& out, int depth);
  // Reads the reference form of a value kept in the object table (low bit of `header` clear): a copy, which
  // must fit the depth bound where it is pasted.
  bool copy_reference(std::uint32_t header, Amf3Value& out, int depth);
  std::size_t open_entry();
  void close_entry(std::size_t index, const Amf3Value& value, std::size_t values_before, std::size_t bytes_before);

  std::span<const std::uint8_t> bytes_;
  std::size_t max_bytes_;
  std::size_t offset_ = 0;
  std::size_t values_ = 0;
  std::size_t pasted_ = 0;
  Status failure_ = Status::invalid;
  std::vector<std::string> strings_;
  std::vector<Traits> traits_;
  std::vector<TableEntry> objects_;
};

bool Reader::read_byte(std::uint8_t& out) {
  if (!need(1)) return false;
  out = bytes_[offset_++];
  return true;
}

bool Reader::read_u29(std::uint32_t& out) {
  out = 0;
  // Seven bits a byte, highest first, while the top bit is set; a fourth byte gives all eight, 29
  // in all. The bytes 0x81 0x00 make 1 * 128 + 0 = 128.
  for (int i = 0; i < 4; ++i) {
    std::uint8_t byte = 0;
    if (!read_byte(byte)) return false;
    if (i == 3) {
      out = (out << 8) | byte;
      return true;
    }
    out = (out << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return true;
  }
  return true;
}

bool Reader::read_double(double& out) {
  if (!need(8)) return false;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | bytes_[offset_++];
  out = std::bit_cast<double>(bits);
  return true;
}

bool Reader::read_string(std::string& out) {
  std::uint32_t header = 0;
  if (!read_u29(header)) return false;
  if (!(header & 1)) {
    // A clear low bit means a table index, a set one an inline length: header 7 is three bytes of
    // text, header 4 is entry 2.
    std::size_t index = header >> 1;
    if (index >= strings_.size()) return fail(Status::invalid);
    if (!count_pasted(strings_[index].size())) return false;
    out = strings_[index];
    return true;
  }
  std::size_t length = header >> 1;
  if (!need(length)) return false;
  out.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  offset_ += length;
  // Empty strings take no table place; storing one would shift the indexes after it.
  if (length > 0) strings_.push_back(out);
  return true;
}

// Takes the table place before the contents are read, because a container's index comes before
// those of what it holds. An index is returned, as nested values may grow the vector and move its
// entries.
std::size_t Reader::open_entry() {
  objects_.emplace_back();
  return objects_.size() - 1;
}

void Reader::close_entry(std::size_t index, const Amf3Value& value, std::size_t values_before,
                         std::size_t bytes_before) {
  objects_[index] = {value, values_ - values_before, written_bytes() - bytes_before};
}

bool Reader::copy_reference(std::uint32_t header, Amf3Value& out, int depth) {
  std::size_t index = header >> 1;
  // An entry without a value is still open, so the reference points at a container around it.
  if (index >= objects_.size() || !objects_[index].value) return fail(Status::invalid);
  const auto& entry = objects_[index];
  // Three levels pasted at depth 6 would reach 9 and are refused, though the entry was fine where
  // it was first read.
  if (depth + levels_of(*entry.value) > Amf3Decoder::max_depth) return fail(Status::invalid);
  // Both budgets are charged before the copy is made; the values come on top of the one read_value
  // counted for the reference itself.
  if (!count_values(entry.value_count) || !count_pasted(entry.bytes)) return false;
  out = *entry.value;
  return true;
}

bool Reader::read_date(Amf3Value& out, int depth) {
  std::uint32_t header = 0;
  if (!read_u29(header)) return false;
  if (!(header & 1)) return copy_reference(header, out, depth);
  double milliseconds = 0;
  if (!read_double(milliseconds)) return false;
  out = Amf3Value::date(milliseconds);
  objects_.push_back({out, 1, 10});  // marker, header and 8 bytes
  return true;
}

bool Reader::read_dynamic_members(Amf3Value& out, int depth) {
  for (;;) {
    std::string name;
    if (!read_string(name)) return false;
    if (name.empty()) return true;
    Amf3Value member;
    if (!read_value(member, depth + 1)) return false;
    out.members.insert_or_assign(std::move(name), std::move(member));
  }
}

bool Reader::read_array(Amf3Value& out, int depth) {
  std::uint32_t header = 0;
  if (!read_u29(header)) return false;
  if (!(header & 1)) return copy_reference(header, out, depth);
  std::size_t dense_count = header >> 1;
  if (!need(dense_count)) return false;  // every element takes at least a byte
  // read_value has already counted the array itself; taking one off includes it, so [1, 2] is
  // stored as 3 values.
  std::size_t values_before = values_ - 1;
  std::size_t bytes_before = written_bytes();
  std::size_t entry = open_entry();
  out = Amf3Value::array({});
  if (!read_dynamic_members(out, depth)) return false;
  out.elements.reserve(dense_count);
  for (std::size_t i = 0; i < dense_count; ++i) {
    Amf3Value element;
    if (!read_value(element, depth + 1)) return false;
    out.elements.push_back(std::move(element));
  }
  close_entry(entry, out, values_before, bytes_before);
  return true;
}

bool Reader::read_traits(std::uint32_t header, Traits& out) {
  // Low bits of the header: 1 object inline, 2 traits inline, 4 externalizable, 8 dynamic, then
  // the sealed count. 0x2B means both inline, dynamic, with two sealed names.
  if (!(header & 2)) {
    std::size_t index = header >> 2;
    if (index >= traits_.size()) return fail(Status::invalid);
    if (!count_pasted(traits_[index].name_bytes)) return false;
    out = traits_[index];
    return true;
  }
  if (header & 4) return fail(Status::invalid);  // externalizable: its bytes mean only what a class says
  out.dynamic = (header & 8) != 0;
  std::size_t sealed_count = header >> 4;
  if (!need(sealed_count)) return false;
  if (!read_string(out.class_name)) return false;
  for (std::size_t i = 0; i < sealed_count; ++i) {
    std::string name;
    if (!read_string(name)) return false;
    out.name_bytes += name.size();
    out.sealed_names.push_back(std::move(name));
  }
  out.name_bytes += out.class_name.size();
  // Stored before the object's members are read, so a nested object can already refer to it.
  traits_.push_back(out);
  return true;
}

bool Reader::read_object(Amf3Value& out, int depth) {
  std::uint32_t header = 0;
  if (!read_u29(header)) return false;
  if (!(header & 1)) return copy_reference(header, out, depth);
  // Measured before the traits, so that class and member names count in the entry's bytes.
  std::size_t bytes_before = written_bytes();
  // A copy of its own, because nested objects may grow the traits table while the names are
  // walked.
  Traits traits;
  if (!read_traits(header, traits)) return false;
  std::size_t values_before = values_ - 1;
  std::size_t entry = open_entry();
  out = Amf3Value::object({});
  out.text = traits.class_name;
  for (auto& name : traits.sealed_names) {
    Amf3Value member;
    if (!read_value(member, depth + 1)) return false;
    out.members.insert_or_assign(name, std::move(member));
  }
  if (traits.dynamic && !read_dynamic_members(out, depth)) return false;
  close_entry(entry, out, values_before, bytes_before);
  return true;
}

bool Reader::read_value(Amf3Value& out, int depth) {
  if (depth > Amf3Decoder::max_depth) return fail(Status::invalid);
  if (!count_values(1)) return false;
  std::uint8_t marker = 0;
  if (!read_byte(marker)) return false;
  switch (marker) {
    case marker_undefined: out = {}; return true;
    case marker_null: out = Amf3Value::null_value(); return true;
    case marker_false: out = Amf3Value::of(false); return true;
    case marker_true: out = Amf3Value::of(true); return true;
    case marker_integer: {
      // 0x1FFFFFFF has bit 28 set, so the three bits above are filled in and it becomes -1;
      // 0x0FFFFFFF stays 268435455.
      std::uint32_t raw = 0;
      if (!read_u29(raw)) return false;
      // 29-bit two's complement
      std::int32_t value = (raw & 0x10000000u) ? static_cast<std::int32_t>(raw | 0xE0000000u)
                                               : static_cast<std::int32_t>(raw);
      out = Amf3Value::of(value);
      return true;
    }
    case marker_double: {
      double value = 0;
      if (!read_double(value)) return false;
      out = Amf3Value::of(value);
      return true;
    }
    case marker_string: {
      std::string text;
      if (!read_string(text)) return false;
      out = Amf3Value::of(std::move(text));
      return true;
    }
    case marker_date: return read_date(out, depth);
    // At depth 8 scalars are still read, but a container there is refused before its contents.
    case marker_array: return depth < Amf3Decoder::max_depth ? read_array(out, depth) : fail(Status::invalid);
    case marker_object: return depth < Amf3Decoder::max_depth ? read_object(out, depth) : fail(Status::invalid);
    default: return fail(Status::invalid);
  }
}

}  // namespace

Amf3Decoder::Result Amf3Decoder::decode(std::span<const std::uint8_t> bytes) const {
  // Tables and totals start empty for each call, so after an incomplete result the value is read
  // again from its first byte.
  Reader reader(bytes, max_bytes_);
  Result result;
  if (reader.read_value(result.value, 0)) {
    result.status = Status::complete;
    // Bytes after the value are no error; consumed tells where they start.
    result.consumed = reader.offset();
  } else {
    result.status = reader.failure();
    result.value = {};
  }
  return result;
}

}  // namespace rt
