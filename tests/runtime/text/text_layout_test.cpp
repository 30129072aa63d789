/*
 * Lays out short styled texts and checks the numbers that come back: lines, character boxes,
 * widths and heights, and near the end the pixels painted through cairo. A UTF-8 string usually
 * goes through styled() into code points and then into LaidOut, whose layout is queried. Exact
 * widths are compared with a second layout or with the frame, since glyph sizes depend on the font
 * in use. Indices count code points, and ranges leave out their end.
 */
#include "runtime/display/text_layout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/display/utf8.h"

namespace {

// The text is decoded before it is stored, so positions later given to set_format count code
// points.
rt::StyledText styled(const std::string& text, const rt::TextFormat& format = {}) {
  rt::StyledText styled_text;
  styled_text.assign(rt::utf8_to_code_points(text), format);
  return styled_text;
}

struct LaidOut {
  rt::TextLayout layout;

  // The width breaks lines when wrap is set; without wrap it still serves as the frame for
  // alignment.
  LaidOut(const rt::StyledText& text, double width, bool wrap, bool masked = false) {
    layout.lay_out(text, {}, masked, width, wrap);
  }
  // A line's begin and length count code points, so the string is decoded before the cut and
  // encoded again after it. A line number past the end gives an empty string.
  std::string line_text(const std::string& text, std::size_t line) const {
    auto found = layout.line(line);
    return found ? rt::code_points_to_utf8(rt::utf8_to_code_points(text).substr(found->begin, found->length))
                 : "";
  }
};

const std::string sentence = "The cat sat on the mat and looked at the big red ball";

TEST(TextLayout, ALongerTextMeasuresWiderAndWrapsIntoMoreLines) {
  LaidOut short_text(styled("The cat"), 120, true);
  LaidOut long_text(styled(sentence), 120, true);
  LaidOut unwrapped(styled(sentence), 120, false);

  EXPECT_GT(unwrapped.layout.text_width(), short_text.layout.text_width());
  EXPECT_GT(unwrapped.layout.text_width(), 120);
  EXPECT_EQ(unwrapped.layout.num_lines(), 1u);
  EXPECT_EQ(short_text.layout.num_lines(), 1u);
  EXPECT_GE(long_text.layout.num_lines(), 3u);
  EXPECT_LE(long_text.layout.text_width(), 120);
  // In one format every line is equally high and nothing is added between them: four lines of
  // height 15 would make 60.
  EXPECT_NEAR(long_text.layout.text_height(), short_text.layout.text_height() * long_text.layout.num_lines(),
              1e-6);
}

TEST(TextLayout, LinesCoverTheTextInOrderAndBreakAtWords) {
  LaidOut wrapped(styled(sentence), 120, true);
  std::string joined;
  std::size_t next = 0;
  for (std::size_t i = 0; i < wrapped.layout.num_lines(); ++i) {
    auto line = wrapped.layout.line(i);
    ASSERT_TRUE(line);
    // Each line must begin where the one before it ended, starting from 0, so no character is lost
    // or claimed twice, not even the space at a break.
    EXPECT_EQ(line->begin, next);
    next = line->begin + line->length;
    joined += wrapped.line_text(sentence, i);
    EXPECT_EQ(wrapped.layout.line_index_of_char(line->begin), i);
  }
  EXPECT_EQ(joined, sentence);
  // The space at a break stays with the line it ends.
  EXPECT_EQ(wrapped.line_text(sentence, 0).back(), ' ');
  EXPECT_FALSE(wrapped.layout.line(wrapped.layout.num_lines()));
  EXPECT_FALSE(wrapped.layout.line_index_of_char(sentence.size()));
}

TEST(TextLayout, CharBoxesIncreaseAlongALineAndRestartOnTheNext) {
  LaidOut wrapped(styled(sentence), 120, true);
  auto second_line = wrapped.layout.line(1);
  ASSERT_TRUE(second_line);
  // The characters before the second line's begin are those of the first line. Their boxes must
  // touch: one box's right edge is the next one's left edge.
  for (std::size_t i = 1; i < second_line->begin; ++i) {
    auto before = *wrapped.layout.char_box(i - 1);
    auto box = *wrapped.layout.char_box(i);
    EXPECT_NEAR(box.x, before.x + before.width, 1e-6) << i;
    EXPECT_EQ(box.y, before.y);
    // A space is let off, since one at a break may be given no width.
    EXPECT_TRUE(sentence[i] == ' ' || box.width > 0) << i;
  }
  auto first = *wrapped.layout.char_box(0);
  auto restart = *wrapped.layout.char_box(second_line->begin);
  EXPECT_NEAR(restart.x, first.x, 1e-6);
  EXPECT_NEAR(restart.y, first.y + first.height, 1e-6);
  EXPECT_FALSE(wrapped.layout.char_box(sentence.size()));
}

TEST(TextLayout, ABiggerSizeOnARangeWidensThatRangeOnly) {
  const std::string text = "one two three";
  rt::StyledText plain = styled(text);
  rt::StyledText bigger = styled(text);
  rt::TextFormat big;
  big.size = 24;
  bigger.set_format(big, 4, 7);  // "two"
  LaidOut a(plain, 300, false);
  LaidOut b(bigger, 300, false);

  // Measures from the left edge of the first character to the right edge of the last, so end must
  // be greater than begin.
  auto width_of = [](const rt::TextLayout& layout, std::size_t begin, std::size_t end) {
    return layout.char_box(end - 1)->x + layout.char_box(end - 1)->width - layout.char_box(begin)->x;
  };
  EXPECT_NEAR(width_of(b.layout, 0, 4), width_of(a.layout, 0, 4), 1e-6);
  // The factor 2 rests on a default size of 12 against the 24 set above. The tolerance is wider
  // than for the untouched ranges, as glyph widths need not scale exactly.
  EXPECT_NEAR(width_of(b.layout, 4, 7), 2 * width_of(a.layout, 4, 7), 0.05);
  EXPECT_NEAR(width_of(b.layout, 7, 13), width_of(a.layout, 7, 13), 1e-6);
  EXPECT_GT(b.layout.text_height(), a.layout.text_height());
}

TEST(TextLayout, AlignmentPlacesLinesInTheFrame) {
  struct Case {
    rt::TextAlign align;
    double expected_left;  // as a share of the room left over
  };
  for (const auto& [align, share] : {Case{rt::TextAlign::left, 0}, Case{rt::TextAlign::center, 0.5},
                                      Case{rt::TextAlign::right, 1}}) {
    rt::TextFormat format;
    format.align = align;
    LaidOut laid_out(styled("abc", format), 200, false);
    // If the text is 20 wide, 180 is left over, and the first box starts at 0, 90 or 180.
    const double room = 200 - laid_out.layout.text_width();
    EXPECT_NEAR(laid_out.layout.char_box(0)->x, room * share, 0.01) << static_cast<int>(align);
  }
}

TEST(TextLayout, LeadingAndLetterSpacingAddTheirPixels) {
  rt::TextFormat spaced;
  spaced.leading = 5;
  spaced.letter_spacing = 2;
  LaidOut plain(styled("abc\nde"), 200, false);
  LaidOut loose(styled("abc\nde", spaced), 200, false);
  // Two lines take the leading once, between them, so the height grows by 5 and not by 10.
  EXPECT_NEAR(loose.layout.text_height(), plain.layout.text_height() + 5, 0.01);
  EXPECT_NEAR(loose.layout.text_width(), plain.layout.text_width() + 2 * 2, 0.01);  // two gaps
}

TEST(TextLayout, JustifiedLinesFillTheWidthButTheLast) {
  rt::TextFormat justified;
  justified.align = rt::TextAlign::justify;
  LaidOut laid_out(styled(sentence, justified), 120, true);
  ASSERT_GE(laid_out.layout.num_lines(), 3u);
  // Trailing spaces still belong to the line, so they are stepped over to reach the last visible
  // character. The line must hold at least one character that is not a space.
  auto right_edge = [&](std::size_t line) {
    auto found = *laid_out.layout.line(line);
    std::size_t last = found.begin + found.length - 1;
    while (sentence[last] == ' ') --last;
    return laid_out.layout.char_box(last)->x + laid_out.layout.char_box(last)->width;
  };
  EXPECT_NEAR(right_edge(0), 120, 0.5);
  EXPECT_NEAR(right_edge(1), 120, 0.5);
  EXPECT_LT(right_edge(laid_out.layout.num_lines() - 1), 110);
}

TEST(TextLayout, AMaskedTextShowsOneBulletPerCharacter) {
  LaidOut masked(styled("Wim"), 200, false, true);
  LaidOut bullets(styled("\u2022\u2022\u2022"), 200, false);
  // W and i differ in width, so three equal bullets can only match if the letters themselves were
  // not measured.
  EXPECT_NEAR(masked.layout.text_width(), bullets.layout.text_width(), 1e-6);
  EXPECT_NEAR(masked.layout.char_box(1)->x, bullets.layout.char_box(1)->x, 1e-6);
}

TEST(TextLayout, CharacterIndicesCountCodePointsNotBytes) {
  // Seven code points in eight bytes, as the accented letter takes two. Index 5 is the o, while 7
  // is past the end although it would still be a valid byte offset.
  const std::string text = "caf\u00e9 ok";
  LaidOut laid_out(styled(text), 200, false);
  EXPECT_TRUE(laid_out.layout.char_box(5));
  EXPECT_FALSE(laid_out.layout.char_box(7));
  EXPECT_EQ(laid_out.layout.line(0)->length, 7u);
  EXPECT_EQ(laid_out.layout.index_at(laid_out.layout.char_box(5)->x + 0.1, 1), 5u);
}

TEST(TextLayout, ANulCharacterDoesNotCutTheText) {
  rt::StyledText text;
  // The length is passed because the constructor that takes only a pointer would stop at the NUL
  // and keep two characters.
  text.assign(std::u32string(U"he\0llo", 6), {});
  rt::TextLayout layout;
  layout.lay_out(text, {}, false, 200, false);
  EXPECT_EQ(layout.line(0)->length, 6u);
  EXPECT_GT(layout.char_box(5)->x, layout.char_box(2)->x);
}

// Counts the pixels of an image whose colour is near `rgb` inside a box.
int pixels_near(cairo_surface_t* surface, const rt::TextBox& box, std::uint32_t rgb) {
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int count = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      // An RGB24 pixel fills 32 bits with its top byte unused, hence the step of 4 and the mask.
      // Rows are stride bytes apart.
      std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
      auto near = [&](int shift) {
        // The margin lets in edge pixels blended slightly with the background. White stays out
        // when red is sought: 0xFF and 0xCC differ by 51.
        return std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) < 40;
      };
      if (near(16) && near(8) && near(0)) ++count;
    }
  }
  return count;
}

