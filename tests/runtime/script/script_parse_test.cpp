/*
 * Feeds short scripts to rt::parse_script and checks what comes back: commands in script order, or
 * one error text. The first two tests assert that error is empty before they index into commands,
 * so a failed parse stops the test there. The last one takes the opposite path, with a table of
 * broken scripts and the exact message each must give, line number included.
 */
#include <gtest/gtest.h>

#include "runtime/script/script.h"

namespace {

using Kind = rt::ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandKind) {
  auto parse = rt::parse_script(
      "# a child signs in\n"
      "tap login_panel.username_field_var\n"
      "type pupil one  \n"
      "\n"
      "key Enter\n"
      "wait 2.5\n"
      "until bookshelf 30\n"
      "until login_bg\n"
      "snapshot out/shelf.png\n"
      "camera out/station qr.png\n"
      "mic out/takes/dog take.wav\n"
      "mic none\n");
  ASSERT_FALSE(parse.error) << *parse.error;
  ASSERT_EQ(parse.commands.size(), 10u);
  EXPECT_EQ(parse.commands[0].kind, Kind::tap);
  EXPECT_EQ(parse.commands[0].argument, "login_panel.username_field_var");
  // The two trailing blanks are part of what gets typed, so the argument must not be trimmed.
  EXPECT_EQ(parse.commands[1].argument, "pupil one  ");
  EXPECT_EQ(parse.commands[2].argument, "Enter");
  EXPECT_DOUBLE_EQ(parse.commands[3].seconds, 2.5);
  EXPECT_EQ(parse.commands[4].argument, "bookshelf");
  EXPECT_DOUBLE_EQ(parse.commands[4].seconds, 30);
  // An until without a number of its own gets 10 seconds.
  EXPECT_DOUBLE_EQ(parse.commands[5].seconds, 10);
  EXPECT_EQ(parse.commands[6].kind, Kind::snapshot);
  EXPECT_EQ(parse.commands[6].line, 9);
  EXPECT_EQ(parse.commands[7].kind, Kind::camera);
  EXPECT_EQ(parse.commands[7].argument, "out/station qr.png");
  EXPECT_EQ(parse.commands[8].kind, Kind::mic);
  EXPECT_EQ(parse.commands[8].argument, "out/takes/dog take.wav");
  EXPECT_EQ(parse.commands[9].argument, "none");
}

TEST(ScriptParse, ReadsPointsOfTheStageForTapsAndDrags) {
  auto parse = rt::parse_script(
      "tap 640 400.5\n"
      "tap row 2\n"
      "drag 700 600 700 200 0.5\n");
  ASSERT_FALSE(parse.error) << *parse.error;
  ASSERT_EQ(parse.commands.size(), 3u);
  // Two words that both read as numbers turn a tap into tap_at, with the numbers in points instead
  // of argument.
  EXPECT_EQ(parse.commands[0].kind, Kind::tap_at);
  EXPECT_EQ(parse.commands[0].points, (std::vector<double>{640, 400.5}));
  EXPECT_EQ(parse.commands[1].kind, Kind::tap) << "one word that is no number makes a name path";
  EXPECT_EQ(parse.commands[1].argument, "row 2");
  EXPECT_EQ(parse.commands[2].kind, Kind::drag);
  EXPECT_EQ(parse.commands[2].points, (std::vector<double>{700, 600, 700, 200}));
  EXPECT_DOUBLE_EQ(parse.commands[2].seconds, 0.5);
}

TEST(ScriptParse, NamesTheLineOfAFault) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"tap a\njump b\n", "line 2: unknown command: jump"},
      {"wait soon\n", "line 1: not a number of seconds: soon"},
      {"wait -1\n", "line 1: not a number of seconds: -1"},
      {"wait inf\n", "line 1: not a number of seconds: inf"},
      {"tap\n", "line 1: missing argument"},
      {"until a b\n", "line 1: not a number of seconds: b"},
      {"drag 1 2 3 4\n", "line 1: drag takes X1 Y1 X2 Y2 SECONDS: 1 2 3 4"},
      {"drag 1 2 3 4 -1\n", "line 1: drag takes X1 Y1 X2 Y2 SECONDS: 1 2 3 4 -1"},
      {"drag 1 2 x 4 1\n", "line 1: drag takes X1 Y1 X2 Y2 SECONDS: 1 2 x 4 1"},
  };
  for (const auto& c : cases) {
    auto parse = rt::parse_script(c.text);
    // Stops the test before the next line would dereference an empty error.
    ASSERT_TRUE(parse.error) << c.text;
    EXPECT_EQ(*parse.error, c.error);
  }
}

}  // namespace
