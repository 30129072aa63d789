/*
 * Builds archives with ZipMaker in a temporary folder, opens them through ZipReader from bytes or
 * from a file, and compares names, flags and content. Entries are addressed by index in the order
 * they were added, so the pack's order and the numbers in the checks belong together. Other tests
 * give the reader damaged, oversized or non-zip input and expect an empty result plus an error
 * text. One runs the system's zip command to get an archive that ZipMaker did not write.
 */
#include "runtime/zip/zip_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "tests/runtime/fs/temp_folder.h"
#include "tests/runtime/zip/zip_maker.h"

namespace {

using rt::fs::Bytes;
using rt::fs::Path;

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Repeats every 251 bytes and runs through the values 0 to 250, NUL included: it starts 0, 138,
// 25. A reader that treats content as text would show up here.
std::string binary_content() {
  std::string content;
  for (int i = 0; i < 70000; ++i) content += static_cast<char>((i * 7919) % 251);
  return content;
}

struct ZipReading : ::testing::Test {
  test::TempFolder folder;

  // A failed write is recorded and gives empty bytes, as ASSERT cannot be used in a function that
  // returns a value. Each call overwrites the same made.zip, so the bytes are read back at once.
  Bytes archive_bytes(const test::ZipMaker& maker) {
    Path path = folder / "made.zip";
    EXPECT_TRUE(maker.write(path));
    return rt::fs::read_bytes(path).value_or(Bytes{});
  }

  // Covers a folder, a deflated file, a stored file and an empty file, at indices 0 to 3. A new
  // entry belongs at the end, or the indices used in the tests shift.
  test::ZipMaker book_pack() {
    test::ZipMaker maker;
    maker.folder("book1/")
        .file("book1/reader_data.xml", std::string(3000, 'x') + "<page/>")
        .file("AUDIO/track.mp3", binary_content(), true)
        .file("book1/empty.txt", "");
    return maker;
  }

  void expect_book_pack(rt::ZipReader& reader) {
    // A failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_EQ(reader.entry_count(), 4u);
    EXPECT_EQ(reader.entry(0).path, "book1/");
    EXPECT_TRUE(reader.entry(0).is_folder());
    EXPECT_EQ(reader.entry(1).path, "book1/reader_data.xml");
    // 3000 times x plus the seven characters of the page tag.
    EXPECT_EQ(reader.entry(1).size, 3007u);
    EXPECT_FALSE(reader.entry(1).is_folder());
    EXPECT_EQ(reader.read(1), bytes_of(std::string(3000, 'x') + "<page/>"));
    EXPECT_EQ(reader.read(2), bytes_of(binary_content()));
    // An empty file and a folder both read as empty bytes, which is a success and differs from the
    // empty optional of a failed read.
    EXPECT_EQ(reader.read(3), Bytes{});
    EXPECT_EQ(reader.read(0), Bytes{});
    EXPECT_TRUE(reader.error().empty()) << reader.error();
  }
};

TEST_F(ZipReading, ReadsEntriesAndContentFromBytes) {
  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_bytes(archive_bytes(book_pack()))) << reader.error();
  expect_book_pack(reader);
}

TEST_F(ZipReading, ReadsFromAFileAndClosesIt) {
  Path path = folder / "SR/app1/unit.zip";
  // libzip does not create parent folders, so they must exist before the write.
  rt::fs::create_folders(path.parent_path());
  ASSERT_TRUE(book_pack().write(path));
  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_file(path)) << reader.error();
  expect_book_pack(reader);

  reader.close();
  EXPECT_FALSE(reader.is_open());
  EXPECT_EQ(reader.entry_count(), 0u);
  EXPECT_FALSE(reader.read(1));
}

TEST_F(ZipReading, RefusesWhatIsNotAReadableArchive) {
  Bytes whole = archive_bytes(book_pack());
  // A zip keeps its directory of entries at the end, so the first half has lost it.
  Bytes truncated(whole.begin(), whole.begin() + whole.size() / 2);
  rt::ZipReader reader;
  EXPECT_FALSE(reader.open_file(folder / "missing.zip"));
  EXPECT_NE(reader.error().find("missing.zip"), std::string::npos) << reader.error();
  for (const Bytes& bad : {bytes_of("this is not a zip archive at all"), truncated}) {
    EXPECT_FALSE(reader.open_bytes(bad));
    EXPECT_FALSE(reader.error().empty());
    EXPECT_FALSE(reader.is_open());
  }
}

// Zero bytes read as an archive without entries, which its caller reports as an empty archive.
TEST_F(ZipReading, NoBytesGiveNoEntries) {
  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_bytes({})) << reader.error();
  EXPECT_EQ(reader.entry_count(), 0u);
  EXPECT_FALSE(reader.read(0));
}

