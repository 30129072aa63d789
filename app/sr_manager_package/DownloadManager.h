#pragma once
// Fetches files from an address: into a storage folder (one file, or a list one after another, last name
// first) or into memory. Reports through `ManagerEvent`s under "status": "ON_PROGRESS" with the fraction of
// the job done, then "COMPLETE", or "ERROR" with 1 (refused at set-up, a name that would leave the folder, a
// file that cannot be written), 101 (the network failed), 203 (the file is not below the free space) or
// 10302 (a job is still running; that job goes on unaffected).
//
//   auto manager = std::make_unique<app::DownloadManager>();
//   manager->add_status_listener([&](const app::ManagerEvent& event) { ... });
//   manager->Download(unit_address, unit_folder, "1_3.zip");
//
// A file's address is the base followed directly by its name. A file is written to storage as it arrives,
// beside its target, and replaces the old one in one step once whole; a failed download removes what it
// wrote and leaves what was there before.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "runtime/fs/storage.h"
#include "runtime/net/net_failure.h"
#include "runtime/net/pending_request.h"

namespace app {

class DownloadManager : public ManagerEventSource {
 public:
  static constexpr int MODE_FILE = 0;
  static constexpr int MODE_FILESTREAM = 1;

  DownloadManager() = default;

  // Fetches url + fileName into directory, stored as renameFile, or as fileName when renameFile is empty.
  void Download(const std::string& url, const std::string& directory, const std::string& fileName,
                const std::string& renameFile = "");
  // Fetches url + name for every name, last name first, each stored under its own name in directory.
  void DownloadFiles(const std::string& url, const std::string& directory,
                     std::vector<std::string> fileNameArray);
  // Fetches url + fileName into `donwloadedByteArray`.
  void DownloadByteArray(const std::string& url, const std::string& fileName);

  // The bytes of the completed in-memory download; empty before.
  rt::fs::Bytes donwloadedByteArray;

 private:
  // True, after answering 10302, while a job runs.
  bool RefusedAsBusy();
  void StartFileJob(const std::string& url, const std::string& directory, std::vector<std::string> names,
                    const std::string& renameFile);
  void DownloadNext();
  void OnProgress(std::uint64_t loaded, std::uint64_t total);
  void OnComplete(rt::fs::Bytes bytes);
  void OnError(const rt::NetFailure& failure);
  // Where the file in hand is stored.
  rt::fs::Path TargetPath() const;
  const std::string& StoredName(const std::string& name) const;
  void Fail(std::int32_t code, const std::string& data = "");
  void EndJob();

  int mode = MODE_FILE;
  rt::PendingRequest urlStream;
  std::string urlString;
  std::string dirString;
  // The names still to fetch; not empty exactly while a job runs.
  std::vector<std::string> fileNameList;
  std::size_t numOfFiles = 0;
  std::string renameSingleFileName;
  // Measured at the first progress report of each file.
  std::optional<std::uint64_t> freeSpace;
  double lastFraction = -1;
};

}  // namespace app
