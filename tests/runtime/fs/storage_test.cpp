/*
 * Checks the storage functions against real files: plain and atomic writes, reads with a limit,
 * listings, merging, copying, deleting and the free-space figure. Each test builds its paths from
 * the fixture's own fresh folder, so tests share no files. Refusals are expected as an empty
 * optional or false, not as exceptions. Two settings live outside the fixture: the free-space
 * override, which its test sets and clears again, and the interruption of atomic writes, which is
 * set only in a forked child and ends with it.
 */
#include "runtime/fs/storage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "tests/runtime/fs/temp_folder.h"

namespace {

using rt::fs::Path;

// The test folder has a random name, so paths are made relative to `base` before they are compared
// with fixed names. The order is kept, which lets the same comparison check the order of a
// listing.
std::vector<std::string> relative_names(const std::vector<Path>& paths, const Path& base) {
  std::vector<std::string> names;
  for (const auto& path : paths) names.push_back(path.lexically_relative(base).string());
  return names;
}

struct Storage : ::testing::Test {
  test::TempFolder folder;
};

TEST_F(Storage, WritesCreateMissingFoldersAndReadBack) {
  Path text_file = folder / "xml/deep/user_data.xml";
  Path bytes_file = folder / "SR/Raw/000000001.raw";
  // The 0 and the 255 would show a write or read that stops at a terminator or alters bytes as if
  // they were text.
  rt::fs::Bytes bytes{0, 1, 2, 255};
  ASSERT_TRUE(rt::fs::write_text(text_file, "<bookClub/>"));
  ASSERT_TRUE(rt::fs::write_bytes(bytes_file, bytes));
  EXPECT_EQ(rt::fs::read_text(text_file), "<bookClub/>");
  EXPECT_EQ(rt::fs::read_bytes(bytes_file), bytes);
  EXPECT_EQ(rt::fs::file_size(bytes_file), 4u);
  EXPECT_TRUE(rt::fs::is_directory(folder / "xml/deep"));

  // 5 bytes over the earlier 11: a write that did not truncate would leave the tail of the old
  // text in the read back.
  ASSERT_TRUE(rt::fs::write_text(text_file, "short"));
  EXPECT_EQ(rt::fs::read_text(text_file), "short");
}

TEST_F(Storage, MissingFilesAndFoldersReadAsNothing) {
  EXPECT_FALSE(rt::fs::read_text(folder / "missing.xml"));
  // The folder exists but is not a file, so existence alone must not yield bytes or a size.
  EXPECT_FALSE(rt::fs::read_bytes(folder.path()));
  EXPECT_FALSE(rt::fs::file_size(folder.path()));
  EXPECT_FALSE(rt::fs::exists(folder / "missing.xml"));
  EXPECT_FALSE(rt::fs::write_text(folder.path(), "a folder is not a file"));
}

TEST_F(Storage, AReadWithALimitRefusesALargerFileByItsSizeOnDisk) {
  Path file = folder / "xml/user_data.xml";
  ASSERT_TRUE(rt::fs::write_text(file, "12345678"));
  // The file holds exactly 8 bytes, so the limit is inclusive: 8 still reads it and 7 refuses it.
  EXPECT_EQ(rt::fs::read_text(file, 8), "12345678");
  EXPECT_EQ(rt::fs::read_bytes(file, 8)->size(), 8u);
  EXPECT_FALSE(rt::fs::read_text(file, 7));
  EXPECT_FALSE(rt::fs::read_bytes(file, 7));
  // A sparse terabyte: no memory could hold it, so only its size can have answered.
  std::filesystem::resize_file(file, 1ull << 40);
  EXPECT_FALSE(rt::fs::read_text(file, 8 << 20));
}

TEST_F(Storage, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  Path target = folder / "xml/user_data.xml";
  ASSERT_TRUE(rt::fs::write_atomic(target, "old"));
  ASSERT_TRUE(rt::fs::write_atomic(target, "new"));
  EXPECT_EQ(rt::fs::read_text(target), "new");
  // The listing includes names that start with a dot, so a temporary left by either write would
  // appear as another entry.
  EXPECT_EQ(relative_names(rt::fs::list(folder / "xml"), folder / "xml"), std::vector<std::string>{"user_data.xml"});
}

// The process dies between the synced temporary and the rename, as in a crash or power loss.
TEST_F(Storage, AtomicWriteInterruptedBeforeTheRenameKeepsTheOldFileWhole) {
  Path target = folder / "xml/user_data.xml";
  ASSERT_TRUE(rt::fs::write_atomic(target, "<bookClub><user id=\"1\"/></bookClub>"));

  // The write runs in a child because `_exit` ends a process without running destructors: the
  // write gets no chance to tidy up, and the child's copy of the fixture does not delete the
  // folder the parent still needs.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The hook has to be set before the write that calls it. It exits with 7, while a write that
    // came to its end would reach the exit with 0, so the parent can tell the two apart.
    rt::fs::set_atomic_write_interruption([](const Path&) { _exit(7); });
    rt::fs::write_atomic(target, "<bookClub><user id=\"2\"/></bookClub>");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 7) << "the child must have died inside the write";

