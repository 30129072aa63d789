/*
 * Drives text fields in two ways. The OnStage tests send typing, keys and taps through a stage and
 * watch the text, the focus and the logged events, while the TextField tests set up a field alone
 * and read its measurements. Drawing is checked by rendering into a small cairo image and
 * comparing pixels, mostly between two fields, so few exact colours or glyph shapes are written
 * down. Expected sizes are derived from the field's own text size and gutter instead of being
 * fixed numbers.
 */
#include "runtime/display/text_field.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/stage.h"

namespace {

// Owns an image and the cairo context that draws on it, and releases both when it goes out of
// scope.
struct Surface {
  cairo_surface_t* surface;
  cairo_t* cr;

  Surface(int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr(cairo_create(surface)) {
    // A new image surface starts out zeroed, which is black in this format; white paint makes
    // undrawn pixels read as 0xFFFFFF.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  std::vector<std::uint32_t> pixels() {
    // Cairo may hold back drawing, so it must be flushed before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Rows are stride bytes apart, which can be more than width * 4. The top byte of an RGB24
        // pixel is unused, so it is masked off before pixels are compared.
        out.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF);
      }
    }
    return out;
  }
  // How many pixels of a column are darker than mid grey.
  int dark_in_column(int x) {
    const auto all = pixels();
    const int width = cairo_image_surface_get_width(surface);
    int count = 0;
    // pixels() returns the rows one after another, so steps of one width stay in the same column.
    for (std::size_t i = static_cast<std::size_t>(x); i < all.size(); i += static_cast<std::size_t>(width)) {
      // Looks at the blue byte only, which is enough for black on white.
      if ((all[i] & 0xFF) < 0x80) ++count;
    }
    return count;
  }
};

std::vector<std::uint32_t> drawn(const rt::TextField& field) {
  // The image is exactly as large as the field. The field draws from its own origin, so its
  // position on the stage makes no difference to the result.
  Surface surface(static_cast<int>(field.field_width()), static_cast<int>(field.field_height()));
  field.draw(surface.cr);
  return surface.pixels();
}

rt::TextFormat format_of_size(double size) {
  rt::TextFormat format;
  format.size = size;
  return format;
}

// A 400 by 300 stage with one input field covering x 10 to 210 and y 10 to 40. Five kinds of event
// are logged in the order they arrive, so tests can check both their number and their sequence.
struct OnStage : ::testing::Test {
  // Must stay above stage, whose initialiser uses it: members are built in this order and
  // destroyed in reverse.
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 400, 300);
  std::shared_ptr<rt::TextField> field = std::make_shared<rt::TextField>();
  std::vector<std::string> events;

  void SetUp() override {
    field->set_type(rt::TextFieldType::input);
    field->set_default_format(format_of_size(20));
    field->set_position(10, 10);
    field->set_size(200, 30);
    stage->add_child(field);
    for (auto type : {rt::event_type::change, rt::event_type::focus_in, rt::event_type::focus_out,
                      rt::event_type::keyboard_shown, rt::event_type::keyboard_hidden}) {
      field->add_listener(type, [this](rt::Event& event) { events.push_back(event.type()); });
    }
  }
  void type(const std::string& text) { stage->text_input(text); }
  long count(std::string_view type) const { return std::count(events.begin(), events.end(), type); }
};

TEST_F(OnStage, TypedTextKeepsOnlyWhatThePatternAllowsUpToMaxChars) {
  field->set_restrict("A-Za-z0-9\\-_@.");
  field->set_max_chars(8);
  stage->set_focus(field);
  type("ab c!d");
  // The blank and the "!" are dropped and the rest of the same input is kept.
  EXPECT_EQ(field->text(), "abcd");
  type("e-f_g@h.i");
  // Four places are left of the eight, so only "e-f_" goes in, though all nine characters are
  // allowed.
  EXPECT_EQ(field->text(), "abcde-f_");
  type("j");
  EXPECT_EQ(field->text(), "abcde-f_");
  // The "j" that found no room changed nothing and must not be reported.
  EXPECT_EQ(count(rt::event_type::change), 2);

  // Code is not restricted.
  field->set_text("Enter User ID");
  // Thirteen characters with blanks in them, so set_text ignores both the pattern and the limit of
  // 8, and it sends no change event either.
  EXPECT_EQ(field->text(), "Enter User ID");
  EXPECT_EQ(count(rt::event_type::change), 2);
}

