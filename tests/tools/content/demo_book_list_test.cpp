/*
 * Feeds small JSON texts to the book list reader and then checks the real demo list. The first
 * tests start from one valid book and change a single field, so a failure points to that field.
 * The last test counts the special cases in the demo books that other tests lean on.
 */
#include "tools/content/demo_book_list.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace content {
namespace {

// Makes the JSON of a one-book list in which one field has the given value. The value is pasted in
// as raw JSON, so a string must bring its own quotes: "\"Hen\"" for a title, but 7 for a level.
std::string book_text(const std::string& field, const std::string& value) {
  std::map<std::string, std::string> fields = {
      {"id", "\"102\""},
      {"level", "1"},
      {"unit", "1"},
      {"file", "\"v2_book_1_1.zip\""},
      {"title", "\"Hen\""},
      {"pages", "[\"The hen.\"]"},
      {"words", "[{\"text\": \"hen\", \"file\": \"hen\", \"shape\": \"circle\", \"color\": \"#d7263d\"}]"}};
  // This replaces a default field or adds one that the defaults lack, such as "tracks".
  fields[field] = value;
  std::string text = "{\"books\": [{";
  for (const auto& [name, field_value] : fields) text += "\"" + name + "\": " + field_value + ",";
  // Each field ends with a comma. The last comma is overwritten by the brace that closes the book,
  // which keeps the JSON valid.
  text.back() = '}';
  return text + "]}";
}

TEST(DemoBookList, ReadsAWellFormedBook) {
  auto read = DemoBookList::read_text(book_text("title", "\"The Red Hen\""));
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.books.size(), 1u);
  // The folder is the pack's name without ".zip", and the unit key joins level and unit with "_".
  EXPECT_EQ(read.books[0].folder(), "v2_book_1_1");
  EXPECT_EQ(read.books[0].unit_key(), "1_1");
  EXPECT_EQ(read.books[0].words[0].text, "hen");
}

// The card shows the whole text; the sound says, and the pages are searched for, its first word.
TEST(DemoBookList, AWordSaysTheFirstWordOfItsText) {
  for (auto [text, said] : std::initializer_list<std::pair<std::string, std::string>>{
           {"went (past of go)", "went"}, {"sad :(", "sad"}, {"Cafe", "cafe"}}) {
    // These words have no "shape", which is what leaves them without a picture.
    auto read = DemoBookList::read_text(
        book_text("words", "[{\"text\": \"" + text + "\", \"file\": \"w_1\", \"color\": \"#d7263d\"}]"));
    ASSERT_EQ(read.error, "") << text;
    EXPECT_EQ(read.books[0].words[0].said, said);
    EXPECT_FALSE(read.books[0].words[0].has_picture());
  }
}

// Names that become file names must stay plain, or a typo in our text could write outside a pack.
TEST(DemoBookList, RefusesNamesThatWouldLeaveTheirFolder) {
  // Each row spoils one field of a valid book. Besides path parts, the rows cover values that
  // clash with the rest of the book: the default book has a single page, so a sound on page 2 has
  // nowhere to stand, "(1)" holds no word to say, and a word can't have both an empty picture and
  // a shape.
  for (auto [field, value] : std::initializer_list<std::pair<std::string, std::string>>{
           {"file", "\"../../v2_book_1_1.zip\""},
           {"file", "\"v2_book_1_1\""},
           {"id", "\"1/2\""},
           {"title", "\"../../The Hen\""},
           {"words",
            "[{\"text\": \"hen\", \"file\": \"../hen\", \"shape\": \"circle\", \"color\": \"#d7263d\"}]"},
           {"words", "[{\"text\": \"hen\", \"file\": \"hen\", \"shape\": \"blob\", \"color\": \"#d7263d\"}]"},
           {"words", "[{\"text\": \"(1)\", \"file\": \"one\", \"color\": \"#d7263d\"}]"},
           {"words",
            "[{\"text\": \"hen\", \"file\": \"hen\", \"empty_picture\": true, \"shape\": \"circle\", "
            "\"color\": \"#d7263d\"}]"},
           {"title", "\"The_Hen\""},
           {"tracks", "[\"Read\", \"Read\"]"},
           {"tracks", "[\"Sing\"]"},
           {"extra_sounds", "[{\"page\": 2, \"text\": \"Hello.\"}]"},
           {"instructions", "[{\"page\": 0}]"},
           {"level", "7"},
           {"pages", "[]"},
       }) {
    auto read = DemoBookList::read_text(book_text(field, value));
    EXPECT_NE(read.error, "") << field << " = " << value;
    // An error must come with no books at all, so that a caller can't go on with a half-read list.
    EXPECT_TRUE(read.books.empty());
  }
}

