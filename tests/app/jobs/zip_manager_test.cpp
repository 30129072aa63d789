// Unzipping from a file and from memory in bursts on the loop's clock, with the checks that keep a hostile
// or damaged archive from leaving anything behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "app/sr_manager_package/ZipManager.h"
#include "runtime/loop/loop.h"
#include "tests/app/jobs/status_log.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::ZipManager;
using jobs_test::make_numbered_zip;
using jobs_test::make_zip;
using jobs_test::status_log;
using jobs_test::zip_item;

// The loop runs on a manual clock, so bursts after the first happen when a test advances it.
// Members are destroyed in reverse order: log and manager go before the storage folder and the
// loop they work with, so keep the declaration order. The default manager has no list of accepted
// folders; tests that need one build their own.
class ZipManagerTest : public ::testing::Test {
 protected:
  // The free space override is not a member of the fixture and would outlive it, so a value set by
  // one test is cleared here before the next one measures free space.
  ~ZipManagerTest() override { rt::fs::set_free_space_override(std::nullopt); }

  // The trailing slash lets tests append a relative path directly, as in target() + "SR/none.zip".
  std::string target() const { return storage.root().string() + "/"; }
  // Staged files count too, because staging happens below the storage root; that is how a test
  // sees the progress of a burst before the book folder exists.
  std::size_t files_under_root() const {
    auto all = rt::fs::list_recursive(storage.root());
    return std::count_if(all.begin(), all.end(),
                         [](const auto& path) { return !rt::fs::is_directory(path); });
  }
  // What lies just outside the storage root: only the root itself.
  bool nothing_outside() const {
    auto outside = rt::fs::list(storage.outside());
    return outside.size() == 1 && outside[0] == storage.root();
  }
  // Takes a point in loop time rather than a step, so rounding in earlier steps does not add up
  // over many ticks.
  void advance_to(double seconds) { loop.advance(seconds - loop.now()); }
  // The assertion is fatal only for this helper: on a failed write the test is marked as failed,
  // but the caller carries on after the call.
  void write_zip(const std::string& relative, const rt::fs::Bytes& bytes) {
    ASSERT_TRUE(rt::fs::write_bytes(storage.root() / relative, bytes));
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app_test::temporary_storage_root storage;
  ZipManager manager;
  status_log log{manager};
};

// The counts are cumulative, and their number tells when the unzip must end: 70 entries give 32,
// 64 and 70, so the end comes with tick 2, counting the immediate burst as tick 0.
struct burst_case {
  int entries;
  std::vector<std::size_t> files_after_each_tick;  // the first count is the burst written at once
};

class ZipBurstTest : public ZipManagerTest, public ::testing::WithParamInterface<burst_case> {};

// Looks 1 ms before and 1 ms after each expected tick: for tick 1 at 0.041 s the count must still
// be that of the burst before, and at 0.043 s the next burst must be there.
TEST_P(ZipBurstTest, WritesThirtyTwoEntriesAtOnceThenThirtyTwoPerTick) {
  const auto& bursts = GetParam().files_after_each_tick;
  manager.UnzipByteArray(make_numbered_zip(GetParam().entries), target());
  for (std::size_t tick = 0; tick < bursts.size(); ++tick) {
    if (tick > 0) {
      advance_to(tick * 0.042 - 0.001);
      EXPECT_EQ(files_under_root(), bursts[tick - 1]) << "a tick comes only every 42 ms";
      advance_to(tick * 0.042 + 0.001);
    }
    EXPECT_EQ(files_under_root(), bursts[tick]) << "after tick " << tick;
    // The end must come in the same turn as the last burst. With exactly 32 entries that is inside
    // the UnzipByteArray call, with no empty tick after it.
    EXPECT_EQ(log.ended(), tick + 1 == bursts.size());
    EXPECT_EQ(rt::fs::exists(storage.root() / "book1"), log.ended()) << "the book folder appears only whole";
  }
  ASSERT_TRUE(log.ended());
  EXPECT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(log.endings(), 1);
  auto progress = log.progress();
  // One progress event per entry, the first being 1/entries; with a single entry that first one is
  // already 1.
  ASSERT_EQ(progress.size(), static_cast<std::size_t>(GetParam().entries));
  EXPECT_DOUBLE_EQ(progress.front(), 1.0 / GetParam().entries);
  // The event just before COMPLETE is the full progress. The index is valid because at least one
  // progress event and the ending have been logged by now.
  EXPECT_EQ(log.events[log.events.size() - 2].data, "1");
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "book1/file0.txt"), "content of file 0");
}

