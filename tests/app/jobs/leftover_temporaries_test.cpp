// What a kill leaves half written in the storage (an unpack's staging folder, an atomic write's temporary
// file), and the next start of the app taking it away before anything reads the storage.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/main.h"
#include "app/sr_manager_package/ZipManager.h"
#include "runtime/loop/loop.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/app/temporary_storage_root.h"

namespace {

class LeftoverTemporaries : public ::testing::Test {
 protected:
  // Killed after the first burst of an unpack into `target`.
  void kill_during_unpack(const std::string& target) {
    EXPECT_EXIT(
        {
          app::ZipManager pack({"v2_book_1_2/", "AUDIO/"});
          pack.UnzipByteArray(jobs_test::make_numbered_zip(70, "v2_book_1_2"), target);
          std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
  }

  void kill_during_atomic_write(const rt::fs::Path& file) {
    EXPECT_EXIT(
        {
          rt::fs::set_atomic_write_interruption([](const rt::fs::Path&) { std::_Exit(7); });
          rt::fs::write_atomic(file, "<bookClub><new/></bookClub>");
        },
        ::testing::ExitedWithCode(7), "");
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app_test::temporary_storage_root storage;
};

TEST_F(LeftoverTemporaries, TheNextStartRemovesWhatAKillLeftHalfWrittenAndKeepsTheRealFiles) {
  const auto& root = storage.root();
  for (const char* file : {"xml/user_data.xml", "v2_book_1_1/reader_data.xml", "AUDIO/(1_01)_Read_Hen.mp3",
                           "SR/app1/1_1/.keep", "v2_book_1_1/.notes.tmp"}) {
    ASSERT_TRUE(rt::fs::write_text(root / file, "real"));
  }
  const auto real = rt::fs::list_recursive(root);

  kill_during_unpack(root.string() + "/");
  kill_during_unpack((root / ".v2_book_1_2.kQ7z2x.tmp").string() + "/");
  kill_during_atomic_write(root / "xml/user_data.xml");
  ASSERT_GT(rt::fs::list_recursive(root).size(), real.size() + 3) << "the kills left their temporaries";
  EXPECT_FALSE(rt::fs::exists(root / "v2_book_1_2")) << "no book folder before it is whole";

  app::main restarted;
  EXPECT_EQ(rt::fs::list_recursive(root), real);
  EXPECT_EQ(rt::fs::read_text(root / "xml/user_data.xml"), "real");
}

}  // namespace
