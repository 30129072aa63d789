/*
 * Compares MD5 digests with known values, while random bytes and UUIDs, which differ from run to
 * run, are checked by length, form and spread instead.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "runtime/crypto/md5.h"
#include "runtime/crypto/secure_random.h"
#include "runtime/crypto/uuid.h"

namespace {

TEST(Md5, KnownDigests) {
  struct Case {
    std::string_view text;
    std::string_view digest;
  };
  // The last text gives its length of 2 because it begins with a zero byte; a view built from the
  // bare literal would end there and be empty.
  for (const Case& known : {
           Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
           Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
           Case{"The quick brown fox jumps over the lazy dog.", "e4d909c290d0fb1ca068ffaddf22cbd0"},
           Case{std::string_view("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00"},
       }) {
    EXPECT_EQ(rt::md5_hex(known.text), known.digest) << known.text;
  }
}

TEST(SecureRandom, GivesTheCountAskedAndDifferentBytesEachTime) {
  // Asking for no bytes succeeds with an empty result; it is not a failure.
  EXPECT_EQ(rt::secure_random_bytes(0)->size(), 0u);
  auto first = rt::secure_random_bytes(32);
  auto second = rt::secure_random_bytes(32);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size(), 32u);
  EXPECT_NE(*first, *second);
}

TEST(Uuid, VersionFourWithTheVariantBitsAndNoRepeats) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  std::vector<std::set<char>> digits_at(36);
  // After 2000 draws the chance that a given hex digit is still missing at a given position is
  // (15/16)^2000, about 10^-56, so the exact counts below hold in practice.
  for (int draw = 0; draw < 2000; ++draw) {
    auto uuid = rt::uuid_v4();
    ASSERT_TRUE(uuid);
    ASSERT_TRUE(std::regex_match(*uuid, form)) << *uuid;
    EXPECT_TRUE(seen.insert(*uuid).second) << *uuid;
    // The match above fixes the length at 36, which keeps i within digits_at.
    for (std::size_t i = 0; i < uuid->size(); ++i) digits_at[i].insert((*uuid)[i]);
  }
  // Every position but the dashes and the version digit varies; the variant digit takes all four values.
  for (std::size_t i = 0; i < 36; ++i) {
    std::size_t expected = (i == 8 || i == 13 || i == 18 || i == 23 || i == 14) ? 1 : i == 19 ? 4 : 16;
    EXPECT_EQ(digits_at[i].size(), expected) << "position " << i;
  }
}

}  // namespace