// The reader, the dictionary card and the audio player are tested on these demo books: each case they
// need stays in them.
TEST(DemoBookList, TheDemoBooksHoldEveryCaseOfWordsButtonsAndTracks) {
  auto read = DemoBookList::read_file(DemoBookList::default_file());
  ASSERT_EQ(read.error, "");
  // A counter starts at 0 when first named, and adding a bool raises it by 1 when the case holds.
  std::map<std::string, int> cases;
  for (const auto& book : read.books) {
    for (const auto& word : book.words) {
      cases["word with a note"] += word.text.find('(') != std::string::npos && word.text.ends_with(")");
      // An opening bracket without a closing one is a case of its own, apart from the complete
      // note above.
      cases["word with only ("] +=
          word.text.find('(') != std::string::npos && word.text.find(')') == std::string::npos;
      cases["word with an empty picture"] += word.empty_picture;
      // A word counts here only if it has neither a picture nor an empty picture, so the three
      // picture cases exclude each other.
      cases["word without a picture attribute"] += !word.has_picture() && !word.empty_picture;
      cases["word with a picture"] += word.has_picture();
      cases["word without a meaning"] += word.meaning.empty();
      // "@" separates the lines of a meaning, so two of them make three lines.
      cases["meaning of three lines"] += std::count(word.meaning.begin(), word.meaning.end(), '@') == 2;
      cases["cafe"] += word.text == "cafe";
    }
    bool inner = std::any_of(book.instructions.begin(), book.instructions.end(),
                             [](const Instruction& it) { return it.inner_animation; });
    cases["unit 7 with an inner animation"] += book.unit == 7 && inner;
    cases["another unit with an animation"] += book.unit != 7 && !book.instructions.empty();
    cases["listen buttons"] += !book.extra_sounds.empty();
    // The level is part of the key, so each level is counted by itself. A full set of tracks in
    // level 1 doesn't stand in for one in level 2.
    cases["all four kinds of track, level " + std::to_string(book.level)] += book.tracks.size() == 4;
    cases["only a song track"] += book.tracks == std::vector<std::string>{"Song"};
    cases["no track"] += book.tracks.empty();
    // The title contains "Read" while the tracks don't. Code that looked for the kind anywhere in
    // a track's name would take such a book's other tracks for a reading. Books without tracks are
    // left out because they have no name to confuse.
    cases["a title holding a kind it has no track of"] +=
        book.title.find("Read") != std::string::npos &&
        std::find(book.tracks.begin(), book.tracks.end(), "Read") == book.tracks.end() &&
        !book.tracks.empty();
    cases["a title with an apostrophe, question mark, comma or full stop, with tracks"] +=
        book.title.find_first_of("'?,.") != std::string::npos && !book.tracks.empty();
  }
  for (const auto* needed :
       {"word with a note", "word with only (", "word with an empty picture",
        "word without a picture attribute", "word with a picture", "word without a meaning",
        "meaning of three lines", "cafe", "unit 7 with an inner animation", "another unit with an animation",
        "listen buttons", "all four kinds of track, level 0", "all four kinds of track, level 1",
        "all four kinds of track, level 2", "only a song track", "no track",
        "a title holding a kind it has no track of",
        "a title with an apostrophe, question mark, comma or full stop, with tracks"}) {
    // A needed case that was never counted is created here as 0 and fails by name, so a misspelt
    // key can't pass unnoticed.
    EXPECT_GT(cases[needed], 0) << needed;
  }
}

}  // namespace
}  // namespace content