// 32 fills the first burst exactly and 33 leaves a single entry for a tick, the two sides of the
// burst limit.
INSTANTIATE_TEST_SUITE_P(EntryCounts, ZipBurstTest,
                         ::testing::Values(burst_case{1, {1}}, burst_case{32, {32}}, burst_case{33, {32, 33}},
                                           burst_case{70, {32, 64, 70}}));

TEST_F(ZipManagerTest, CreatesAFolderEntryThenTheFileInside) {
  manager.UnzipByteArray(make_zip({{"book1/", ""}, {"book1/pages/", ""}, {"book1/pages/p1.txt", "page one"}}),
                         target());
  // Three entries fit in the first burst, so the unzip is over when the call returns and the loop
  // need not advance.
  ASSERT_EQ(log.last().type, "COMPLETE");
  EXPECT_TRUE(rt::fs::is_directory(storage.root() / "book1/pages"));
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "book1/pages/p1.txt"), "page one");
}

// The zip lies inside the very folder it is unpacked into, so finishing the unzip must not sweep
// it away when deleteZip is false. The second round also unpacks over the 1_3 folder left by the
// first.
TEST_F(ZipManagerTest, AFileUnzipDeletesItsZipOnlyWhenAsked) {
  for (bool deleteZip : {true, false}) {
    // Written anew in each round, since the first round deletes it. Its 40 entries need one tick
    // after the first burst, which also shows that the zip can be read across turns.
    write_zip("SR/app1/1_3/1_3.zip", make_numbered_zip(40, "1_3"));
    ZipManager unit_manager({"1_3/"});
    status_log unit_log(unit_manager);
    unit_manager.UnzipFile(target() + "SR/app1/1_3/1_3.zip", target() + "SR/app1/1_3/", deleteZip);
    loop.advance(0.042);
    ASSERT_TRUE(unit_log.ended());
    EXPECT_EQ(unit_log.last().type, "COMPLETE");
    EXPECT_EQ(rt::fs::exists(storage.root() / "SR/app1/1_3/1_3.zip"), !deleteZip);
    EXPECT_TRUE(rt::fs::exists(storage.root() / "SR/app1/1_3/1_3/file39.txt"));
  }
}

// The start function receives the manager, so that each case runs on a fresh one with its own log.
// The data is what the error event must carry: the full path for a missing file, the bare file
// name for an unreadable one, and nothing for bytes from memory.
struct refused_case {
  std::string what;
  std::function<void(ZipManager&, const std::string& target)> start;
  int code;
  std::string data;
};

TEST_F(ZipManagerTest, RefusesWhatCannotBeUnpacked) {
  const std::string missing = target() + "SR/none.zip";
  std::vector<refused_case> cases{
      {"a missing zip file", [&](ZipManager& m, const std::string& t) { m.UnzipFile(missing, t); }, 201,
       missing},
      {"no bytes", [](ZipManager& m, const std::string& t) { m.UnzipByteArray({}, t); }, 201, ""},
      {"bytes without entries",
       [](ZipManager& m, const std::string& t) { m.UnzipByteArray(jobs_test::empty_zip(), t); }, 202, ""},
      {"a zip file without entries",
       [&](ZipManager& m, const std::string& t) {
         write_zip("u.zip", jobs_test::empty_zip());
         m.UnzipFile(t + "u.zip", t);
       },
       202, "u.zip"},
      {"bytes that are no archive",
       [](ZipManager& m, const std::string& t) { m.UnzipByteArray(rt::fs::Bytes(100, 'x'), t); }, 202, ""},
      {"a truncated archive",
       [](ZipManager& m, const std::string& t) {
         // A zip keeps its central directory at the end, so half of the bytes have lost the list
         // of entries and the archive cannot be opened.
         auto bytes = make_numbered_zip(40);
         bytes.resize(bytes.size() / 2);
         m.UnzipByteArray(bytes, t);
       },
       202, ""},
  };
  for (const auto& c : cases) {
    ZipManager refusing;
    status_log refusals(refusing);
    c.start(refusing, target());
    // Exactly one event, without advancing the loop: the refusal comes during the call and no
    // progress precedes it.
    ASSERT_EQ(refusals.events.size(), 1u) << c.what;
    EXPECT_EQ(refusals.last().type, "ERROR") << c.what;
    EXPECT_EQ(refusals.last().code, c.code) << c.what;
    EXPECT_EQ(refusals.last().data, c.data) << c.what;
    EXPECT_FALSE(rt::fs::exists(storage.root() / "book1")) << c.what;
  }
}

// An empty prefix list leaves the folders unrestricted, so in those cases the path or the link
// itself has to cause the refusal.
struct hostile_case {
  std::string what;
  zip_item entry;
  std::vector<std::string> prefixes;
};

