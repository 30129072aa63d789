#pragma once
// Unpacks a zip archive, from a file or from bytes in memory, into a folder: at most 32 entries per tick of
// a 42 ms timer on the loop's clock, the first 32 at once, so frames run between bursts. Reports through
// `ManagerEvent`s under "status": "ON_PROGRESS" after each entry (entries written / entries), then
// "COMPLETE", or "ERROR":
//   1      an entry that may not be written where it says (outside the target or its accepted folders, a
//          link, a hostile name; the data names the entry), too many entries, or a write that failed
//   201    no zip file at the path (data: the path), or no bytes
//   202    an archive without entries, or one that cannot be read (data: the zip file's name; empty for
//   bytes) 203    the archive, or the sum of its entries' sizes, is not below the free space, or the disk
//   filled up 10301  an unzip was asked while one is part-way; that one goes on unaffected
// Every entry is checked before anything is written. An unzip that fails part-way removes the files and
// folders it had made, so nothing half-unpacked stays behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "runtime/fs/storage.h"
#include "runtime/loop/loop.h"
#include "runtime/zip/zip_reader.h"

namespace app {

class ZipManager : public ManagerEventSource {
 public:
  static constexpr std::size_t ENTRIES_PER_BURST = 32;
  static constexpr double BURST_INTERVAL_SECONDS = 0.042;
  static constexpr std::size_t MAX_ENTRIES = 65536;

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
  bool HasRoomFor(std::uint64_t bytes);
  // After the reader has opened the archive: checks it whole, then writes the first burst.
  void StartExtraction(const std::string& shownName);
  bool CheckEntries();
  void RecordMissingFolders();
  void WriteBurst();
  bool WriteEntry(std::size_t index);
  void Finish();
  // Ends the extraction with an ERROR, removing what it wrote.
  void Abandon(std::int32_t code, const std::string& data = "");
  void StopExtraction();

  rt::Loop& loop;
  rt::ZipReader reader;
  std::vector<std::string> acceptedPrefixes;
  rt::fs::Path targetDir;
  rt::fs::Path zipFile;
  std::string zipFileName;
  bool needDelete = false;
  // Where each entry goes, checked before the first write.
  std::vector<rt::fs::Path> entryPaths;
  // Entries written in the current extraction; not 0 exactly while one is part-way.
  std::size_t numOfFiles = 0;
  // Entries written in the current burst.
  std::size_t fileCount = 0;
  rt::Loop::Id timer = 0;
  // What a failed extraction takes away: the highest folders that were missing, and the new files.
  std::vector<rt::fs::Path> missingFolders;
  std::vector<rt::fs::Path> newFiles;
};

}  // namespace app
