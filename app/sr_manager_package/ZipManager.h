#pragma once
// Unpacks a zip archive, from a file or from bytes in memory, into a folder, in bursts on the loop's clock
// so frames run between them: a burst every 42 ms (the first at once) writes at most 32 entries and at most
// 4 MiB, so a large entry is written across several bursts. Reports through `ManagerEvent`s under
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
// Every entry is checked before anything is written, and the declared sizes are checked against the caps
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "app/sr_manager_package/BookPackTracks.h"
#include "runtime/fs/file_writer.h"
#include "runtime/fs/storage.h"
#include "runtime/loop/loop.h"
#include "runtime/zip/zip_reader.h"

namespace app {

class ZipManager : public ManagerEventSource {
 public:
  static constexpr std::size_t ENTRIES_PER_BURST = 32;
  // Inflating and writing this much takes a few milliseconds here and well under the 50 ms that a frame may
  // take on a tablet, while a burst every 42 ms still unpacks about 100 MiB a second.
  static constexpr std::size_t BYTES_PER_BURST = std::size_t{4} << 20;
  static constexpr double BURST_INTERVAL_SECONDS = 0.042;
  static constexpr std::size_t MAX_ENTRIES = 65536;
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
  bool HasRoomFor(std::uint64_t bytes);
  // After the reader has opened the archive: checks it whole, then writes the first burst.
  void StartExtraction(const std::string& shownName);
  std::optional<rt::fs::Path> CreateStagingFolder() const;
  bool CheckEntries();
  // Why the entry must not be written at `place`; empty when it may.
  std::string Refusal(const rt::ZipEntry& entry, const rt::fs::Path& place) const;
  bool CheckSizes();
  bool Refuse(const std::string& why);
  void WriteBurst();
  bool HasRoomForTheRest();
  // Writes on at the entry within `budget` bytes: true once it is whole, false when the budget ran out,
  // nothing when the extraction ended with an error.
  std::optional<bool> WriteEntryPart(std::size_t index, std::size_t& budget);
  bool OpenEntry(std::size_t index);
  bool CloseEntry(std::size_t index);
  void FailWrite(std::size_t index, int cause);
  void Finish();
  bool PlaceStagedEntries();
  // Ends the extraction with an ERROR; nothing it wrote stays.
  void Abandon(std::int32_t code, const std::string& data = "");
  void StopExtraction();

  rt::Loop& loop;
  rt::ZipReader reader;
  std::vector<std::string> acceptedPrefixes;
  BookPackTracks bookTracks;
  rt::fs::Path targetDir;
  // Where the entries are written first; not empty exactly while an extraction is part-way.
  rt::fs::Path stagingDir;
  rt::fs::Path zipFile;
  std::string zipFileName;
  bool needDelete = false;
  // Where each entry goes, relative to the target, checked before the first write.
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
};

}  // namespace app
