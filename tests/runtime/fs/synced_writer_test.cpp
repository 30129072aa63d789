// The synced writer: writes in the order given, the newest content read back at once, a failure reported,
// and nothing given lost when the loop goes away.

#include "runtime/fs/synced_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "tests/runtime/fs/temp_folder.h"

namespace {

using rt::fs::Path;

// What the disk itself holds, past the writer's pending content; nothing for a missing file.
std::optional<std::string> on_disk(const Path& file) {
  // Opened directly, because `rt::fs::read_text` may answer with content that is still waiting to
  // be written.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Content large enough that writing it takes a while.
std::string megabytes(int count, char letter) { return std::string(static_cast<std::size_t>(count) << 20, letter); }

// The order of the members matters: `loop` is declared after `folder` and so is destroyed first,
// while the folder its last writes go to still exists. `writer()` asks the loop for the service on
// each call, so it must not be used after `loop.reset()`.
struct SyncedWriterTest : ::testing::Test {
  test::TempFolder folder;
  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  rt::fs::SyncedWriter& writer() { return loop->service<rt::fs::SyncedWriter>(); }
};

TEST_F(SyncedWriterTest, OfTwoWritesOfOneFileTheLastWinsOnDiskAndOnReadBackFromTheStart) {
  const Path file = folder / "SR/scores.xml";
  std::vector<std::string> reports;
  writer().write(file, megabytes(1, 'a'), [&](bool written) { reports.push_back(written ? "first" : "failed"); });
  writer().write(file, "<user/>", [&](bool written) {
    reports.push_back(written ? "second" : "failed");
    EXPECT_EQ(on_disk(file), "<user/>") << "a write reports once it is on disk";
  });
  // The loop has not been pumped yet. Whether or not the bytes have reached the disk, a read must
  // give the 7 bytes given last, not the megabyte given before them.
  EXPECT_EQ(rt::fs::read_text(file), "<user/>");
  EXPECT_EQ(rt::fs::file_size(file), 7u);
  EXPECT_TRUE(rt::fs::exists(file));
  EXPECT_FALSE(rt::fs::read_text(file, 6)) << "the size limit holds for pending content too";
  ASSERT_TRUE(loop->pump_until([&] { return reports.size() == 2; }));
  EXPECT_EQ(reports, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(on_disk(file), "<user/>");
  EXPECT_EQ(rt::fs::read_text(file), "<user/>");
}

TEST_F(SyncedWriterTest, AFailedWriteReportsFalseAndTheOldFileReadsBackAfterIt) {
  const Path blocker = folder / "xml";
  // With a plain file in the folder's place, the parent of user_data.xml cannot be created, so the
  // write is bound to fail.
  ASSERT_TRUE(rt::fs::write_text(blocker, "a file where the folder should be"));
  std::optional<bool> report;
  writer().write(blocker / "user_data.xml", "<bookClub/>", [&](bool written) { report = written; });
  ASSERT_TRUE(loop->pump_until([&] { return report.has_value(); }));
  EXPECT_FALSE(*report);
  // Once the failure is reported, the pending content must stop answering reads, or callers would
  // see data that never reached the disk.
  EXPECT_FALSE(rt::fs::read_text(blocker / "user_data.xml"));
  EXPECT_EQ(rt::fs::read_text(blocker), "a file where the folder should be");
}

TEST_F(SyncedWriterTest, FilesWrittenAsOneChangeAreAllNewOrAllAsTheyWere) {
  const Path books = folder / "xml/user_borrowed.xml";
  const Path account = folder / "xml/user_data.xml";
  const Path blocked = folder / "xml/blocked.xml";
  ASSERT_TRUE(rt::fs::write_text(books, "<books>old</books>"));
  // A folder at the target's own path makes this one file fail. It is listed last in the changes
  // below, after files that could be written, so those must end up as they were.
  ASSERT_TRUE(rt::fs::create_folders(blocked / "in_the_way"));
  std::vector<bool> reports;
  writer().write_all({{books, "<books>new</books>"}, {account, "<account/>"}},
                     [&](bool written) { reports.push_back(written); });
  EXPECT_EQ(rt::fs::read_text(account), "<account/>");
  // Given before the first change has reported. What it falls back to is therefore the result of
  // that change and not what the disk held when the test began: the books end as "new", not "old".
  writer().write_all({{books, "<books>newer</books>"}, {account, "<account>newer</account>"}, {blocked, "<x/>"}},
                     [&](bool written) { reports.push_back(written); });
  ASSERT_TRUE(loop->pump_until([&] { return reports.size() == 2; }));
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(on_disk(books), "<books>new</books>");
  EXPECT_EQ(on_disk(account), "<account/>");
  EXPECT_EQ(rt::fs::read_text(account), "<account/>");

  std::optional<bool> report;
  // Both changes have reported by now, so nothing pending can bring the file back. Undoing the
  // next change then means leaving no file, as there is no old content to restore.
  ASSERT_TRUE(rt::fs::remove_all(account));
  writer().write_all({{account, "<account/>"}, {blocked, "<x/>"}}, [&](bool written) { report = written; });
  ASSERT_TRUE(loop->pump_until([&] { return report.has_value(); }));
  EXPECT_FALSE(*report);
  EXPECT_FALSE(on_disk(account)) << "a file that was not there is removed again";
}

TEST_F(SyncedWriterTest, ARemovalAfterAWriteLeavesNoFileAndReadsAsMissingAtOnce) {
  const Path take = folder / "book1/take.wav";
  ASSERT_TRUE(rt::fs::write_text(take, "an earlier take"));
  std::optional<bool> report;
  writer().write(take, megabytes(1, 't'));
  writer().remove(take, [&](bool removed) { report = removed; });
  // Neither the earlier take on disk nor the megabyte just given may show through, even before the
  // loop has run.
  EXPECT_FALSE(rt::fs::exists(take));
  EXPECT_FALSE(rt::fs::read_bytes(take));
  EXPECT_FALSE(rt::fs::file_size(take));
  ASSERT_TRUE(loop->pump_until([&] { return report.has_value(); }));
  EXPECT_TRUE(*report);
  EXPECT_FALSE(on_disk(take));
}

TEST_F(SyncedWriterTest, AFlushReturnsWithEveryWriteGivenOnDisk) {
  writer().write(folder / "a.xml", megabytes(1, 'a'));
  writer().write(folder / "b.xml", megabytes(1, 'b'));
  // The flush works without pumping the loop, so the checks that follow can look at the disk
  // straight away.
  writer().flush();
  EXPECT_EQ(on_disk(folder / "a.xml"), megabytes(1, 'a'));
  EXPECT_EQ(on_disk(folder / "b.xml"), megabytes(1, 'b'));
}

TEST_F(SyncedWriterTest, TheLoopGoingAwayRightAfterWritesLeavesEveryFileWholeAndNoTemporary) {
  bool reported = false;
  for (char letter : {'a', 'b', 'c'}) {
    writer().write(folder / (std::string(1, letter) + ".xml"), megabytes(1, letter), [&](bool) { reported = true; });
  }
  // Destroying the loop ends its writer too. The three writes given just before must be finished
  // first, not dropped, which the sizes of a megabyte each put to the test.
  loop.reset();
  for (char letter : {'a', 'b', 'c'}) {
    EXPECT_EQ(on_disk(folder / (std::string(1, letter) + ".xml")), megabytes(1, letter)) << letter;
  }
  // One entry for each letter; a temporary left behind would be a fourth.
  EXPECT_EQ(rt::fs::list(folder.path()).size(), 3u);
  EXPECT_FALSE(reported) << "no report runs once the loop is gone";
}

}  // namespace