TEST(TextLayout, DrawsEachRangeInItsColour) {
  rt::TextFormat red;
  red.size = 24;
  red.color = 0xCC0000;
  rt::TextFormat blue = red;
  blue.color = 0x0099FF;
  rt::StyledText text = styled("HHH HHH", red);
  text.set_format(blue, 4, 7);
  LaidOut laid_out(text, 200, false);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 40);
  cairo_t* cairo = cairo_create(surface);
  // A new image starts as zeros, which is black, so the white ground has to be painted before the
  // text.
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  laid_out.layout.draw(cairo);

  const rt::TextBox first = *laid_out.layout.char_box(0);
  const rt::TextBox last = *laid_out.layout.char_box(6);
  EXPECT_GT(pixels_near(surface, first, 0xCC0000), 20);
  EXPECT_EQ(pixels_near(surface, first, 0x0099FF), 0);
  EXPECT_GT(pixels_near(surface, last, 0x0099FF), 20);
  EXPECT_EQ(pixels_near(surface, last, 0xCC0000), 0);
  EXPECT_EQ(pixels_near(surface, *laid_out.layout.char_box(3), 0xCC0000), 0);  // the space
  // The checks above are EXPECTs, which carry on after a failure, so both cairo objects are still
  // released.
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}

}  // namespace
