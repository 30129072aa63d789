#pragma once
// Unpacks a zip archive, from a file or from bytes in memory, into a folder, in bursts on the loop's clock
// so frames and input run between them: a burst every 42 ms (the first at once) writes at most 32 entries
// and at most 4 MiB, so a large entry is written across several bursts, and it stops once it has run 5 ms;
// one stopped so is followed at the loop's next turn, so slow storage is written at its own pace while
// each turn stays short. Reports through `ManagerEvent`s under
// "status": "ON_PROGRESS" after each entry (entries written / entries), then "COMPLETE", or "ERROR":
//   1      an entry that may not be written where it says (outside the target or its accepted folders, a
//          link, a hostile name, another book's track, a place that a file blocks; the data names the
//          entry), too many entries, an entry or a whole larger than any real pack, or a write that failed
//   201    no zip file at the path (data: the path), or no bytes
//   202    an archive without entries, or one that cannot be read, or an entry whose content is not what
//          the archive declares (data: the zip file's name; empty for bytes)
//   203    the archive, or the sum of its entries' sizes, is not below the free space, or the disk filled
//          up while writing
//   10301  an unzip was asked while one is part-way; that one goes on unaffected
// Opening an archive reads every entry's local header against its directory: an archive of more than
// 256 KiB, which may hold thousands of entries, is opened on a worker, which also checks its entries and
// makes the staging folder, and the unzip goes on when that is done, its first burst only writing as the
// later ones do. Every entry is checked before anything is written (on the loop, in bursts of 5 ms too, as
// a check costs a few file-system calls an entry), and the declared sizes are checked against the caps
// and the free space; while writing, an entry is cut off at its declared size and the rest at the free
// space. Entries are written into a staging folder, a storage temporary (see rt::fs::create_temporary_folder)
// beside a missing target or inside an existing one, and moved into place only once all are whole: a
// missing target appears whole in one step; into an existing one each new file and folder ("book1/") moves
// whole, replacing files of the same name. A failed or dropped unzip leaves nothing behind, and a killed
// one only its staging folder, which the next start of the app removes.
//
// A book pack (accepted folders: the book folder and "AUDIO/") may bring into "AUDIO/" only the tracks of
// its own book (see BookPackTracks).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "app/sr_manager_package/BookPackTracks.h"
#include "runtime/fs/file_writer.h"
#include "runtime/fs/storage.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/serial_worker.h"
#include "runtime/zip/zip_reader.h"

namespace app {

class ZipManager : public ManagerEventSource {
 public:
  static constexpr std::size_t ENTRIES_PER_BURST = 32;
  // Inflating and writing this much takes a few milliseconds here and well under the 50 ms that a frame may
  // take on a tablet, while a burst every 42 ms still unpacks about 100 MiB a second.
  static constexpr std::size_t BYTES_PER_BURST = std::size_t{4} << 20;
  static constexpr double BURST_INTERVAL_SECONDS = 0.042;
  // Timed on the loop's clock. In the app that is the wall clock, so a burst holds the loop's thread for
  // about this long at most (and one write piece more on slow storage); a manual clock stands still within
  // a turn, so under it only the entry and byte bounds end a burst and a test sees the same bursts however
  // fast the machine runs. Where a burst stops never changes what is written.
  static constexpr double BURST_SECONDS = 0.005;
  static constexpr std::size_t MAX_ENTRIES = 65536;
  // Below this an archive holds at most a few thousand entries, read in a few milliseconds on the loop.
  static constexpr std::uint64_t MAX_BYTES_OPENED_ON_LOOP = 256 * 1024;
  // The demo packs (tools/content) hold entries under 32 KiB and under 200 KiB in all; a real picture book's
  // pack, with its pictures, narration and tracks, holds tens of MiB, its largest entry a few MiB. The caps
  // sit far above both, so no real pack meets them, yet a small archive that declares more is refused
  // before anything is written; what fits below them is held against the free space.
  static constexpr std::uint64_t MAX_ENTRY_SIZE = std::uint64_t{128} << 20;
  static constexpr std::uint64_t MAX_UNPACKED_SIZE = std::uint64_t{512} << 20;

