// A named text field of a clip is one instance across keyframes, and each keyframe brings it its own text
// and look; a text code gave it lasts until a keyframe gives the field another text.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/assets/asset_library.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace {

// Frame 3 gives message_var the text of frame 2 again; only_var lives on frame 3 alone.
const char* const note_art = R"({"format": 1, "root": "note", "classes": {"note": {"frames": [
  {"children": [{"name": "message_var", "text": {"text": "Frame one", "color": "#ff0000", "size": 20}}]},
  {"children": [{"name": "message_var",
                 "text": {"text": "Frame two", "color": "#0000ff", "size": 30, "width": 200, "wrap": true}}]},
  {"children": [{"name": "message_var",
                 "text": {"text": "Frame two", "color": "#0000ff", "size": 30, "width": 200, "wrap": true}},
                {"name": "only_var", "text": {"text": "Only on three"}}]}]}}})";

struct TextKeyframes : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};

  // note_art names no files, so the folder handed to the parser does not have to exist. Each call
  // builds a new clip, so no case sees text that an earlier one set.
  std::shared_ptr<rt::Clip> make_note() {
    auto parsed = rt::ClipDocument::parse(note_art, "/nowhere");
    EXPECT_TRUE(parsed.document) << parsed.error;
    auto made = rt::AssetLibrary::current().make_clip(parsed.document);
    EXPECT_TRUE(made.clip) << made.error;
    return made.clip;
  }

  // Gives nothing when the clip's present frame has no such field, which keeps a missing field
  // apart from one whose text is empty.
  static std::optional<std::string> text_of(const rt::Clip& clip, const std::string& field) {
    auto shown = clip.get_child_as<rt::TextField>(field);
    return shown ? std::optional(shown->text()) : std::nullopt;
  }
};

// Code's text gives way when the entered frame declares another text than the frame before it, not
// merely because a frame was entered. Starting on frame 2 with "Set by code", frame 3 declares
// "Frame two" again and code's text stays; frame 1 then brings "Frame one", and frame 3 after it
// brings "Frame two".
TEST_F(TextKeyframes, EachFrameShowsItsOwnTextAndCodesTextLastsUntilAFrameGivesAnother) {
  struct Case {
    const char* what;
    std::string field;
    int start;
    // Empty means code leaves the field alone, so the case checks the frames' own texts.
    std::optional<std::string> set_by_code;
    std::vector<int> frames;  // entered in turn after code set its text
    std::optional<std::string> expected;  // nothing: the frame does not show the field
  };
  const std::vector<Case> cases{
      {"declared with another text on the next frame", "message_var", 1, {}, {2}, "Frame two"},
      {"declared with another text on the frame before", "message_var", 2, {}, {1}, "Frame one"},
      {"there and back", "message_var", 1, {}, {2, 1}, "Frame one"},
      {"jumping over a frame", "message_var", 1, {}, {3}, "Frame two"},
      {"code's text, then a frame with another text", "message_var", 1, "Set by code", {2}, "Frame two"},
      {"code's text, then a frame with the same text", "message_var", 2, "Set by code", {3}, "Set by code"},
      {"code's text, then away and back", "message_var", 2, "Set by code", {3, 1, 3}, "Frame two"},
      {"a field on one frame only, left", "only_var", 3, "Set by code", {2}, std::nullopt},
      {"a field on one frame only, come back to", "only_var", 3, "Set by code", {1, 3}, "Only on three"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto note = make_note();
    ASSERT_TRUE(note);
    note->go_to_and_stop(c.start);
    auto field = note->get_child_as<rt::TextField>(c.field);
    ASSERT_TRUE(field);
    if (c.set_by_code) field->set_text(*c.set_by_code);
    for (int frame : c.frames) note->go_to_and_stop(frame);
    // Looks the field up by name again instead of reading the held pointer: only_var is gone from
    // frame 2 and must count as nothing, though the test still holds its earlier instance.
    EXPECT_EQ(text_of(*note, c.field), c.expected);
  }
}

TEST_F(TextKeyframes, AKeptFieldTakesTheLookOfTheFrameItIsShownOn) {
  auto note = make_note();
  ASSERT_TRUE(note);
  auto field = note->get_child_as<rt::TextField>("message_var");
  ASSERT_TRUE(field);
  note->go_to_and_stop(2);
  // The checks below read through this pointer, so they would say nothing of the field on show if
  // the clip had made a new one.
  ASSERT_EQ(note->get_child_as<rt::TextField>("message_var"), field);  // the same instance
  EXPECT_EQ(field->text_format().color, 0x0000ffu);
  EXPECT_DOUBLE_EQ(field->text_format().size, 30);
  EXPECT_DOUBLE_EQ(field->field_width(), 200);
  EXPECT_TRUE(field->word_wrap());

  note->go_to_and_stop(1);
  EXPECT_EQ(field->text_format().color, 0xff0000u);
  EXPECT_DOUBLE_EQ(field->default_format().size, 20);
  // Frame 1 declares neither width nor wrap, so the field must return to 100 and no wrapping; the
  // 200 and the wrapping of frame 2 may not linger on the kept instance.
  EXPECT_DOUBLE_EQ(field->field_width(), 100);
  EXPECT_FALSE(field->word_wrap());
}

}  // namespace