TEST_F(OnStage, EveryEditByTheUserReportsAChangeAndKeysEditAtTheCaret) {
  stage->set_focus(field);
  type("cat");
  stage->key_down(rt::Key::left);
  stage->key_down(rt::Key::left);
  type("h");
  // Typing leaves the caret behind the "t"; two steps left put it after the "c".
  EXPECT_EQ(field->text(), "chat");
  stage->key_down(rt::Key::end);
  stage->key_down(rt::Key::backspace);
  EXPECT_EQ(field->text(), "cha");
  stage->key_down(rt::Key::home);
  stage->key_down(rt::Key::backspace);  // nothing before the caret
  stage->key_down(rt::Key::delete_forward);
  EXPECT_EQ(field->text(), "ha");
  stage->key_down(rt::Key::enter, 13);  // a single-line field types no line break
  EXPECT_EQ(field->text(), "ha");
  // The four are "cat", "h", the backspace at the end and the forward delete. The backspace at the
  // start and the Enter changed nothing.
  EXPECT_EQ(count(rt::event_type::change), 4);
}

TEST_F(OnStage, AKeyListenerThatPreventsTheDefaultKeepsTheText) {
  stage->set_focus(field);
  type("dog");
  // Listeners get the key before the field acts on it, which is what lets them stop the edit.
  field->add_listener(rt::event_type::key_down, [](rt::Event& event) {
    if (event.as<rt::KeyEvent>()->key() == rt::Key::backspace) event.prevent_default();
  });
  stage->key_down(rt::Key::backspace);
  EXPECT_EQ(field->text(), "dog");
}

TEST_F(OnStage, EnterBreaksTheLineOfAMultilineField) {
  field->set_multiline(true);
  stage->set_focus(field);
  type("one");
  stage->key_down(rt::Key::enter, 13);
  type("two");
  EXPECT_EQ(field->text(), "one\ntwo");
  EXPECT_EQ(field->num_lines(), 2u);
  EXPECT_EQ(field->line_text(1), "two");
  stage->key_down(rt::Key::up);
  type("!");
  // The caret stood at the end of "two", so moving up puts it at the end of "one".
  EXPECT_EQ(field->text(), "one!\ntwo");
}

TEST_F(OnStage, ATapGivesFocusAndTheKeyboardATapElsewhereTakesThemAway) {
  stage->set_soft_keyboard_height(120);
  stage->pointer_down(20, 20);
  stage->pointer_up(20, 20);
  EXPECT_TRUE(field->has_focus());
  EXPECT_TRUE(stage->soft_keyboard_shown());
  EXPECT_EQ(stage->soft_keyboard_rect().height, 120);
  // (300, 250) lies outside the field.
  stage->pointer_down(300, 250);
  stage->pointer_up(300, 250);
  EXPECT_FALSE(field->has_focus());
  EXPECT_FALSE(stage->soft_keyboard_shown());
  // Each focus event comes before the keyboard event it causes.
  EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "keyboardShown", "focusOut", "keyboardHidden"}));
}

TEST_F(OnStage, RequestingTheKeyboardGivesTheFocus) {
  EXPECT_TRUE(field->request_soft_keyboard());
  EXPECT_TRUE(field->has_focus());
  EXPECT_TRUE(stage->soft_keyboard_shown());
  auto label = std::make_shared<rt::TextField>();
  stage->add_child(label);
  EXPECT_FALSE(label->request_soft_keyboard());  // a dynamic field takes no focus
  // A refused request must leave the present focus alone.
  EXPECT_TRUE(field->has_focus());
}

TEST_F(OnStage, ADynamicFieldTakesNoTypedText) {
  field->set_type(rt::TextFieldType::dynamic);
  stage->set_focus(field);
  type("abc");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(count(rt::event_type::change), 0);
}