  EXPECT_EQ(rt::fs::read_text(target), "<bookClub><user id=\"1\"/></bookClub>");
  // What the crash left behind is a hidden, complete temporary; the next write still goes through.
  auto left = relative_names(rt::fs::list(folder / "xml"), folder / "xml");
  ASSERT_EQ(left.size(), 2u);
  // The listing is in name order and a dot sorts before 'u', so the temporary comes first.
  EXPECT_TRUE(left[0].starts_with(".user_data.xml.")) << left[0];
  ASSERT_TRUE(rt::fs::write_atomic(target, "third"));
  EXPECT_EQ(rt::fs::read_text(target), "third");
  // The next start of the app clears it away.
  rt::fs::remove_leftover_temporaries(folder.path());
  EXPECT_EQ(relative_names(rt::fs::list(folder / "xml"), folder / "xml"),
            std::vector<std::string>{"user_data.xml"});
}

TEST_F(Storage, TemporariesAreHiddenNamedForTheirTargetAndNeverShared) {
  ASSERT_TRUE(rt::fs::create_folders(folder / "xml"));
  // A dot, the target's name, a dot, six letters or digits, then .tmp; .user_data.xml.Q3b9Zk.tmp
  // would match.
  const std::regex pattern(R"(\.user_data\.xml\.[A-Za-z0-9]{6}\.tmp)");
  auto first = rt::fs::create_temporary_file(folder / "xml/user_data.xml");
  auto second = rt::fs::create_temporary_file(folder / "xml/user_data.xml");
  auto staging = rt::fs::create_temporary_folder(folder / "xml/user_data.xml");
  ASSERT_TRUE(first && second && staging);
  for (const auto& made : {*first, *second, *staging}) {
    // The temporary must lie beside its target, because a rename replaces a file in one step only
    // within one file system.
    EXPECT_EQ(made.parent_path(), folder / "xml");
    EXPECT_TRUE(std::regex_match(made.filename().string(), pattern)) << made;
  }
  EXPECT_NE(*first, *second);
  EXPECT_EQ(rt::fs::file_size(*first), 0u);
  EXPECT_TRUE(rt::fs::is_directory(*staging));
  // Unlike `write_text`, making a temporary does not create the missing parent folder.
  EXPECT_FALSE(rt::fs::create_temporary_file(folder / "missing/user_data.xml"));
}