TEST_F(ZipReading, ReadsAnEntryInPiecesAndChecksItsEnd) {
  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_bytes(archive_bytes(book_pack()))) << reader.error();
  auto stream = reader.open_entry(2);
  ASSERT_TRUE(stream) << reader.error();
  Bytes content;
  std::uint8_t piece[1000];
  // An empty optional means failure and 0 means the end; both stop the loop, so the error text is
  // checked afterwards to tell them apart.
  for (std::optional<std::size_t> got; (got = stream->read(piece, sizeof piece)) && *got > 0;) {
    // read_bytes() is a running total that already includes this piece, while content does not
    // yet.
    EXPECT_EQ(stream->read_bytes(), content.size() + *got);
    content.insert(content.end(), piece, piece + *got);
  }
  EXPECT_TRUE(stream->error().empty()) << stream->error();
  EXPECT_EQ(content, bytes_of(binary_content()));
  EXPECT_EQ(stream->read(piece, sizeof piece), 0u) << "the end stays the end";
}

TEST_F(ZipReading, AnEntryOverTheSizeLimitIsRefusedByName) {
  test::ZipMaker maker;
  maker.file("small.txt", "fits").file("big.bin", std::string(1000, 'b'));
  // The limit of 100 bytes applies to the entry and not to the archive: opening succeeds, the 1000
  // byte entry is refused, and the small one stays readable after that refusal.
  rt::ZipReader reader(100);
  ASSERT_TRUE(reader.open_bytes(archive_bytes(maker)));
  EXPECT_FALSE(reader.read(1));
  EXPECT_NE(reader.error().find("\"big.bin\""), std::string::npos) << reader.error();
  EXPECT_FALSE(reader.open_entry(1));
  EXPECT_EQ(reader.read(0), bytes_of("fits"));
}

TEST_F(ZipReading, DamagedContentFailsItsChecksum) {
  test::ZipMaker maker;
  // Stored without compression, so the words can be found and changed in the raw archive bytes.
  maker.file("page.txt", "the cat sat on the mat", true);
  Bytes bytes = archive_bytes(maker);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto at = text.find("cat sat");
  ASSERT_NE(at, std::string_view::npos);
  bytes[at] = 'b';
  rt::ZipReader reader;
  // Opening does not verify content; the mismatch comes out when the entry is read.
  ASSERT_TRUE(reader.open_bytes(std::move(bytes))) << reader.error();
  EXPECT_FALSE(reader.read(0));
  EXPECT_NE(reader.error().find("\"page.txt\""), std::string::npos) << reader.error();
}

// Stored names are handed on unchanged, whatever they say; links are told apart by their attributes.
TEST_F(ZipReading, HostileNamesComeThroughUnchangedAndLinksAreMarked) {
  test::ZipMaker maker;
  maker.file("../../evil.txt", "x").file("/abs/evil.txt", "x").link("book1/link", "/etc/passwd");
  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_bytes(archive_bytes(maker))) << reader.error();
  ASSERT_EQ(reader.entry_count(), 3u);
  EXPECT_EQ(reader.entry(0).path, "../../evil.txt");
  EXPECT_EQ(reader.entry(1).path, "/abs/evil.txt");
  EXPECT_FALSE(reader.entry(0).is_link);
  EXPECT_TRUE(reader.entry(2).is_link);
}

TEST_F(ZipReading, ReadsAnArchiveMadeByTheZipTool) {
  Path tree = folder / "tree";
  ASSERT_TRUE(rt::fs::write_text(tree / "a.txt", "made by zip"));
  ASSERT_TRUE(rt::fs::create_folders(tree / "sub"));
  std::filesystem::create_symlink("a.txt", tree / "link");
  // Running from the parent folder makes the stored names start with "tree/". The -y option stores
  // the link itself where zip would otherwise follow it.
  std::string command = "cd '" + folder.path().string() + "' && zip -q -r -y tool.zip tree";
  ASSERT_EQ(std::system(command.c_str()), 0);

  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_file(folder / "tool.zip")) << reader.error();
  // The order in which the tool adds entries is not relied on, so they are looked up by name.
  std::map<std::string, std::size_t> index_of;
  for (std::size_t i = 0; i < reader.entry_count(); ++i) index_of[reader.entry(i).path] = i;
  ASSERT_EQ(index_of.size(), 4u);
  ASSERT_TRUE(index_of.count("tree/") && index_of.count("tree/sub/") && index_of.count("tree/a.txt"));
  EXPECT_TRUE(reader.entry(index_of["tree/sub/"]).is_folder());
  // The link's name was not checked above; at() throws if it is absent, where [] would quietly
  // point to entry 0.
  EXPECT_TRUE(reader.entry(index_of.at("tree/link")).is_link);
  EXPECT_FALSE(reader.entry(index_of["tree/a.txt"]).is_link);
  EXPECT_EQ(reader.read(index_of["tree/a.txt"]), bytes_of("made by zip"));
}

}  // namespace