TEST_F(OnStage, APasswordFieldDrawsBulletsAndKeepsWhatWasTyped) {
  field->set_display_as_password(true);
  stage->set_focus(field);
  type("Wim42");
  EXPECT_EQ(field->text(), "Wim42");

  // With the focus kept, the caret would be drawn too, and the comparison with the unfocused field
  // of bullets would fail.
  stage->set_focus(nullptr);
  rt::TextField bullets;
  bullets.set_default_format(format_of_size(20));
  bullets.set_size(200, 30);
  bullets.set_text("\u2022\u2022\u2022\u2022\u2022");
  rt::TextField plain;
  plain.set_default_format(format_of_size(20));
  plain.set_size(200, 30);
  plain.set_text("Wim42");
  EXPECT_EQ(drawn(*field), drawn(bullets));
  // Without this check, two fields that drew nothing at all would pass the comparison above.
  EXPECT_NE(drawn(*field), drawn(plain));
}

TEST_F(OnStage, TheCaretIsDrawnOnlyWhileTheFieldHasFocus) {
  field->set_text("");
  Surface unfocused(200, 30);
  field->draw(unfocused.cr);
  const std::uint64_t changes = stage->changes();
  stage->set_focus(field);
  // Gaining the focus has to count as a change of the stage, because the picture now includes a
  // caret.
  EXPECT_GT(stage->changes(), changes);
  Surface focused(200, 30);
  field->draw(focused.cr);
  // In an empty field the caret stands at the left gutter.
  const int caret_x = static_cast<int>(rt::TextField::gutter);
  EXPECT_EQ(unfocused.dark_in_column(caret_x), 0);
  EXPECT_GT(focused.dark_in_column(caret_x), 15);
}

TEST(TextField, AutoSizeKeepsTheNamedEdge) {
  struct Case {
    rt::AutoSize auto_size;
    double kept;  // 0: the left edge, 0.5: the centre, 1: the right edge
  };
  for (const auto& [auto_size, kept] :
       {Case{rt::AutoSize::left, 0}, Case{rt::AutoSize::center, 0.5}, Case{rt::AutoSize::right, 1}}) {
    rt::TextField field;
    field.set_position(100, 0);
    field.set_size(200, 50);
    field.set_auto_size(auto_size);
    field.set_text("Hello");
    EXPECT_NEAR(field.field_width(), field.text_width() + 2 * rt::TextField::gutter, 1e-9);
    EXPECT_NEAR(field.field_height(), field.text_height() + 2 * rt::TextField::gutter, 1e-9);
    // The field starts at x 100 with width 200, so the edge that must not move is at 100, 200 or
    // 300.
    EXPECT_NEAR(field.x() + field.field_width() * kept, 100 + 200 * kept, 1e-9) << static_cast<int>(auto_size);
  }
}

TEST(TextField, AWrappingFieldGrowsDownwardsAsItsTextGrows) {
  rt::TextField field;
  field.set_default_format(format_of_size(18));
  // A height of 10 is only a starting value that the automatic sizing replaces.
  field.set_size(150, 10);
  field.set_word_wrap(true);
  field.set_multiline(true);
  field.set_auto_size(rt::AutoSize::left);
  field.set_text("A short one");
  const double one_line = field.field_height();
  field.set_text("A much longer sentence that cannot fit on one line of this field");
  EXPECT_EQ(field.field_width(), 150);
  EXPECT_GT(field.num_lines(), 2u);
  // Of the height, 4 does not grow with the lines. Taking it off the one-line field leaves the
  // height of a line, which is multiplied by the number of lines before the 4 is added back.
  EXPECT_NEAR(field.field_height(), (one_line - 4) * field.num_lines() + 4, 1e-6);
}