class HostileEntryTest : public ZipManagerTest, public ::testing::WithParamInterface<hostile_case> {};

// The bad entry is third, between good ones. A manager that checked names while writing would
// already have reported progress for the first two, so a single event and an empty root show that
// the whole list is checked first.
TEST_P(HostileEntryTest, StopsTheUnzipBeforeAnythingIsWritten) {
  ZipManager guarded(GetParam().prefixes);
  status_log refusals(guarded);
  guarded.UnzipByteArray(
      make_zip({{"book1/", ""}, {"book1/a.txt", "a"}, GetParam().entry, {"book1/b.txt", "b"}}), target());
  ASSERT_EQ(refusals.events.size(), 1u);
  EXPECT_EQ(refusals.last().type, "ERROR");
  EXPECT_EQ(refusals.last().code, 1);
  // Code 1 is also used when an entry cannot be written, so the text is checked to tell a refusal
  // from that.
  EXPECT_NE(refusals.last().data.find("refused"), std::string::npos) << refusals.last().data;
  EXPECT_TRUE(rt::fs::list(storage.root()).empty());
  EXPECT_TRUE(nothing_outside());
}

// In the last two cases the surrounding book1 entries match the accepted prefixes, which leaves
// the third entry as the sole reason to refuse. "book1x/a.txt" guards the slash in the comparison:
// it begins with "book1" but not with "book1/".
INSTANTIATE_TEST_SUITE_P(
    Entries, HostileEntryTest,
    ::testing::Values(hostile_case{"climbs_out", {"../escape.txt", "x"}, {}},
                      hostile_case{"climbs_out_from_inside", {"book1/../../escape.txt", "x"}, {}},
                      hostile_case{"absolute", {"/tmp/bookclub_escape.txt", "x"}, {}},
                      hostile_case{"drive_letter", {"C:escape.txt", "x"}, {}},
                      hostile_case{"backslash", {"book1\\..\\..\\escape.txt", "x"}, {}},
                      hostile_case{"link", {"book1/link", "../../escape.txt", true}, {}},
                      hostile_case{
                          "outside_the_accepted_folders", {"SR/app1/main.dict", "x"}, {"book1/", "AUDIO/"}},
                      hostile_case{"prefix_without_its_slash", {"book1x/a.txt", "x"}, {"book1/"}}),
    [](const auto& info) { return info.param.what; });

// The tracks numbered (1_01) belong to the folder v2_book_1_1. The "./" in the last entry must be
// resolved before the name is judged as a track, and the file then lands directly in AUDIO.
TEST_F(ZipManagerTest, ABookPackFillsOnlyItsFolderAndAudioWithItsOwnTracks) {
  ZipManager pack({"v2_book_1_1/", "AUDIO/"});
  status_log pack_log(pack);
  pack.UnzipByteArray(make_zip({{"v2_book_1_1/", ""},
                                {"v2_book_1_1/reader_data.xml", "<r/>"},
                                {"AUDIO/", ""},
                                {"AUDIO/(1_01)_Read_Hen.mp3", "mp3"},
                                {"AUDIO/./(1_01)_Song_Hen.mp3", "mp3"}}),
                      target());
  ASSERT_EQ(pack_log.last().type, "COMPLETE") << pack_log.last().data;
  EXPECT_TRUE(rt::fs::exists(storage.root() / "AUDIO/(1_01)_Read_Hen.mp3"));
  EXPECT_TRUE(rt::fs::exists(storage.root() / "AUDIO/(1_01)_Song_Hen.mp3"));
}

// The book folder decides which track numbers the pack may bring: v2_book_1_1 may bring (1_01) but
// neither (1_02) nor (2_01).
struct foreign_track_case {
  std::string what;
  std::string book_folder;
  std::string entry;
};

class ForeignTrackTest : public ZipManagerTest, public ::testing::WithParamInterface<foreign_track_case> {};

