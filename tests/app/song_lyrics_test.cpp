/*
 * Checks how a child's edited song words are listed, dated, merged with the server's copy, and
 * stored. Marking a song gathers its editable words into a myLyrics element, and the merge then
 * works on a marked document, so each test marks before it merges or saves. The merge compares the
 * local words with an untouched reference, then the two dates, and hands lyrics to a callback when
 * the local copy should go up. The last two tests write a song below a temporary storage root and
 * read it back.
 */
#include <gtest/gtest.h>

#include "app/main.h"
#include "app/misc_package/xml_processing_class.h"
#include "runtime/loop/loop.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::xml_processing_class;
using app_test::fixture_text;

// The moment the merge table turns on: an edited copy of this very second loses to the server, and
// one a second later wins.
constexpr const char* saved_at = "2024-03-05 10:00:00";

// Parses anew on each call, so a test can change its copy without touching another one.
app::xml_document_ptr song() {
  return xml_processing_class::parse_function(fixture_text("song.xml"));
}

// All three indices count from 0, and position counts fixed words as well as editable ones. An
// index past the end gives an empty pugixml node, not a crash.
pugi::xml_node word(const app::xml_document_ptr& document, int page, int line, int position) {
  auto node = document->document_element().child("pages").child("page");
  for (int i = 0; i < page; ++i) node = node.next_sibling("page");
  node = node.child("line");
  for (int i = 0; i < line; ++i) node = node.next_sibling("line");
  node = node.child("w");
  for (int i = 0; i < position; ++i) node = node.next_sibling("w");
  return node;
}

TEST(SongLyrics, MarkingListsTheEditableWordsAndKeepsTheFirstDate) {
  auto marked =
      xml_processing_class::craft_song_writing_save_function(song(), std::string("2024-03-05 09:07:02"));
  auto root = marked->document_element();
  // Only editable words are listed, each with the page, line and word index that word() uses. The
  // u mark stands for the word's uppercase attribute and is left out where there is none.
  EXPECT_EQ(xml_processing_class::xml_text_function(root.child("myLyrics")),
            "<myLyrics title=\"Rain Song\">\n"
            "  <edit page=\"0\" line=\"0\" w=\"1\" u=\"1\">rain</edit>\n"
            "  <edit page=\"0\" line=\"1\" w=\"0\">down</edit>\n"
            "  <edit page=\"1\" line=\"0\" w=\"1\">sun</edit>\n"
            "</myLyrics>\n");
  EXPECT_STREQ(root.last_child().name(), "myLyrics");

  // Marking again must neither replace the first date nor add a second myLyrics element.
  xml_processing_class::craft_song_writing_save_function(marked, std::string("2030-01-01 00:00:00"));
  EXPECT_STREQ(root.child("date").text().get(), "2024-03-05 09:07:02");
  EXPECT_EQ(std::distance(root.children("myLyrics").begin(), root.children("myLyrics").end()), 1);

  // A song without pages and without a date still gets its title and an empty list, and no date
  // element is made up.
  auto bare = xml_processing_class::parse_function("<songWriting><songTitle>Hum</songTitle></songWriting>");
  xml_processing_class::craft_song_writing_save_function(bare, std::nullopt);
  EXPECT_EQ(xml_processing_class::xml_text_function(bare->document_element()),
            "<songWriting>\n  <songTitle>Hum</songTitle>\n  <myLyrics title=\"Hum\" />\n</songWriting>\n");
}