TEST_F(Storage, RemovingLeftoverTemporariesTakesThemAtAnyDepthAndNothingElse) {
  const Path storage = folder / "storage";
  // A temporary folder goes with what is in it.
  const std::vector<std::string> temporaries{".user_data.xml.Q3b9Zk.tmp", "SR/app1/1_3/.1_3.zip.000000.tmp",
                                             ".v2_book_1_1.AbCdEf.tmp/v2_book_1_1/page.xml",
                                             "deep/a/b/.x.zzzzzz.tmp"};
  // Near misses that must survive: no six-character part (.x.tmp), no leading dot (a.Q3b9Zk.tmp),
  // five characters instead of six, a '!' among the six, an empty target name (..Q3b9Zk.tmp), and
  // more text after .tmp.
  const std::vector<std::string> kept{"xml/user_data.xml", ".hidden", ".x.tmp", "a.Q3b9Zk.tmp",
                                      ".short.Q3b9Z.tmp", ".odd.Q3b9Z!.tmp", "..Q3b9Zk.tmp",
                                      ".user_data.xml.Q3b9Zk.tmp.xml", "deep/a/b/c.txt"};
  for (const auto& name : temporaries) ASSERT_TRUE(rt::fs::write_text(storage / name, "left"));
  for (const auto& name : kept) ASSERT_TRUE(rt::fs::write_text(storage / name, "real"));
  // A link is not followed: what lies behind it is not the storage's.
  ASSERT_TRUE(rt::fs::write_text(folder / "elsewhere/.kept.Q3b9Zk.tmp", "not ours"));
  std::filesystem::create_directory_symlink(folder / "elsewhere", storage / "link");

  rt::fs::remove_leftover_temporaries(storage);
  for (const auto& name : kept) EXPECT_EQ(rt::fs::read_text(storage / name), "real") << name;
  // Each name is copied so that it can be cut back to the part that is itself the temporary. For
  // .v2_book_1_1.AbCdEf.tmp/v2_book_1_1/page.xml the loop drops page.xml, then v2_book_1_1, and
  // stops at the folder ending in .tmp.
  for (Path name : temporaries) {
    while (!name.filename().string().ends_with(".tmp")) name = name.parent_path();
    EXPECT_FALSE(rt::fs::exists(storage / name)) << name;
    // The folder that held the temporary must stay. For a name at the top the parent is empty, so
    // the check falls on `storage` itself.
    EXPECT_TRUE(rt::fs::is_directory(storage / name.parent_path())) << name;
  }
  EXPECT_TRUE(rt::fs::exists(folder / "elsewhere/.kept.Q3b9Zk.tmp"));
}

TEST_F(Storage, MergingMovesWhatIsMissingWholeMergesFoldersAndReplacesFiles) {
  // One file for each case: book1 is missing from the destination altogether, new.mp3 is missing
  // from a folder both sides have, and same.mp3 stands on both sides.
  for (const char* file : {"from/book1/page.xml", "from/AUDIO/new.mp3", "from/AUDIO/same.mp3"}) {
    ASSERT_TRUE(rt::fs::write_text(folder / file, "new"));
  }
  for (const char* file : {"into/AUDIO/same.mp3", "into/AUDIO/other.mp3"}) {
    ASSERT_TRUE(rt::fs::write_text(folder / file, "old"));
  }
  ASSERT_TRUE(rt::fs::merge_into(folder / "from", folder / "into"));
  EXPECT_FALSE(rt::fs::exists(folder / "from"));
  EXPECT_EQ(relative_names(rt::fs::list_recursive(folder / "into"), folder / "into"),
            (std::vector<std::string>{"AUDIO", "AUDIO/new.mp3", "AUDIO/other.mp3", "AUDIO/same.mp3", "book1",
                                      "book1/page.xml"}));
  EXPECT_EQ(rt::fs::read_text(folder / "into/AUDIO/same.mp3"), "new");
  EXPECT_EQ(rt::fs::read_text(folder / "into/AUDIO/other.mp3"), "old");
}

TEST_F(Storage, FailedAtomicWriteRemovesItsTemporaryAndKeepsWhatWasThere) {
  Path target = folder / "xml/taken";
  ASSERT_TRUE(rt::fs::write_text(target / "inside.txt", "kept"));  // a folder stands where the file would go
  // A file cannot be renamed onto a folder, so the write has to fail and leave the folder's
  // content alone.
  EXPECT_FALSE(rt::fs::write_atomic(target, "new"));
  EXPECT_EQ(rt::fs::read_text(target / "inside.txt"), "kept");
  EXPECT_EQ(relative_names(rt::fs::list(folder / "xml"), folder / "xml"), std::vector<std::string>{"taken"});
}