// The pack also holds a proper book file and, for v2_book_1_1, a track of its own, yet one foreign
// entry refuses all of it. The final listing has just the AUDIO folder and the old track, so
// neither was written.
TEST_P(ForeignTrackTest, RefusesThePackAndLeavesTheOtherBooksTrackAsItWas) {
  const auto other_track = storage.root() / "AUDIO/(1_02)_Read_Other.mp3";
  ASSERT_TRUE(rt::fs::write_text(other_track, "the other book's track"));
  const auto& book = GetParam().book_folder;
  ZipManager pack({book + "/", "AUDIO/"});
  status_log pack_log(pack);
  pack.UnzipByteArray(make_zip({{book + "/reader_data.xml", "<r/>"},
                                {"AUDIO/(1_01)_Read_Hen.mp3", "own track"},
                                {GetParam().entry, "replaced"}}),
                      target());
  ASSERT_EQ(pack_log.events.size(), 1u);
  EXPECT_EQ(pack_log.last().type, "ERROR");
  EXPECT_EQ(pack_log.last().code, 1);
  EXPECT_NE(pack_log.last().data.find("refused"), std::string::npos) << pack_log.last().data;
  EXPECT_EQ(*rt::fs::read_text(other_track), "the other book's track");
  EXPECT_EQ(rt::fs::list_recursive(storage.root()),
            (std::vector<rt::fs::Path>{other_track.parent_path(), other_track}));
}

// The first case names the existing file exactly and would overwrite it. In the last, "book1"
// gives no unit to compare with, so no track can count as the book's own, even one that
// v2_book_1_1 could bring.
INSTANTIATE_TEST_SUITE_P(
    Entries, ForeignTrackTest,
    ::testing::Values(
        foreign_track_case{"another_units_track", "v2_book_1_1", "AUDIO/(1_02)_Read_Other.mp3"},
        foreign_track_case{"another_levels_track", "v2_book_1_1", "AUDIO/(2_01)_Read_Hen.mp3"},
        foreign_track_case{"not_a_track", "v2_book_1_1", "AUDIO/notes.txt"},
        foreign_track_case{"a_track_in_a_subfolder", "v2_book_1_1", "AUDIO/more/(1_01)_Song_Hen.mp3"},
        foreign_track_case{"a_book_folder_naming_no_unit", "book1", "AUDIO/(1_01)_Song_Hen.mp3"}),
    [](const auto& info) { return info.param.what; });

// Entry 20 is a new track in the first burst (entries 0 to 31) and entry 36 is the damaged one in
// the second. The error therefore arrives when good files are already staged, and all of them must
// go while the older track stays.
TEST_F(ZipManagerTest, ADamagedEntryEndsTheUnzipAndTakesAwayOnlyWhatItWrote) {
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "AUDIO/(1_02)_Song_Old.mp3", "kept"));
  std::vector<zip_item> items;
  for (int i = 0; i < 40; ++i)
    items.push_back({"book1/file" + std::to_string(i) + ".txt", "intact " + std::to_string(i)});
  items[20] = {"AUDIO/(1_01)_Read_New.mp3", "new track"};
  items[36].content = "DAMAGED_HERE";
  // Stored uncompressed, so the marker text can be found in the raw bytes and one letter changed
  // without touching the archive's structure.
  auto bytes = make_zip(items, false);
  auto where = std::search(bytes.begin(), bytes.end(), items[36].content.begin(), items[36].content.end());
  ASSERT_NE(where, bytes.end());
  *where = 'X';  // the checksum no longer matches

  manager.UnzipByteArray(bytes, target());
  // 32 staged entries plus the old track.
  EXPECT_EQ(files_under_root(), 33u) << "the first burst is written";
  loop.advance(0.042);
  ASSERT_TRUE(log.ended());
  EXPECT_EQ(log.last().type, "ERROR");
  EXPECT_EQ(log.last().code, 202);
  EXPECT_EQ(log.endings(), 1);
  EXPECT_FALSE(rt::fs::exists(storage.root() / "book1"));
  EXPECT_FALSE(rt::fs::exists(storage.root() / "AUDIO/(1_01)_Read_New.mp3"));
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "AUDIO/(1_02)_Song_Old.mp3"), "kept");
  loop.advance(1);
  EXPECT_EQ(log.events.back().type, "ERROR") << "nothing follows the error";
}

// A deflated entry whose content is not what the archive declares, small enough to be decoded whole when
// opened or large enough to be decoded in pieces: either way the unzip ends in 202 and leaves nothing.
struct damage_case {
  // The size is passed on to the damage function so that it can declare one byte more or less than
  // the real length.
  std::string what;
  std::size_t size;
  std::function<void(rt::fs::Bytes&, std::size_t size)> damage;
};

class DamagedDeflatedEntryTest : public ZipManagerTest, public ::testing::WithParamInterface<damage_case> {};

