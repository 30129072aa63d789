// The AMF3 codec on the values the classroom link exchanges and on hostile bytes from a peer.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/socket/amf3_decoder.h"
#include "runtime/socket/amf3_encoder.h"
#include "runtime/socket/amf3_stream_decoder.h"
#include "tests/runtime/socket/amf3_test_bytes.h"

namespace {

using rt::Amf3Decoder;
using rt::Amf3Encoder;
using rt::Amf3Type;
using rt::Amf3Value;
using amf3_test::Bytes;
using amf3_test::levels_through_references;
using amf3_test::nested_arrays;
using amf3_test::seven_deep_then;
using amf3_test::string_and_references;

// Mixes a string, an integer, a double and a boolean in one object; the round trip, truncation and
// stream tests share it.
Amf3Value answer_message() {
  return Amf3Value::object({{"command", Amf3Value::of("answer")},
                            {"quizID", Amf3Value::of(12)},
                            {"myDataGridIndex", Amf3Value::of(2.5)},
                            {"correct", Amf3Value::of(true)},
                            {"UUID", Amf3Value::of("0e6c8a52-1f1b-4c3e-9a55-d2c6e3f0b4a1")}});
}

// Builds a new decoder for each call, so no case can lean on reference tables filled by an earlier
// one.
Amf3Decoder::Result decode(const Bytes& bytes) { return Amf3Decoder().decode(bytes); }

TEST(Amf3Codec, EveryKindOfValueSurvivesTheRoundTrip) {
  // 268435455 and -268435456 are the ends of AMF3's signed 29-bit integer range, 2^28 - 1 and
  // -2^28. 2147483647 lies beyond it.
  auto nested = Amf3Value::array({Amf3Value::of(-1), Amf3Value::of(268435455), Amf3Value::of(-268435456),
                                  Amf3Value::of(2147483647), Amf3Value{}, Amf3Value::null_value(),
                                  Amf3Value::of(false), Amf3Value::date(1.7e12), Amf3Value::of("")});
  // Gives the array a named member beside its dense elements, so both parts of an AMF3 array are
  // written, with a two-byte UTF-8 character in the text.
  nested.members["name"] = Amf3Value::of("K\xC3\xA4the");
  auto message = answer_message();
  message.members["nested"] = nested;
  auto bytes = Amf3Encoder::encode(message);
  auto result = decode(bytes);
  ASSERT_EQ(result.status, Amf3Decoder::Status::complete);
  // The encoder's output must be used up to its last byte; a stream relies on this count to find
  // where the next message begins.
  EXPECT_EQ(result.consumed, bytes.size());
  // an integer past 29 bits travels as a double
  auto expected = message;
  expected.members["nested"].elements[3] = Amf3Value::of(2147483647.0);
  EXPECT_EQ(result.value, expected);
}

// [{s: "xy", b: <string ref 2>}, {s: <string ref 1>, c: <object ref 1>}]: the first object typed "Teacher"
// with the dynamic traits of one sealed member "s", the second of the same traits by trait reference.
Bytes sealed_members_and_references() {
  // String references count class and member names too: "Teacher" is 0, "s" is 1, "xy" is 2, so
  // the byte 0x04 (2 << 1) means "xy". Objects and arrays share another table, where the outer
  // array is 0 and the first object 1. Inserting a string or an object here shifts the indexes
  // after it.
  return {0x09, 0x05,                                              // array, 2 dense elements
          0x01,                                                    // no associative part
          0x0A, 0x1B, 0x0F, 'T', 'e', 'a', 'c', 'h', 'e', 'r', 0x03, 's',  // traits: dynamic, 1 sealed
          0x06, 0x05, 'x', 'y',                                    // s = "xy"
          0x03, 'b', 0x06, 0x04,                                   // b = string ref 2 ("xy")
          0x01,                                                    // end of dynamic members
          0x0A, 0x01,                                              // object by trait reference 0
          0x06, 0x02,                                              // s = string ref 1 ("s")
          0x03, 'c', 0x0A, 0x02,                                   // c = object ref 1 (the first object)
          0x01};
}

TEST(Amf3Codec, ReadsReferencesSealedMembersAndTypedObjectsAsPlainMaps) {
  auto bytes = sealed_members_and_references();
  auto result = decode(bytes);
  ASSERT_EQ(result.status, Amf3Decoder::Status::complete);
  const auto& first = result.value.elements.at(0);
  EXPECT_EQ(first.type, Amf3Type::object);
  EXPECT_EQ(first.text, "Teacher");
  EXPECT_EQ(first.member("s")->text, "xy");
  EXPECT_EQ(first.member("b")->text, "xy");
  const auto& second = result.value.elements.at(1);
  EXPECT_EQ(second.member("s")->text, "s");
  // A reference to an object yields an equal value, class name and members included.
  EXPECT_EQ(*second.member("c"), first);
}

struct HostileCase {
  const char* name;
  Bytes bytes;
  Amf3Decoder::Status status;
};

TEST(Amf3Codec, RefusesHostileValuesAndWaitsForTruncatedOnes) {
  auto message = Amf3Encoder::encode(answer_message());
  // Incomplete means that more bytes could still finish the value, invalid that none could. A huge
  // length or count must be invalid at once, or a reader would go on waiting for data that never
  // comes. The reference to itself names array 0 while that array is still being read, so it has
  // no finished value to paste.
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
  // The list itself takes table index 0, so its first element, a pair of "x", is index 1.
  Bytes bomb{0x09, (elements << 1) | 1, 0x01, 0x09, 0x05, 0x01, 0x06, 0x03, 'x', 0x06, 0x00};
  // The pair at index previous is held twice by the next pair, which becomes index previous + 1.
  // The largest reference byte is 29 << 1 = 58, below 0x80, so a single byte holds each one.
  for (std::uint8_t previous = 1; previous < elements; ++previous) {
    bomb.insert(bomb.end(), {0x09, 0x05, 0x01, 0x09, static_cast<std::uint8_t>(previous << 1), 0x09,
                             static_cast<std::uint8_t>(previous << 1)});
  }
  EXPECT_EQ(decode(bomb).status, Amf3Decoder::Status::invalid);
}

struct ReferenceCase {
  const char* name;
  Bytes bytes;
  Amf3Decoder::Status status;
};

std::vector<ReferenceCase> reference_cases() {
  // Written out, the string and its 15999 references come to 16000 * 33512 = 536,192,000 bytes,
  // from an input of 65519.
  auto expansion = string_and_references(33512, 15999);
  return {
      {"eight levels through a reference: [A, A]", seven_deep_then({0x09, 0x02}), Amf3Decoder::Status::complete},
      {"nine levels through a reference: [A, [A]]", seven_deep_then({0x09, 0x03, 0x01, 0x09, 0x02}),
       Amf3Decoder::Status::invalid},
      {"hundreds of levels through a chain of references", levels_through_references(60, 6),
       Amf3Decoder::Status::invalid},
      {"a string referenced ten times", string_and_references(40, 10), Amf3Decoder::Status::complete},
      {"64 KiB pasted into half a gigabyte", expansion, Amf3Decoder::Status::invalid},
      // refused as soon as it passes the bound, without waiting for the rest
      {"its first 40,000 bytes", Bytes(expansion.begin(), expansion.begin() + 40000), Amf3Decoder::Status::invalid},
  };
}

// The depth limit of eight counts the levels a reference brings along. [A, A] with A seven deep is
// 1 + 7 = 8 levels and passes; [A, [A]] reaches 1 + 1 + 7 = 9 and fails.
TEST(Amf3Codec, PastedValuesAreBoundByDepthAndByTheBytesTheyAdd) {
  for (const auto& reference : reference_cases()) {
    EXPECT_EQ(decode(reference.bytes).status, reference.status)
        << reference.name << " (" << reference.bytes.size() << " bytes)";
  }
  // Pins the size of the large case just under 64 KiB (65536): 9 bytes of markers and lengths,
  // 33512 of text and 2 * 15999 of references.
  EXPECT_EQ(string_and_references(33512, 15999).size(), 65519u);
}

// What the app takes in it may write back (a station's data-grid index is echoed in every answer).
TEST(Amf3Codec, AValueTheDecoderAcceptsIsWrittenInBytesItAccepts) {
  auto cases = reference_cases();
  // Counts on the order in reference_cases(): the two large inputs must stay at index 4 and 5, or
  // this cuts off other cases.
  cases.erase(cases.begin() + 4, cases.end());  // not half a gigabyte twice
  cases.push_back({"nested arrays", nested_arrays(8), Amf3Decoder::Status::complete});
  cases.push_back({"sealed members and references", sealed_members_and_references(), Amf3Decoder::Status::complete});
  for (const auto& accepted : cases) {
    auto result = decode(accepted.bytes);
    // The refused cases among the first four have no value to write back; what they must return is
    // checked in the test above.
    if (result.status != Amf3Decoder::Status::complete) continue;
    EXPECT_EQ(decode(Amf3Encoder::encode(result.value)).status, Amf3Decoder::Status::complete) << accepted.name;
  }
}

TEST(Amf3StreamDecoder, SplitAndCoalescedBytesGiveTheSameMessages) {
  auto first = answer_message();
  auto second = Amf3Value::object({{"command", Amf3Value::of("studentEndQuiz")}, {"quizID", Amf3Value::of(7)}});
  // Two messages back to back with nothing between them; the decoder has to find the boundary from
  // the values themselves.
  Bytes stream = Amf3Encoder::encode(first);
  auto more = Amf3Encoder::encode(second);
  stream.insert(stream.end(), more.begin(), more.end());

  rt::Amf3StreamDecoder together;
  EXPECT_EQ(together.append(stream), (std::vector<Amf3Value>{first, second}));

  rt::Amf3StreamDecoder byte_by_byte;
  std::vector<Amf3Value> seen;
  for (auto byte : stream) {
    // Most calls return an empty list, as a value comes out only with its last byte.
    for (auto& value : byte_by_byte.append(std::span(&byte, 1))) seen.push_back(value);
  }
  EXPECT_EQ(seen, (std::vector<Amf3Value>{first, second}));
  // A finished message must leave the buffer, otherwise its bytes would count towards the limit of
  // later ones.
  EXPECT_EQ(byte_by_byte.buffered(), 0u);
}

TEST(Amf3StreamDecoder, BreaksOnUndecodableBytesAndOnABufferPastItsLimit) {
  rt::Amf3StreamDecoder garbage;
  Bytes bytes = Amf3Encoder::encode(answer_message());
  // A byte array marker, a type the decoder refuses, right behind a whole message.
  bytes.push_back(0x0C);
  // The message completed before the bad byte is still handed over by the same call that breaks
  // the stream.
  EXPECT_EQ(garbage.append(bytes).size(), 1u);
  EXPECT_TRUE(garbage.broken());
  // Broken is final: even a well-formed message yields nothing afterwards, since the place where a
  // new value starts is no longer known.
  EXPECT_TRUE(garbage.append(Amf3Encoder::encode(answer_message())).empty());

  rt::Amf3StreamDecoder endless(64);
  Bytes long_string{0x06, 0x81, 0x00};  // a 128-byte string, past the 64-byte limit
  endless.append(long_string);
  EXPECT_TRUE(endless.broken());
}

}  // namespace