TEST(TextField, CharBoundariesAreInTheFieldsCoordinates) {
  rt::TextField field;
  field.set_default_format(format_of_size(20));
  field.set_size(400, 40);
  field.set_text("I ____________________ apples.");
  const rt::Rect first = field.char_boundaries(2);
  const rt::Rect last = field.char_boundaries(21);
  EXPECT_GT(first.x, field.char_boundaries(0).x);
  EXPECT_EQ(field.char_boundaries(0).x, rt::TextField::gutter);
  EXPECT_EQ(field.char_boundaries(0).y, rt::TextField::gutter);
  // The 20 underscores sit at index 2 to 21, so the last box starts 19 widths after the first.
  EXPECT_NEAR(last.x - first.x, 19 * first.width, 1e-6);  // a run of equal boxes
  // One past the last character is a valid question: it gets an empty box here and no line index
  // below.
  EXPECT_TRUE(field.char_boundaries(field.length()).empty());
  EXPECT_EQ(field.line_index_of_char(5), 0u);
  EXPECT_FALSE(field.line_index_of_char(field.length()));
  EXPECT_EQ(field.line_offset(0), 0u);
  EXPECT_FALSE(field.line_offset(1));
}

TEST(TextField, ABiggerFormatOnARangeWidensOnlyThatRange) {
  rt::TextField field;
  field.set_default_format(format_of_size(16));
  field.set_size(400, 60);
  field.set_text("red hat");
  auto span = [&](std::size_t begin, std::size_t end) {
    // Measures from the left of the first character to the right of the last. The end is exclusive
    // and must be greater than begin, or end - 1 would point outside the range.
    return field.char_boundaries(end - 1).right() - field.char_boundaries(begin).x;
  };
  const double red = span(0, 3);
  const double hat = span(4, 7);
  field.set_format(format_of_size(32), 0, 3);
  EXPECT_EQ(field.text_format(0).size, 32);
  EXPECT_EQ(field.text_format(4).size, 16);
  // Twice the size gives twice the width up to small rounding, so the tolerance is wider than for
  // the untouched word.
  EXPECT_NEAR(span(0, 3), 2 * red, 0.05);
  EXPECT_NEAR(span(4, 7), hat, 1e-6);
}

TEST(TextField, TextColourRecoloursTheTextAndWhatIsTypedLater) {
  rt::TextField field;
  field.set_type(rt::TextFieldType::input);
  field.set_text("ab");
  field.set_format(format_of_size(30), 0, 1);
  field.set_text_color(0xCC0000);
  EXPECT_EQ(field.text_format(0).color, 0xCC0000u);
  // Only the colour is replaced; the size set on this range stays.
  EXPECT_EQ(field.text_format(0).size, 30);
  EXPECT_EQ(field.text_format(1).color, 0xCC0000u);
  // Goes straight to the field, so no stage or focus is needed.
  field.on_text_input("c");
  EXPECT_EQ(field.text_format(2).color, 0xCC0000u);
}

TEST(TextField, BackgroundAndBorderAreDrawnOnlyWhenSwitchedOn) {
  rt::TextField field;
  field.set_size(20, 20);
  auto corner = [&] { return drawn(field)[0]; };
  EXPECT_EQ(corner(), 0xFFFFFFu);
  field.set_background(true);
  field.set_background_color(0x0099FF);
  // The pixel in row 10, column 10 of an image 20 wide, well clear of the border.
  EXPECT_EQ(drawn(field)[10 * 20 + 10], 0x0099FFu);
  field.set_border(true);
  field.set_border_color(0xCC0000);
  EXPECT_EQ(corner(), 0xCC0000u);
}

// Four lines in a field of two: scrolled by whole lines up to the one that shows the last line whole, drawn
// from the first line shown, and kept within the text when it shrinks.
TEST(TextField, ScrollingByLinesStopsWhereTheLastLineShowsAndFollowsTheText) {
  rt::TextField field;
  field.set_default_format(format_of_size(20));
  field.set_multiline(true);
  field.set_text("A\nB\nC\nD");
  // text_height covers four lines, so half of it plus the gutters leaves room for exactly two.
  field.set_size(60, 2 * field.text_height() / 4 + 2 * rt::TextField::gutter);
  // Scroll positions count from 0: four lines less the two that fit gives 2.
  EXPECT_EQ(field.max_scroll_v(), 2u);
  EXPECT_EQ(field.scroll_v(), 0u);
  const auto first = drawn(field);
  field.set_scroll_v(1);
  EXPECT_EQ(field.scroll_v(), 1u);
  EXPECT_NE(drawn(field), first);
  field.set_scroll_v(9);
  // A position past the end is cut back to the maximum.
  EXPECT_EQ(field.scroll_v(), 2u);
  field.set_text("A\nB");
  EXPECT_EQ(field.max_scroll_v(), 0u);
  EXPECT_EQ(field.scroll_v(), 0u);
  EXPECT_EQ(drawn(field), first) << "the same first lines, drawn from the top";
}