TEST_P(DamagedDeflatedEntryTest, EndsInItsErrorWithNothingLeft) {
  const auto& damaged = GetParam();
  std::string content;
  // Lines that repeat after a hundred, so that even the large entry packs into an archive opened on the loop.
  for (std::size_t i = 0; content.size() < damaged.size; ++i) content += "line " + std::to_string(i % 100) + "\n";
  // The loop above stops after a whole line and may overshoot; cutting to the exact size keeps the
  // one-byte differences exact.
  content.resize(damaged.size);
  auto bytes = make_zip({{"book1/first.txt", "intact"}, {"book1/page.txt", content}});
  // Above this limit the archive would open on the worker, and advancing the manual clock ten
  // times might not be enough to see the end.
  ASSERT_LE(bytes.size(), ZipManager::MAX_BYTES_OPENED_ON_LOOP);
  damaged.damage(bytes, damaged.size);
  manager.UnzipByteArray(bytes, target());
  for (int tick = 0; tick < 10 && !log.ended(); ++tick) loop.advance(ZipManager::BURST_INTERVAL_SECONDS);
  ASSERT_TRUE(log.ended());
  EXPECT_EQ(log.last().type, "ERROR");
  EXPECT_EQ(log.last().code, 202);
  EXPECT_TRUE(rt::fs::list(storage.root()).empty());
}

// The first byte of the entry's deflated data past its local header, changed.
void change_a_packed_byte(rt::fs::Bytes& bytes, std::size_t) {
  const std::string name = "book1/page.txt";
  // The local header comes before the central directory, so the first match is the name in the
  // local header.
  auto header = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  ASSERT_NE(header, bytes.end());
  // In a local header the two bytes just before the name hold the length of the extra field. Entry
  // data starts after the name and that field: position of the name + name length + extra length.
  const std::size_t data = static_cast<std::size_t>(header - bytes.begin()) + name.size() +
                           jobs_test::read_le16(bytes, static_cast<std::size_t>(header - bytes.begin()) - 2);
  // An xor with a non-zero value is certain to change the byte, whatever it held.
  bytes[data + 40] ^= 0x55;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedDeflatedEntryTest,
    ::testing::ValuesIn([] {
      std::vector<damage_case> cases;
      // Two sizes times three kinds of damage give six cases. The larger size is three quarters of
      // a burst's bytes; the 10000 below merely picks the label.
      for (std::size_t size : {std::size_t{4000}, std::size_t{ZipManager::BYTES_PER_BURST / 4 * 3}}) {
        const std::string which = size < 10000 ? "small_" : "large_";
        cases.push_back({which + "declared_one_byte_short", size, [](rt::fs::Bytes& bytes, std::size_t size) {
                           jobs_test::declare_size(bytes, "book1/page.txt", static_cast<std::uint32_t>(size - 1));
                         }});
        cases.push_back({which + "declared_one_byte_long", size, [](rt::fs::Bytes& bytes, std::size_t size) {
                           jobs_test::declare_size(bytes, "book1/page.txt", static_cast<std::uint32_t>(size + 1));
                         }});
        cases.push_back({which + "with_a_packed_byte_changed", size, change_a_packed_byte});
      }
      return cases;
    }()),
    [](const auto& info) { return info.param.what; });

// The first entry is fine and the second needs a folder where a file already stands. The error
// must name the failing entry, take back a.txt, and leave the blocking file alone.
TEST_F(ZipManagerTest, AnEntryThatCannotBeWrittenEndsTheUnzipWithItsName) {
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "book1/blocker", "a file where a folder should be"));
  manager.UnzipByteArray(make_zip({{"book1/a.txt", "a"}, {"book1/blocker/x.txt", "x"}}), target());
  ASSERT_TRUE(log.ended());
  EXPECT_EQ(log.last().code, 1);
  EXPECT_NE(log.last().data.find("book1/blocker/x.txt"), std::string::npos) << log.last().data;
  EXPECT_FALSE(rt::fs::exists(storage.root() / "book1/a.txt"));
  EXPECT_TRUE(rt::fs::exists(storage.root() / "book1/blocker"));
}

// The free space must exceed the unpacked size: with 1048576 bytes to unpack, 1048576 free is
// refused and 1048577 is enough.
TEST_F(ZipManagerTest, HoldsTheUnpackedSizeAgainstTheFreeSpace) {
  const std::string zeros(1 << 20, '\0');
  auto bytes = make_zip({{"book1/big.bin", zeros}});
  // Keeps the separate check of the archive's own size from causing the refusal.
  ASSERT_LT(bytes.size(), 20000u) << "the archive itself is small";
  struct boundary {
    std::uint64_t free;
    std::string outcome;
  };
  for (auto [free, outcome] : {boundary{zeros.size(), "ERROR"}, boundary{zeros.size() + 1, "COMPLETE"}}) {
    rt::fs::set_free_space_override(free);
    ZipManager sized;
    status_log sized_log(sized);
    sized.UnzipByteArray(bytes, target());
    ASSERT_TRUE(sized_log.ended());
    EXPECT_EQ(sized_log.last().type, outcome) << "free space " << free;
    EXPECT_EQ(sized_log.last().code, outcome == "ERROR" ? 203 : 0);
    EXPECT_EQ(rt::fs::exists(storage.root() / "book1/big.bin"), outcome == "COMPLETE");
  }
}

