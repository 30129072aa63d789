// The AMF3 codec on the values the classroom link exchanges and on hostile bytes from a peer.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/socket/amf3_decoder.h"
#include "runtime/socket/amf3_encoder.h"
#include "runtime/socket/amf3_stream_decoder.h"

namespace {

using rt::Amf3Decoder;
using rt::Amf3Encoder;
using rt::Amf3Type;
using rt::Amf3Value;
using Bytes = std::vector<std::uint8_t>;

Amf3Value answer_message() {
  return Amf3Value::object({{"command", Amf3Value::of("answer")},
                            {"quizID", Amf3Value::of(12)},
                            {"myDataGridIndex", Amf3Value::of(2.5)},
                            {"correct", Amf3Value::of(true)},
                            {"UUID", Amf3Value::of("0e6c8a52-1f1b-4c3e-9a55-d2c6e3f0b4a1")}});
}

Amf3Decoder::Result decode(const Bytes& bytes) { return Amf3Decoder().decode(bytes); }

TEST(Amf3Codec, EveryKindOfValueSurvivesTheRoundTrip) {
  auto nested = Amf3Value::array({Amf3Value::of(-1), Amf3Value::of(268435455), Amf3Value::of(-268435456),
                                  Amf3Value::of(2147483647), Amf3Value{}, Amf3Value::null_value(),
                                  Amf3Value::of(false), Amf3Value::date(1.7e12), Amf3Value::of("")});
  nested.members["name"] = Amf3Value::of("K\xC3\xA4the");
  auto message = answer_message();
  message.members["nested"] = nested;
  auto bytes = Amf3Encoder::encode(message);
  auto result = decode(bytes);
  ASSERT_EQ(result.status, Amf3Decoder::Status::complete);
  EXPECT_EQ(result.consumed, bytes.size());
  // an integer past 29 bits travels as a double
  auto expected = message;
  expected.members["nested"].elements[3] = Amf3Value::of(2147483647.0);
  EXPECT_EQ(result.value, expected);
}

TEST(Amf3Codec, ReadsReferencesSealedMembersAndTypedObjectsAsPlainMaps) {
  // {a: "xy", b: <string ref 0>, c: <object ref 0>} where the object is typed "Teacher" with sealed "s",
  // then a second object of the same traits by trait reference.
  Bytes bytes{0x09, 0x05,                                  // array, 2 dense elements
              0x01,                                        // no associative part
              0x0A, 0x1B, 0x0F, 'T', 'e', 'a', 'c', 'h', 'e', 'r', 0x03, 's',  // traits: dynamic, 1 sealed
              0x06, 0x05, 'x', 'y',                        // s = "xy"
              0x03, 'b', 0x06, 0x04,                       // b = string ref 2 ("xy")
              0x01,                                        // end of dynamic members
              0x0A, 0x01,                                  // object by trait reference 0
              0x06, 0x02,                                  // s = string ref 1 ("s")
              0x03, 'c', 0x0A, 0x02,                       // c = object ref 1 (the first object)
              0x01};
  auto result = decode(bytes);
  ASSERT_EQ(result.status, Amf3Decoder::Status::complete);
  const auto& first = result.value.elements.at(0);
  EXPECT_EQ(first.type, Amf3Type::object);
  EXPECT_EQ(first.text, "Teacher");
  EXPECT_EQ(first.member("s")->text, "xy");
  EXPECT_EQ(first.member("b")->text, "xy");
  const auto& second = result.value.elements.at(1);
  EXPECT_EQ(second.member("s")->text, "s");
  EXPECT_EQ(*second.member("c"), first);
}

struct HostileCase {
  const char* name;
  Bytes bytes;
  Amf3Decoder::Status status;
};

Bytes nested_arrays(int depth) {
  Bytes bytes;
  for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
  bytes.push_back(0x01);
  return bytes;
}

TEST(Amf3Codec, RefusesHostileValuesAndWaitsForTruncatedOnes) {
  auto message = Amf3Encoder::encode(answer_message());
  std::vector<HostileCase> cases{
      {"truncated", Bytes(message.begin(), message.end() - 3), Amf3Decoder::Status::incomplete},
      {"empty", {}, Amf3Decoder::Status::incomplete},
      {"eight levels deep", nested_arrays(8), Amf3Decoder::Status::complete},
      {"nine levels deep", nested_arrays(9), Amf3Decoder::Status::invalid},
      {"huge string length", {0x06, 0xFF, 0xFF, 0xFF, 0xFF}, Amf3Decoder::Status::invalid},
      {"huge dense count", {0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01}, Amf3Decoder::Status::invalid},
      {"huge sealed count", {0x0A, 0xBF, 0xFF, 0xFF, 0xF3, 0x01}, Amf3Decoder::Status::invalid},
      {"string reference out of range", {0x06, 0x02}, Amf3Decoder::Status::invalid},
      {"object reference out of range", {0x0A, 0x04}, Amf3Decoder::Status::invalid},
      {"trait reference out of range", {0x0A, 0x05}, Amf3Decoder::Status::invalid},
      {"reference to itself", {0x09, 0x01, 0x03, 'a', 0x09, 0x00, 0x01}, Amf3Decoder::Status::invalid},
      {"externalizable", {0x0A, 0x07, 0x07, 'F', 'l', 'e', 'x', 0x01}, Amf3Decoder::Status::invalid},
      {"xml document", {0x07, 0x01}, Amf3Decoder::Status::invalid},
      {"byte array", {0x0C, 0x03, 0x00}, Amf3Decoder::Status::invalid},
      {"unknown marker", {0x11}, Amf3Decoder::Status::invalid},
  };
  for (const auto& hostile : cases) {
    EXPECT_EQ(decode(hostile.bytes).status, hostile.status) << hostile.name;
  }
}

TEST(Amf3Codec, CopiesOfReferencesAreCounted) {
  // A list whose every element holds the one before it twice: 2^30 values if references were copied
  // unchecked, from under 200 bytes.
  constexpr int elements = 30;
  Bytes bomb{0x09, (elements << 1) | 1, 0x01, 0x09, 0x05, 0x01, 0x06, 0x03, 'x', 0x06, 0x00};
  for (std::uint8_t previous = 1; previous < elements; ++previous) {
    bomb.insert(bomb.end(), {0x09, 0x05, 0x01, 0x09, static_cast<std::uint8_t>(previous << 1), 0x09,
                             static_cast<std::uint8_t>(previous << 1)});
  }
  EXPECT_EQ(decode(bomb).status, Amf3Decoder::Status::invalid);
}

TEST(Amf3StreamDecoder, SplitAndCoalescedBytesGiveTheSameMessages) {
  auto first = answer_message();
  auto second = Amf3Value::object({{"command", Amf3Value::of("studentEndQuiz")}, {"quizID", Amf3Value::of(7)}});
  Bytes stream = Amf3Encoder::encode(first);
  auto more = Amf3Encoder::encode(second);
  stream.insert(stream.end(), more.begin(), more.end());

  rt::Amf3StreamDecoder together;
  EXPECT_EQ(together.append(stream), (std::vector<Amf3Value>{first, second}));

  rt::Amf3StreamDecoder byte_by_byte;
  std::vector<Amf3Value> seen;
  for (auto byte : stream) {
    for (auto& value : byte_by_byte.append(std::span(&byte, 1))) seen.push_back(value);
  }
  EXPECT_EQ(seen, (std::vector<Amf3Value>{first, second}));
  EXPECT_EQ(byte_by_byte.buffered(), 0u);
}

TEST(Amf3StreamDecoder, BreaksOnUndecodableBytesAndOnABufferPastItsLimit) {
  rt::Amf3StreamDecoder garbage;
  Bytes bytes = Amf3Encoder::encode(answer_message());
  bytes.push_back(0x0C);
  EXPECT_EQ(garbage.append(bytes).size(), 1u);
  EXPECT_TRUE(garbage.broken());
  EXPECT_TRUE(garbage.append(Amf3Encoder::encode(answer_message())).empty());

  rt::Amf3StreamDecoder endless(64);
  Bytes long_string{0x06, 0x81, 0x00};  // a 128-byte string, past the 64-byte limit
  endless.append(long_string);
  EXPECT_TRUE(endless.broken());
}

}  // namespace
