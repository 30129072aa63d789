#include "app/sr_manager_package/ZipManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "runtime/zip/checked_entry_path.h"

namespace app {
namespace {

std::uint64_t saturating_sum(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

bool disk_full(int cause) {
  return cause == ENOSPC || cause == EDQUOT;
}

}  // namespace

ZipManager::ZipManager(std::vector<std::string> acceptedPrefixes)
    : loop(rt::Loop::current()), acceptedPrefixes(std::move(acceptedPrefixes)) {}

ZipManager::~ZipManager() {
  if (timer) loop.cancel(timer);
}

void ZipManager::UnzipFile(const std::string& zipFileDir, const std::string& targetDir, bool deleteZipFile) {
  if (RefusedAsBusy()) return;
  needDelete = deleteZipFile;
  this->targetDir = targetDir;
  zipFile = zipFileDir;
  auto size = rt::fs::file_size(zipFile);
  if (!size) {
    SendError(ManagerEvent::CODE_FILE_MISSING, zipFileDir);
    return;
  }
  if (!HasRoomFor(*size)) return;
  reader.open_file(zipFile);
  StartExtraction(zipFile.filename().string());
}

void ZipManager::UnzipByteArray(rt::fs::Bytes byteArray, const std::string& targetDir) {
  if (RefusedAsBusy()) return;
  if (byteArray.empty()) {
    SendError(ManagerEvent::CODE_FILE_MISSING);
    return;
  }
  this->targetDir = targetDir;
  if (!HasRoomFor(byteArray.size())) return;
  needDelete = false;
  zipFile.clear();
  reader.open_bytes(std::move(byteArray));
  StartExtraction("");
}

bool ZipManager::RefusedAsBusy() {
  // Bytes as well as files: a second archive would take the reader from under the running extraction.
  if (numOfFiles == 0) return false;
  SendError(ManagerEvent::CODE_UNZIP_IN_PORGRESS);
  return true;
}

bool ZipManager::HasRoomFor(std::uint64_t bytes) {
  if (bytes < rt::fs::free_space(targetDir)) return true;
  reader.close();
  SendError(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  return false;
}

void ZipManager::StartExtraction(const std::string& shownName) {
  zipFileName = shownName;
  if (!reader.is_open() || reader.entry_count() == 0) {
    reader.close();
    SendError(ManagerEvent::CODE_ZIP_FILE_EMPTY, zipFileName);
    return;
  }
  if (!CheckEntries()) return;
  std::uint64_t unpacked = 0;
  for (const auto& entry : reader.entries()) unpacked = saturating_sum(unpacked, entry.size);
  if (!HasRoomFor(unpacked)) return;
  RecordMissingFolders();
  newFiles.clear();
  WriteBurst();
}

bool ZipManager::CheckEntries() {
  auto refuse = [this](const std::string& why) {
    reader.close();
    SendError(ManagerEvent::CODE_THROW_ERROR, why);
    return false;
  };
  if (reader.entry_count() > MAX_ENTRIES) {
    return refuse("the archive holds " + std::to_string(reader.entry_count()) + " entries, more than " +
                  std::to_string(MAX_ENTRIES));
  }
  entryPaths.clear();
  for (const auto& entry : reader.entries()) {
    auto checked = rt::checked_entry_path(targetDir, entry, acceptedPrefixes);
    if (!checked) return refuse(checked.error);
    // Writing over the archive being read would corrupt the rest of it.
    if (!zipFile.empty() && checked.path.lexically_normal() == zipFile.lexically_normal()) {
      return refuse("zip entry \"" + entry.shown_path() + "\" refused: it would replace its own archive");
    }
    entryPaths.push_back(std::move(checked.path));
  }
  return true;
}

void ZipManager::RecordMissingFolders() {
  missingFolders.clear();
  if (!rt::fs::exists(targetDir)) {
    missingFolders.push_back(targetDir);
    return;
  }
  for (const auto& path : entryPaths) {
    rt::fs::Path folder = targetDir;
    for (const auto& part : path.lexically_relative(targetDir)) {
      folder /= part;
      if (!rt::fs::exists(folder)) {
        if (std::find(missingFolders.begin(), missingFolders.end(), folder) == missingFolders.end()) {
          missingFolders.push_back(folder);
        }
        break;
      }
    }
  }
}

void ZipManager::WriteBurst() {
  fileCount = 0;
  const std::size_t entries = reader.entry_count();
  while (numOfFiles < entries && fileCount < ENTRIES_PER_BURST) {
    if (!WriteEntry(numOfFiles)) return;
    ++numOfFiles;
    ++fileCount;
    if (!SendProgress(static_cast<double>(numOfFiles) / static_cast<double>(entries))) return;
  }
  if (numOfFiles == entries) return Finish();
  if (!timer) timer = loop.call_every(BURST_INTERVAL_SECONDS, [this] { WriteBurst(); });
}

bool ZipManager::WriteEntry(std::size_t index) {
  const auto& path = entryPaths[index];
  if (reader.entry(index).is_folder()) {
    if (rt::fs::create_folders(path)) return true;
    Abandon(ManagerEvent::CODE_THROW_ERROR, "cannot create the folder " + path.string());
    return false;
  }
  auto content = reader.read(index);
  if (!content) {
    Abandon(ManagerEvent::CODE_ZIP_FILE_EMPTY, zipFileName);
    return false;
  }
  bool is_new = !rt::fs::exists(path);
  errno = 0;
  if (rt::fs::write_bytes(path, *content)) {
    if (is_new) newFiles.push_back(path);
    return true;
  }
  int cause = errno;
  // Half written, it is no use to anyone.
  rt::fs::remove_all(path);
  if (disk_full(cause)) {
    Abandon(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  } else {
    Abandon(ManagerEvent::CODE_THROW_ERROR, "cannot write zip entry \"" + reader.entry(index).shown_path() +
                                                "\"" +
                                                (cause ? ": " + std::string(std::strerror(cause)) : ""));
  }
  return false;
}

void ZipManager::Finish() {
  StopExtraction();
  if (needDelete) rt::fs::remove_all(zipFile);
  SendComplete();
}

void ZipManager::Abandon(std::int32_t code, const std::string& data) {
  StopExtraction();
  for (const auto& file : newFiles) rt::fs::remove_all(file);
  for (const auto& folder : missingFolders) rt::fs::remove_all(folder);
  newFiles.clear();
  missingFolders.clear();
  SendError(code, data);
}

void ZipManager::StopExtraction() {
  if (timer) loop.cancel(timer);
  timer = 0;
  numOfFiles = 0;
  fileCount = 0;
  reader.close();
  entryPaths.clear();
}

}  // namespace app
