/*
 * Checks which characters a restriction pattern lets through, one code point at a time. Each
 * pattern comes with a string whose characters must all be accepted and another whose characters
 * must all be refused.
 */
#include "runtime/display/character_restriction.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/display/utf8.h"

namespace {

TEST(CharacterRestriction, AcceptsWhatThePatternNames) {
  struct Case {
    const char* pattern;
    const char* accepted;
    const char* refused;
  };
  // A caret switches from adding to removing: A-Z^Q takes B, drops Q and never had a. A leading
  // caret starts from everything. A backslash makes the next character literal, and a hyphen at
  // either end stands for itself.
  const Case cases[] = {
      {"a-zA-Z0-9 ", "azAZ09 m", "-_@.\u00e9!"},
      {"A-Za-z0-9\\-_@.", "aZ5-_@.", " !#^\\"},
      {"A-Z^Q", "ABPRZ", "Qa "},
      {"^0-9", "a Z-!", "059"},
      {"a-z^aeiou", "bcdz", "aeiouB"},
      {"\\^\\\\", "^\\", "a"},
      {"-a", "-a", "b"},
      {"a-", "a-", "b"},
      {"", "", "a 1"},
      {"\u00e0-\u00ff", "\u00e9\u00fc", "e"},
  };
  for (const auto& [pattern, accepted, refused] : cases) {
    rt::CharacterRestriction restriction(pattern);
    for (char32_t c : rt::utf8_to_code_points(accepted)) {
      EXPECT_TRUE(restriction.accepts(c)) << pattern << " should accept U+" << std::hex << int(c);
    }
    for (char32_t c : rt::utf8_to_code_points(refused)) {
      EXPECT_FALSE(restriction.accepts(c)) << pattern << " should refuse U+" << std::hex << int(c);
    }
  }
}

TEST(CharacterRestriction, NoPatternAcceptsEverything) {
  rt::CharacterRestriction anything;
  for (char32_t c : std::u32string(U"a -\u00e9\u2022")) EXPECT_TRUE(anything.accepts(c));
}

}  // namespace