// A size_t, because products such as 4096 * MiB (2^32) do not fit in an int.
constexpr std::size_t MiB = std::size_t{1} << 20;

// 64 MiB of zeros in an archive of about 64 KiB, made once.
const rt::fs::Bytes& zeros_zip() {
  // Built on the first call and then shared by the cases, so a caller that wants to alter the
  // archive must work on a copy.
  static const rt::fs::Bytes bytes = make_zip({{"book1/zeros.bin", std::string(64 * MiB, '\0')}});
  return bytes;
}

// The limit on written bytes is as much a part of the expectation as the code: 0 means the archive
// is refused before any content is written, a larger value allows some staging before the error.
struct bomb_case {
  std::string what;
  std::function<rt::fs::Bytes()> archive;
  std::uint64_t free_space;
  // The most that any file may hold while the unzip runs.
  std::uint64_t most_written;
  int code;
  // After the first burst.
  std::optional<std::uint64_t> free_space_later = std::nullopt;
};

class BombTest : public ZipManagerTest, public ::testing::WithParamInterface<bomb_case> {
 protected:
  // Looks at staged files as well, since they lie below the root; a path without a size counts as
  // 0.
  std::uint64_t largest_file() const {
    std::uint64_t largest = 0;
    for (const auto& path : rt::fs::list_recursive(storage.root())) {
      largest = std::max(largest, rt::fs::file_size(path).value_or(0));
    }
    return largest;
  }
};

TEST_P(BombTest, EndsInItsErrorWithNothingWrittenBeyondWhatItDeclaredAndNothingLeft) {
  const auto& bomb = GetParam();
  auto archive = bomb.archive();
  ASSERT_LT(archive.size(), 100000u) << "the archive itself is small";
  rt::fs::set_free_space_override(bomb.free_space);
  manager.UnzipByteArray(archive, target());
  EXPECT_LE(largest_file(), bomb.most_written);
  // Changed after the first burst, so the opening check has passed and only a check made during
  // the unzip can notice.
  if (bomb.free_space_later) rt::fs::set_free_space_override(*bomb.free_space_later);
  // The bound keeps a stuck unzip from looping for ever; the assertion after the loop then reports
  // it.
  for (int tick = 1; tick < 40 && !log.ended(); ++tick) {
    loop.advance(ZipManager::BURST_INTERVAL_SECONDS);
    EXPECT_LE(largest_file(), bomb.most_written) << "after tick " << tick;
  }
  ASSERT_TRUE(log.ended());
  EXPECT_EQ(log.last().type, "ERROR");
  EXPECT_EQ(log.last().code, bomb.code) << log.last().data;
  EXPECT_EQ(log.endings(), 1);
  EXPECT_TRUE(rt::fs::list(storage.root()).empty());
  EXPECT_TRUE(nothing_outside());
}

// In the second case 65 MiB free lets 64 MiB start, then the drop to 16 MiB must stop it before a
// second burst is written. In the cap cases the free space is set generously and code 1 is
// expected instead of 203, so the cap has to be what refuses.
INSTANTIATE_TEST_SUITE_P(
    Archives, BombTest,
    ::testing::Values(bomb_case{"zeros_past_the_free_space", [] { return zeros_zip(); }, 32 * MiB, 0, 203},
                      bomb_case{"zeros_past_the_free_space_as_it_shrinks", [] { return zeros_zip(); },
                                65 * MiB, ZipManager::BYTES_PER_BURST, 203, 16 * MiB},
                      bomb_case{"an_entry_that_inflates_past_its_declared_size",
                                [] {
                                  // The auto makes a copy of the shared archive; a reference here
                                  // would damage it for the other cases.
                                  auto bytes = zeros_zip();
                                  jobs_test::declare_size(bytes, "book1/zeros.bin", 6 * MiB);
                                  return bytes;
                                },
                                1024 * MiB, 6 * MiB, 202},
                      bomb_case{"an_entry_declared_past_the_entry_cap",
                                [] {
                                  auto bytes = make_zip({{"book1/a.bin", "a"}});
                                  jobs_test::declare_size(
                                      bytes, "book1/a.bin",
                                      static_cast<std::uint32_t>(ZipManager::MAX_ENTRY_SIZE + 1));
                                  return bytes;
                                },
                                4096 * MiB, 0, 1},
                      bomb_case{"entries_declared_past_the_total_cap",
                                [] {
                                  // Each below the entry cap.
                                  const auto each =
                                      static_cast<std::uint32_t>(ZipManager::MAX_UNPACKED_SIZE / 9 + 1);
                                  // Nine entries of MAX_UNPACKED_SIZE / 9 + 1 bytes always add up
                                  // to more than the total, despite the rounding down: with a
                                  // total of 100 each would be 12, and 9 * 12 = 108.
                                  std::vector<zip_item> items;
                                  for (int i = 0; i < 9; ++i)
                                    items.push_back({"book1/" + std::to_string(i) + ".bin", "x"});
                                  auto bytes = make_zip(items);
                                  for (const auto& item : items)
                                    jobs_test::declare_size(bytes, item.name, each);
                                  return bytes;
                                },
                                std::uint64_t{16} << 30, 0, 1}),
    [](const auto& info) { return info.param.what; });