TEST_F(Storage, ListingIsDepthFirstInNameOrderWithoutFollowingLinks) {
  // Written out of order, with names that tell orderings apart. B.txt comes first because capitals
  // sort before small letters, and a/y comes before a.txt because a folder's content follows it
  // directly; sorting whole path strings would put a.txt first, as '.' sorts before '/'.
  for (const char* file : {"b/x", "a.txt", "c/d.txt", "B.txt", "a/z", "a/y/w"}) {
    ASSERT_TRUE(rt::fs::write_text(folder / file, file));
  }
  // The link must be listed as a name of its own, but a/y and a/z must not appear a second time
  // beneath it.
  std::filesystem::create_directory_symlink(folder / "a", folder / "link");

  EXPECT_EQ(relative_names(rt::fs::list_recursive(folder.path()), folder.path()),
            (std::vector<std::string>{"B.txt", "a", "a/y", "a/y/w", "a/z", "a.txt", "b", "b/x", "c", "c/d.txt",
                                      "link"}));
  EXPECT_EQ(relative_names(rt::fs::list(folder / "a"), folder / "a"), (std::vector<std::string>{"y", "z"}));
  EXPECT_TRUE(rt::fs::list_recursive(folder / "missing").empty());
}

TEST_F(Storage, CopyCreatesFoldersAndReplacesAndDeleteTakesEverything) {
  Path shipped = folder / "app/SR/AMFiles/mdef";
  Path copy = folder / "storage/SR/AMFiles/mdef";
  ASSERT_TRUE(rt::fs::write_text(shipped, "model"));
  ASSERT_TRUE(rt::fs::write_text(copy, "stale and longer"));
  ASSERT_TRUE(rt::fs::copy_file(shipped, copy));
  EXPECT_EQ(rt::fs::read_text(copy), "model");
  ASSERT_TRUE(rt::fs::copy_file(shipped, folder / "storage/new/mdef"));
  EXPECT_FALSE(rt::fs::copy_file(folder / "app/missing", folder / "storage/missing"));
  // The source is a folder, which `copy_file` refuses instead of copying what is in it.
  EXPECT_FALSE(rt::fs::copy_file(folder / "app/SR", folder / "storage/SR2"));

  EXPECT_TRUE(rt::fs::remove_all(folder / "storage/SR"));
  EXPECT_FALSE(rt::fs::exists(folder / "storage/SR"));
  EXPECT_TRUE(rt::fs::exists(folder / "storage/new/mdef"));
  EXPECT_TRUE(rt::fs::remove_all(folder / "storage/new/mdef"));
  // Removing what does not exist counts as success, so callers need not check first.
  EXPECT_TRUE(rt::fs::remove_all(folder / "storage/never-was"));
  EXPECT_TRUE(rt::fs::create_folders(folder / "storage/SR/Raw"));
  EXPECT_TRUE(rt::fs::is_directory(folder / "storage/SR/Raw"));
}

TEST_F(Storage, FreeSpaceIsReadFromTheNearestExistingFolderOrTheSetting) {
  std::uint64_t measured = rt::fs::free_space(folder.path());
  EXPECT_GT(measured, 0u);
  // None of the last parts exists, so the answer has to come from the test folder, their nearest
  // existing ancestor.
  EXPECT_GT(rt::fs::free_space(folder / "not/made/yet/file.zip"), 0u);

  rt::fs::set_free_space_override(1234);
  EXPECT_EQ(rt::fs::free_space(folder.path()), 1234u);
  // The override outlasts the fixture, so it must be cleared here; otherwise later calls in this
  // process would still get 1234.
  rt::fs::set_free_space_override(std::nullopt);
  EXPECT_GT(rt::fs::free_space(folder.path()), 1234u);
}

}  // namespace
