/*
 * Writes a small fixed list of entries to archives in a temporary folder and reads one back
 * through the runtime's own reader. Comparing two archives byte for byte shows that nothing
 * varying between runs, such as a time stamp, gets in.
 */
#include "tools/content/zip_writer.h"

#include <gtest/gtest.h>

#include "runtime/fs/storage.h"
#include "runtime/zip/zip_reader.h"
#include "tools/content/temporary_folder.h"

namespace content {
namespace {

const std::vector<ZipWriter::Entry> entries = {{"book/reader_data.xml", {'<', 'r', '/', '>'}},
                                               {"AUDIO/(1_01)_Read_A.mp3", {1, 2, 3}}};

TEST(ZipWriter, WritesTheEntriesInOrderAndTheSameBytesEveryTime) {
  TemporaryFolder folder("zip_writer_test_");
  ASSERT_EQ(ZipWriter::write(folder.path() / "first.zip", entries), "");
  ASSERT_EQ(ZipWriter::write(folder.path() / "second.zip", entries), "");
  EXPECT_EQ(rt::fs::read_bytes(folder.path() / "first.zip"),
            rt::fs::read_bytes(folder.path() / "second.zip"));

  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_file(folder.path() / "first.zip")) << reader.error();
  // Asserted before the loop, which indexes the reader by the positions of `entries`.
  ASSERT_EQ(reader.entry_count(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(reader.entry(i).path, entries[i].path);
    EXPECT_EQ(reader.read(i), entries[i].bytes);
  }
}

TEST(ZipWriter, AFailureLeavesNoArchive) {
  TemporaryFolder folder("zip_writer_test_");
  // The parent folder is never created, so the archive cannot be opened for writing.
  auto zip = folder.path() / "missing_folder" / "pack.zip";
  EXPECT_NE(ZipWriter::write(zip, entries), "");
  EXPECT_FALSE(rt::fs::exists(zip));
}

}  // namespace
}  // namespace content