// The bytes in the files below the storage root.
std::uint64_t bytes_under(const rt::fs::Path& folder) {
  std::uint64_t bytes = 0;
  // A path without a size adds nothing to the sum.
  for (const auto& path : rt::fs::list_recursive(folder)) bytes += rt::fs::file_size(path).value_or(0);
  return bytes;
}

// Three entries are far below the 32 per burst, so the byte limit alone paces this unzip.
TEST_F(ZipManagerTest, APackOfLargeEntriesIsWrittenABoundedNumberOfBytesPerLoopTurn) {
  const std::size_t entry_size = 10 * MiB;
  std::vector<zip_item> items;
  for (int i = 0; i < 3; ++i)
    items.push_back({"book1/large" + std::to_string(i) + ".bin", std::string(entry_size, 'x')});
  manager.UnzipByteArray(make_zip(items), target());
  std::vector<std::uint64_t> written{bytes_under(storage.root())};
  // At most 20 readings, so a stalled unzip fails the assertion below instead of hanging the test.
  while (!log.ended() && written.size() < 20) {
    loop.advance(ZipManager::BURST_INTERVAL_SECONDS);
    written.push_back(bytes_under(storage.root()));
  }
  ASSERT_TRUE(log.ended());
  EXPECT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(written.front(), ZipManager::BYTES_PER_BURST) << "the first burst writes part of the first entry";
  for (std::size_t turn = 1; turn < written.size(); ++turn) {
    // The difference is unsigned: if the total ever shrank it would wrap to a huge number and fail
    // here too.
    EXPECT_LE(written[turn] - written[turn - 1], ZipManager::BYTES_PER_BURST) << "turn " << turn;
  }
  // The division rounds up, so each turn but the last must use its whole allowance, carrying on
  // into the next entry when one ends. If a burst were 4 MiB, 30 MiB would take 8 turns; stopping
  // at the end of each 10 MiB entry would take 9.
  EXPECT_EQ(written.size(), (3 * entry_size + ZipManager::BYTES_PER_BURST - 1) / ZipManager::BYTES_PER_BURST);
  EXPECT_EQ(written.back(), 3 * entry_size);
  EXPECT_EQ(rt::fs::file_size(storage.root() / "book1/large2.bin"), entry_size);
}

// The 32 files are found below the root while the target does not exist, so staging lies beside
// the target and the finished folder is put in place at the end.
TEST_F(ZipManagerTest, AMissingTargetAppearsOnlyWholeInOneStep) {
  const auto fresh = storage.root() / "fresh";
  manager.UnzipByteArray(make_numbered_zip(40), fresh.string() + "/");
  EXPECT_EQ(files_under_root(), 32u) << "the first burst is staged";
  EXPECT_FALSE(rt::fs::exists(fresh));
  loop.advance(0.042);
  ASSERT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(rt::fs::list(storage.root()), std::vector<rt::fs::Path>{fresh});
  EXPECT_EQ(*rt::fs::read_text(fresh / "book1/file39.txt"), "content of file 39");
}

// Here book1 already exists, so the result has to be merged into it file by file: a.txt is
// replaced, b.txt is added in a new subfolder, and old.txt is not touched.
TEST_F(ZipManagerTest, AnExistingTargetKeepsItsOtherFilesAndGainsTheNewOnes) {
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "book1/old.txt", "kept"));
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "book1/a.txt", "replaced"));
  manager.UnzipByteArray(make_zip({{"book1/a.txt", "new a"}, {"book1/pages/b.txt", "new b"}}), target());
  ASSERT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "book1/old.txt"), "kept");
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "book1/a.txt"), "new a");
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "book1/pages/b.txt"), "new b");
  EXPECT_EQ(files_under_root(), 3u) << "no staging folder is left";
}

