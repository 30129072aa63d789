/*
 * Runs entry names through checked_entry_path and checks which ones become a path under the target
 * folder and which are refused with an error naming the entry. Names go in through check(), except
 * for the link test, which needs a full ZipEntry.
 */
#include "runtime/zip/checked_entry_path.h"

#include <gtest/gtest.h>

namespace {

using rt::fs::Path;

const Path target = "/storage";

// With no prefixes given, the name is not limited to particular folders.
rt::CheckedPath check(std::string name, const std::vector<std::string>& prefixes = {}) {
  return rt::checked_entry_path(target, rt::ZipEntry{std::move(name)}, prefixes);
}

TEST(CheckedEntryPath, RefusesNamesThatCouldLeaveTheFolder) {
  using namespace std::string_literals;
  // The s suffix keeps embedded NULs: "a\0b"s has three characters, where a plain literal would
  // end after the a.
  for (const std::string& name : {"../x"s, "a/../../x"s, "a/.."s, ".."s, "/abs"s, "/"s, "..\\x"s, "a\\b"s,
                                  "C:x"s, "c:/x"s, "a/D:x"s, "a//b"s, "a/b//"s, "//x"s, ""s, "."s, "./"s,
                                  "a\0b"s, "a/\0"s}) {
    auto checked = check(name);
    EXPECT_FALSE(checked) << "accepted \"" << name << "\" as " << checked.path;
    EXPECT_TRUE(checked.path.empty());
    EXPECT_NE(checked.error.find("zip entry \""), std::string::npos) << checked.error;
  }
}

TEST(CheckedEntryPath, TheRefusalNamesTheEntryPrintably) {
  // The length 7 counts the newline as one character; the error must show it as the four
  // characters \x0a.
  auto checked = check(std::string("x\n/../y", 7));
  ASSERT_FALSE(checked);
  EXPECT_NE(checked.error.find("\"x\\x0a/../y\""), std::string::npos) << checked.error;
}

TEST(CheckedEntryPath, RefusesLinkEntries) {
  auto checked = rt::checked_entry_path(target, rt::ZipEntry{"book1/link", 11, true});
  EXPECT_FALSE(checked);
  EXPECT_NE(checked.error.find("\"book1/link\""), std::string::npos);
  EXPECT_NE(checked.error.find("link"), std::string::npos);
}

// A component of one dot is dropped, and two dots within a longer component are ordinary. A colon
// is refused after a single letter but accepted in "ab:c".
TEST(CheckedEntryPath, AcceptsPlainNamesFoldersAndDotComponents) {
  struct Case {
    std::string name;
    Path expected;
  };
  for (const Case& accepted : {
           Case{"a/./b", "/storage/a/b"},
           Case{"./a", "/storage/a"},
           Case{"book1/", "/storage/book1"},
           Case{"a/b/./", "/storage/a/b"},
           Case{"book1/reader_data.xml", "/storage/book1/reader_data.xml"},
           Case{"a..b/..c", "/storage/a..b/..c"},
           Case{"ab:c", "/storage/ab:c"},
       }) {
    auto checked = check(accepted.name);
    ASSERT_TRUE(checked) << checked.error;
    EXPECT_EQ(checked.path, accepted.expected);
  }
}

TEST(CheckedEntryPath, OnlyTheGivenPrefixesAreFilled) {
  // Prefixes match with their slash and their case, so "book1" and "audio/t.mp3" fall outside,
  // while "./book1/x" matches once its dot is dropped.
  const std::vector<std::string> prefixes{"book1/", "AUDIO/"};
  for (const char* inside : {"book1/", "book1/page.xml", "AUDIO/track.mp3", "./book1/x", "AUDIO/"}) {
    EXPECT_TRUE(check(inside, prefixes)) << inside;
  }
  for (const char* outside : {"book2/x", "book1", "book1x/y", "audio/t.mp3", "xml/user_data.xml", "AUDIO"}) {
    auto checked = check(outside, prefixes);
    EXPECT_FALSE(checked) << outside;
    EXPECT_NE(checked.error.find(outside), std::string::npos) << checked.error;
  }
}

}  // namespace
