#include "tools/content/demo_book_list.h"

#include <gtest/gtest.h>

namespace content {
namespace {

std::string book_text(const std::string& field, const std::string& value) {
  std::map<std::string, std::string> fields = {
      {"id", "\"102\""},
      {"level", "1"},
      {"unit", "1"},
      {"file", "\"v2_book_1_1.zip\""},
      {"title", "\"Hen\""},
      {"pages", "[\"The hen.\"]"},
      {"words", "[{\"text\": \"hen\", \"file\": \"hen\", \"shape\": \"circle\", \"color\": \"#d7263d\"}]"}};
  fields[field] = value;
  std::string text = "{\"books\": [{";
  for (const auto& [name, field_value] : fields) text += "\"" + name + "\": " + field_value + ",";
  text.back() = '}';
  return text + "]}";
}

TEST(DemoBookList, ReadsAWellFormedBook) {
  auto read = DemoBookList::read_text(book_text("title", "\"The Red Hen\""));
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.books.size(), 1u);
  EXPECT_EQ(read.books[0].folder(), "v2_book_1_1");
  EXPECT_EQ(read.books[0].unit_key(), "1_1");
  EXPECT_EQ(read.books[0].words[0].text, "hen");
}

// The card shows the whole text; the sound says, and the pages are searched for, its first word.
TEST(DemoBookList, AWordSaysTheFirstWordOfItsText) {
  for (auto [text, said] : std::initializer_list<std::pair<std::string, std::string>>{
           {"went (past of go)", "went"}, {"sad :(", "sad"}, {"Cafe", "cafe"}}) {
    auto read = DemoBookList::read_text(
        book_text("words", "[{\"text\": \"" + text + "\", \"file\": \"w_1\", \"color\": \"#d7263d\"}]"));
    ASSERT_EQ(read.error, "") << text;
    EXPECT_EQ(read.books[0].words[0].said, said);
    EXPECT_FALSE(read.books[0].words[0].has_picture());
  }
}

// Names that become file names must stay plain, or a typo in our text could write outside a pack.
TEST(DemoBookList, RefusesNamesThatWouldLeaveTheirFolder) {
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
    EXPECT_TRUE(read.books.empty());
  }
}

}  // namespace
}  // namespace content