// Free space equal to the archive's size is already too little. The two contents unpack to 34
// bytes, less than the archive itself, so the unpacked size could not cause this error.
TEST_F(ZipManagerTest, TheArchiveItselfMustBeBelowTheFreeSpace) {
  auto bytes = make_numbered_zip(2);
  rt::fs::set_free_space_override(bytes.size());
  manager.UnzipByteArray(bytes, target());
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.last().code, 203);
}

// After the first burst 8 of the 40 entries remain, so both later calls meet an unzip in progress.
// They are answered at once, and the first unzip must still finish undisturbed.
TEST_F(ZipManagerTest, ASecondUnzipWhileOneIsPartWayIsAnsweredBusy) {
  write_zip("other.zip", make_numbered_zip(3, "other"));
  manager.UnzipByteArray(make_numbered_zip(40), target());
  manager.UnzipFile(target() + "other.zip", target());
  manager.UnzipByteArray(make_numbered_zip(3, "other"), target());
  ASSERT_GE(log.events.size(), 2u);
  // Counted rather than read by position, because the log also holds the progress events of the
  // first burst.
  auto busy = std::count_if(log.events.begin(), log.events.end(),
                            [](const auto& event) { return event.type == "ERROR" && event.code == 10301; });
  EXPECT_EQ(busy, 2);
  loop.advance(0.042);
  EXPECT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(files_under_root(), 41u) << "40 entries and the other zip, which stays packed";
  EXPECT_FALSE(rt::fs::exists(storage.root() / "other"));
}

// Stored, so that the archive is above what is opened on the loop.
rt::fs::Bytes archive_opened_on_the_worker() {
  // The content alone is exactly the limit; the zip headers around it push the stored archive
  // above it.
  auto bytes = make_zip({{"book1/big.bin", std::string(ZipManager::MAX_BYTES_OPENED_ON_LOOP, 'b')}}, false);
  EXPECT_GT(bytes.size(), ZipManager::MAX_BYTES_OPENED_ON_LOOP);
  return bytes;
}

TEST_F(ZipManagerTest, ALargeArchiveOpensOnTheWorkerAndIsUnpackedThen) {
  manager.UnzipByteArray(archive_opened_on_the_worker(), target());
  manager.UnzipByteArray(make_numbered_zip(3, "other"), target());
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.last().code, 10301) << "the first is part-way while it opens";
  // The busy answer is already in the log, so the wait asks for more than one event. It pumps the
  // loop instead of advancing the clock because the opening finishes on the worker.
  ASSERT_TRUE(loop.pump_until([&] { return log.ended() && log.events.size() > 1; }));
  EXPECT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(rt::fs::file_size(storage.root() / "book1/big.bin"), ZipManager::MAX_BYTES_OPENED_ON_LOOP);
  EXPECT_EQ(files_under_root(), 1u);
}

// The manager is destroyed while the worker may still hold the archive, so whatever comes back to
// the loop must not reach it, its listeners or the storage.
TEST_F(ZipManagerTest, AManagerDroppedWhileItsArchiveOpensOnTheWorkerHearsNothingMore) {
  auto dropped = std::make_unique<ZipManager>();
  status_log dropped_log(*dropped);
  dropped->UnzipByteArray(archive_opened_on_the_worker(), target());
  dropped.reset();
  bool later = false;
  loop.post([&] { later = true; });
  ASSERT_TRUE(loop.pump_until([&] { return later; })) << "what the worker posted back has run by then";
  EXPECT_TRUE(dropped_log.events.empty());
  EXPECT_TRUE(rt::fs::list(storage.root()).empty());
}

// The fifth event falls in the first burst, so the manager is destroyed by its own listener while
// UnzipByteArray is still running. After each notification the unzip has to find out whether the
// manager still exists before it touches a member.
TEST_F(ZipManagerTest, AListenerMayDropTheManagerWhileItUnzips) {
  auto dropped = std::make_unique<ZipManager>();
  int heard = 0;
  dropped->add_status_listener([&](const app::ManagerEvent&) {
    if (++heard == 5) dropped.reset();
  });
  dropped->UnzipByteArray(make_numbered_zip(40), target());
  // A full second covers many tick intervals, so a tick left scheduled by the destroyed manager
  // would have its chance to run and raise the count.
  loop.advance(1);
  EXPECT_EQ(heard, 5);
  EXPECT_TRUE(rt::fs::list(storage.root()).empty()) << "an unzip cut off leaves nothing";
}

}  // namespace
