/*
 * Edits a StyledText and checks the text together with its format runs, the half-open ranges of
 * characters that share a format. Sizes serve as labels to tell formats apart. The UTF-8
 * conversion is tested here as well.
 */
#include "runtime/display/styled_text.h"

#include <gtest/gtest.h>

#include "runtime/display/utf8.h"

namespace {

rt::TextFormat sized(double size) {
  rt::TextFormat format;
  format.size = size;
  return format;
}

std::vector<std::tuple<std::size_t, std::size_t, double>> runs_of(const rt::StyledText& text) {
  std::vector<std::tuple<std::size_t, std::size_t, double>> runs;
  for (const auto& run : text.runs()) runs.emplace_back(run.begin, run.end, run.format.size);
  return runs;
}

TEST(StyledText, EditsKeepTheFormatsOfUntouchedCharacters) {
  rt::StyledText text;
  text.assign(U"abcdef", sized(10));
  text.set_format(sized(20), 2, 4);
  text.insert(3, U"XY", sized(30));
  EXPECT_EQ(text.text(), U"abcXYdef");
  // The insertion splits the size 20 run "cd" around "XY", and the characters behind it move up by
  // two.
  EXPECT_EQ(runs_of(text), (decltype(runs_of(text)){{0, 2, 10}, {2, 3, 20}, {3, 5, 30}, {5, 6, 20}, {6, 8, 10}}));
  text.erase(1, 6);
  EXPECT_EQ(text.text(), U"aef");
  // With b, c, X, Y and d gone, the two size 10 pieces meet and must merge into one run.
  EXPECT_EQ(runs_of(text), (decltype(runs_of(text)){{0, 3, 10}}));
}

TEST(StyledText, RangesAreClampedToTheText) {
  rt::StyledText text;
  text.assign(U"abc", sized(10));
  text.set_format(sized(20), 2, 99);
  text.set_format(sized(30), 5, 9);
  text.erase(7, 9);
  text.insert(42, U"d", sized(40));
  EXPECT_EQ(text.text(), U"abcd");
  // The range from 5 to 9 and the erase from 7 lie past the end and do nothing, while the insert
  // at 42 appends.
  EXPECT_EQ(runs_of(text), (decltype(runs_of(text)){{0, 2, 10}, {2, 3, 20}, {3, 4, 40}}));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(rt::utf8_to_code_points("a\xC3\xA9\xE2\x80\xA2"), U"a\u00e9\u2022");
  // Each byte that fits no valid sequence gives one replacement character, and the "(" after the
  // cut-off 0xC3 survives.
  EXPECT_EQ(rt::utf8_to_code_points("\xC3(\xFF\xC0\xAF\xED\xA0\x80"),
            U"\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(rt::utf8_to_code_points("\xF0\x9F\x98"), U"\uFFFD\uFFFD\uFFFD");
  const std::u32string round = U"caf\u00e9 \U0001F600";
  EXPECT_EQ(rt::utf8_to_code_points(rt::code_points_to_utf8(round)), round);
}

}  // namespace