TEST(SongLyrics, MergeFollowsTheReferenceThenTheDates) {
  struct merge_case {
    const char* name;
    bool edited;  // the child changed a word locally
    const char* local_date;
    bool server_has_date;
    bool server_has_lyrics;
    bool server_wins;
    int uploads;
  };
  // An unedited copy gives way even when its date is later. An edited one gives way unless it is
  // strictly later or the server has no date; then it stays and is uploaded once. If the server
  // has no lyrics, the local copy stays and nothing is sent.
  const merge_case cases[] = {
      {"unedited copy, even when later", false, "2024-03-06 08:00:00", true, true, true, 0},
      {"edited, earlier", true, "2024-03-04 08:00:00", true, true, true, 0},
      {"edited, same time", true, saved_at, true, true, true, 0},
      {"edited, later", true, "2024-03-05 10:00:01", true, true, false, 1},
      {"server copy without a date", true, "2024-03-04 08:00:00", false, true, false, 1},
      {"server copy without lyrics", true, "2024-03-04 08:00:00", true, false, false, 0},
  };
  const auto reference = song();
  for (const auto& c : cases) {
    auto local = song();
    // The edit comes before the marking, so that the myLyrics list already holds the changed word.
    if (c.edited) word(local, 0, 0, 1).text().set("hail");
    xml_processing_class::craft_song_writing_save_function(local, std::string(c.local_date));
    auto server = xml_processing_class::parse_function(fixture_text("server_lyrics.xml"));
    // The server's date element is called datetime, while the local one is called date.
    if (!c.server_has_date) server->document_element().remove_child("datetime");
    if (!c.server_has_lyrics) server->document_element().remove_child("myLyrics");
    const std::string before = xml_processing_class::xml_text_function(*local);
    std::vector<std::string> uploads;

    auto merged = xml_processing_class::update_song_writing_save_function(
        local, *server, *reference, [&](const std::string& lyrics) { uploads.push_back(lyrics); });

    // The merge changes the local document in place and returns the same pointer.
    EXPECT_EQ(merged, local) << c.name;
    // A wrong number ends the test here, so uploads[0] below is there whenever it is read.
    ASSERT_EQ(static_cast<int>(uploads.size()), c.uploads) << c.name;
    auto root = local->document_element();
    if (c.server_wins) {
      EXPECT_STREQ(root.child("songTitle").text().get(), "Snow Song") << c.name;
      EXPECT_STREQ(word(local, 0, 0, 1).text().get(), "snow") << c.name;
      EXPECT_STREQ(word(local, 0, 1, 0).text().get(), "up") << c.name;
      EXPECT_STREQ(word(local, 1, 0, 1).text().get(), "moon") << c.name;
      EXPECT_STREQ(word(local, 0, 1, 1).text().get(), "on me") << c.name;  // fixed words stay
      EXPECT_STREQ(word(local, 0, 0, 1).attribute("uppercase").value(), "1") << c.name;
      // The server's words and title are taken over, but the date stays the local one.
      EXPECT_STREQ(root.child("date").text().get(), c.local_date) << c.name;
      EXPECT_TRUE(xml_processing_class::equal_trees_function(root.child("myLyrics"),
                                                             server->document_element().child("myLyrics")))
          << c.name;
    } else {
      EXPECT_EQ(xml_processing_class::xml_text_function(*local), before) << c.name;
    }
    if (c.uploads) {
      // Only the lyrics element is sent, not the whole song.
      EXPECT_EQ(uploads[0], xml_processing_class::xml_text_function(root.child("myLyrics"))) << c.name;
      EXPECT_NE(uploads[0].find(">hail</edit>"), std::string::npos) << c.name;
    }
  }
}

TEST(SongLyrics, SavedSongReadsBackFromItsBookFolder) {
  app_test::temporary_storage_root storage;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};  // whose synced writer writes the file
  const std::string path = "rain_again/song_edit_data.xml";
  auto saved = xml_processing_class::craft_song_writing_save_function(song(), std::string(saved_at));
  ASSERT_TRUE(xml_processing_class::write_into_file_function(*saved, path));
  // The song was written below the folder rain_again; the loader finds it under the name of the
  // book's zip as well.
  auto read = xml_processing_class::load_into_project_function("rain_again.zip/song_edit_data.xml");
  ASSERT_TRUE(read);
  EXPECT_TRUE(xml_processing_class::equal_trees_function(*read, *saved));
}

}  // namespace

namespace {

// A part may be nothing but the blanks between two editable words: it is saved and read back as written.
TEST(SongLyrics, APartOfBlanksAloneReadsBackAsWritten) {
  app_test::temporary_storage_root storage;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};  // whose synced writer writes the file
  // The middle word is two blanks with no edit mark. pugixml drops text made only of blanks by
  // default, so both the first parse and the reading back have to keep it.
  auto song = xml_processing_class::parse_function(
      "<song><pages><page><line><w type=\"edit\">red</w><w>  </w><w "
      "type=\"edit\">hen</w></line></page></pages>"
      "</song>");
  ASSERT_TRUE(song);
  ASSERT_TRUE(xml_processing_class::write_into_file_function(*song, "hen/song_edit_data.xml"));
  auto read = xml_processing_class::load_into_project_function("hen/song_edit_data.xml");
  ASSERT_TRUE(read);
  // next_sibling steps from "red" to the part of blanks. Had its text been dropped on the way, an
  // empty string would come back here.
  EXPECT_STREQ(read->document_element()
                   .child("pages")
                   .child("page")
                   .child("line")
                   .child("w")
                   .next_sibling()
                   .text()
                   .get(),
               "  ");
}

}  // namespace