// What a field answers after a run of changes does not depend on whether it was asked in between.
TEST(TextField, MeasurementsAndDrawingFollowEveryChangeWhetherAskedInBetweenOrOnlyAtTheEnd) {
  using Change = std::function<void(rt::TextField&)>;
  auto coloured = [](std::uint32_t rgb, double size = 16) {
    rt::TextFormat format = format_of_size(size);
    format.color = rgb;
    return format;
  };
  // Each entry is a run of changes in which a later one touches what an earlier one may have
  // caused to be measured, such as a new width followed by a new height.
  const std::vector<std::pair<const char*, std::vector<Change>>> runs = {
      {"colours split kerning pairs",
       {[&](auto& f) { f.set_format(coloured(0xCC0000), 1, 2); },
        [&](auto& f) { f.set_format(coloured(0x0000CC), 4, 9); }, [](auto& f) { f.set_text_color(0x00AA00); }}},
      {"a colour then a size on the same range",
       {[&](auto& f) { f.set_format(coloured(0xCC0000), 0, 3); },
        [&](auto& f) { f.set_format(coloured(0xCC0000, 24), 0, 3); }}},
      {"the default format alone, then a text in it",
       {[](auto& f) { f.set_default_format(format_of_size(28)); }, [](auto& f) { f.set_text("To AVA\nWay"); }}},
      {"an emptied text in a new default format",
       {[](auto& f) { f.set_text(""); }, [](auto& f) { f.set_default_format(format_of_size(30)); }}},
      {"a narrower width, then only a new height",
       {[](auto& f) { f.set_width(120); }, [](auto& f) { f.set_height(40); }}},
      {"wrapping in a narrower width",
       {[](auto& f) { f.set_word_wrap(true); }, [](auto& f) { f.set_width(60); }}},
      {"sizing itself after a change of size",
       {[&](auto& f) { f.set_format(coloured(0x000000, 22), 2, 5); }, [](auto& f) {
          f.set_auto_size(rt::AutoSize::center);
        }}},
  };
  // Gives both fields of a run the same start. Letter pairs like "AV" and "To" are usually kerned,
  // so a format boundary between them can shift the boxes.
  auto prepared = [] {
    auto field = std::make_unique<rt::TextField>();
    field->set_default_format(rt::TextFormat{.align = rt::TextAlign::center});
    field->set_multiline(true);
    field->set_size(240, 90);
    field->set_text("To AVATAR\nWAVE Ty");
    return field;
  };
  auto answers = [](const rt::TextField& field) {
    std::vector<double> all = {field.text_width(), field.text_height(), double(field.num_lines()), field.x(),
                               field.field_width(), field.field_height()};
    for (std::size_t i = 0; i < field.length(); ++i) {
      const rt::Rect box = field.char_boundaries(i);
      // Dereferencing the line index holds because i is below length(); at length() it would be
      // empty.
      all.insert(all.end(), {box.x, box.y, box.width, box.height, double(*field.line_index_of_char(i))});
    }
    return all;
  };
  for (const auto& [name, changes] : runs) {
    auto asked = prepared(), unasked = prepared();
    for (const auto& change : changes) {
      // The results are thrown away on purpose. Asking and drawing makes the field work everything
      // out before the change, so anything it held on to and failed to renew would differ from the
      // field that was never asked.
      answers(*asked);
      drawn(*asked);
      change(*asked);
      change(*unasked);
    }
    // Compares the numbers exactly, without a tolerance: both fields must end in the same state,
    // not a similar one.
    EXPECT_EQ(answers(*asked), answers(*unasked)) << name;
    EXPECT_EQ(drawn(*asked), drawn(*unasked)) << name;
  }
}

}  // namespace