  // `acceptedPrefixes` names the only folders of the target that entries may fill ("book1/", "AUDIO/");
  // with none, any place inside the target is accepted.
  explicit ZipManager(std::vector<std::string> acceptedPrefixes = {});
  ~ZipManager() override;
  ZipManager(const ZipManager&) = delete;
  ZipManager& operator=(const ZipManager&) = delete;

  // Unpacks the zip file at zipFileDir into targetDir; with deleteZipFile the zip is deleted once complete.
  void UnzipFile(const std::string& zipFileDir, const std::string& targetDir, bool deleteZipFile = false);
  void UnzipByteArray(rt::fs::Bytes byteArray, const std::string& targetDir);

 private:
  // True, after answering 10301, while an extraction is part-way.
  bool RefusedAsBusy();
  void SetTarget(const std::string& folder);
  // Why an extraction cannot go on: the ERROR it ends with. Found on the worker, sent from the loop.
  struct Fault {
    std::int32_t code;
    std::string data;
  };

  bool HasRoomFor(std::uint64_t bytes);
  std::optional<Fault> SpaceFault(std::uint64_t bytes) const;
  // Opens the reader with `open`, on the loop (then runs the first burst, which begins the check) or, by
  // the archive's size, on the worker (which checks and prepares all before the first burst).
  void OpenAndStart(std::uint64_t archiveBytes, std::function<void(rt::ZipReader&)> open,
                    const std::string& shownName);
  std::optional<Fault> OpenedArchiveFault() const;
  // Checks, then writes, until the burst's bounds.
  void RunBurst();
  void ScheduleBurst(bool stoppedByTime);
  bool OutOfTime(double deadline) const { return loop.now() >= deadline; }
  // Once every entry is checked: the sizes, then the staging folder and the buffer.
  std::optional<Fault> PrepareWriting();
  std::optional<rt::fs::Path> CreateStagingFolder() const;
  // Checks the first unchecked entry and adds its place.
  std::optional<Fault> CheckNextEntry();
  // Why the entry must not be written at `place`; empty when it may.
  std::string PlaceRefusal(const rt::ZipEntry& entry, const rt::fs::Path& place) const;
  std::optional<Fault> SizesFault();
  static Fault Refusal(std::string why);
  void Fail(const Fault& fault);
  void WriteBurst(double deadline);
  bool HasRoomForTheRest();
  // Writes on at the entry within `budget` bytes and the deadline: true once it is whole, false when either
  // ran out, nothing when the extraction ended with an error.
  std::optional<bool> WriteEntryPart(std::size_t index, std::size_t& budget, double deadline);
  bool OpenEntry(std::size_t index);
  bool CloseEntry(std::size_t index);
  void FailWrite(std::size_t index, int cause);
  void Finish();
  bool PlaceStagedEntries();
  // Ends the extraction with an ERROR; nothing it wrote stays.
  void Abandon(std::int32_t code, const std::string& data = "");
  void StopExtraction();
  void CloseArchive();

  rt::Loop& loop;
  // Closing may hand it to the worker to let go of, and put a fresh one here (see CloseArchive).
  std::unique_ptr<rt::ZipReader> reader = std::make_unique<rt::ZipReader>();
  std::vector<std::string> acceptedPrefixes;
  BookPackTracks bookTracks;
  rt::fs::Path targetDir;
  // Where the entries are written first; made once every entry has been checked.
  rt::fs::Path stagingDir;
  rt::fs::Path zipFile;
  std::string zipFileName;
  bool needDelete = false;
  // Where each entry goes, relative to the target, checked before the first write; as many as are checked.
  std::vector<rt::fs::Path> entryPaths;
  // Entries written whole in the current extraction.
  std::size_t numOfFiles = 0;
  // The declared bytes not written yet.
  std::uint64_t bytesToWrite = 0;
  // The entry being written, open across bursts.
  std::optional<rt::ZipEntryStream> entryStream;
  std::unique_ptr<rt::fs::FileWriter> entryFile;
  rt::fs::Bytes buffer;
  rt::Loop::Id timer = 0;
  // While set, the worker has the reader and the extraction's state.
  bool opening = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Made for the first archive opened off the loop; let go of first when the manager goes, so that nothing
  // of it runs there after.
  std::unique_ptr<rt::SerialWorker> opener;
};

}  // namespace app
