#include "app/sr_manager_package/DownloadManager.h"

#include <string_view>

#include "app/misc_package/statics.h"
#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"

namespace app {
namespace {

// Why a stored name could not name a file inside its folder, or nothing when it can. Names come from the
// server (a unit's zip name), so they are plain relative paths or nothing.
std::string refusal_of(std::string_view name) {
  if (name.empty()) return "names no file";
  if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    return "holds a NUL byte or a backslash";
  }
  if (name.front() == '/') return "is an absolute path";
  for (std::size_t start = 0; start <= name.size();) {
    auto end = std::min(name.find('/', start), name.size());
    auto part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return "has an empty, \".\" or \"..\" component";
    start = end + 1;
  }
  return {};
}

// Failures that happen before anything is sent: the address cannot be used at all.
bool refused_at_set_up(const rt::NetFailure& failure) {
  int curl_code = failure.number - rt::NetFailure::curl_base;
  return curl_code == CURLE_UNSUPPORTED_PROTOCOL || curl_code == CURLE_FAILED_INIT ||
         curl_code == CURLE_URL_MALFORMAT;
}

rt::WebClient& web_client() {
  return rt::Loop::current().service<rt::WebClient>();
}

}  // namespace

void DownloadManager::Download(const std::string& url, const std::string& directory,
                               const std::string& fileName, const std::string& renameFile) {
  if (RefusedAsBusy()) return;
  StartFileJob(url, directory, {fileName}, renameFile);
}

void DownloadManager::DownloadFiles(const std::string& url, const std::string& directory,
                                    std::vector<std::string> fileNameArray) {
  if (RefusedAsBusy()) return;
  StartFileJob(url, directory, std::move(fileNameArray), "");
}

void DownloadManager::DownloadByteArray(const std::string& url, const std::string& fileName) {
  if (RefusedAsBusy()) return;
  mode = MODE_FILESTREAM;
  urlString = url;
  fileNameList = {fileName};
  numOfFiles = 1;
  renameSingleFileName.clear();
  donwloadedByteArray.clear();
  lastFraction = -1;
  DownloadNext();
}

bool DownloadManager::RefusedAsBusy() {
  if (fileNameList.empty()) return false;
  SendError(ManagerEvent::CODE_DOWNLOAD_IN_PORGRESS);
  return true;
}

void DownloadManager::StartFileJob(const std::string& url, const std::string& directory,
                                   std::vector<std::string> names, const std::string& renameFile) {
  mode = MODE_FILE;
  urlString = url;
  dirString = directory;
  fileNameList = std::move(names);
  numOfFiles = fileNameList.size();
  renameSingleFileName = numOfFiles == 1 ? renameFile : "";
  lastFraction = -1;
  for (const auto& name : fileNameList) {
    if (auto refusal = refusal_of(StoredName(name)); !refusal.empty()) {
      return Fail(ManagerEvent::CODE_THROW_ERROR,
                  "file name \"" + StoredName(name) + "\" refused: it " + refusal);
    }
  }
  DownloadNext();
}

void DownloadManager::DownloadNext() {
  if (fileNameList.empty()) {
    EndJob();
    SendComplete();
    return;
  }
  freeSpace.reset();
  rt::DownloadEvents events;
  events.on_progress = [this](std::uint64_t loaded, std::uint64_t total) { OnProgress(loaded, total); };
  events.on_complete = [this](rt::fs::Bytes bytes) { OnComplete(std::move(bytes)); };
  events.on_error = [this](const rt::NetFailure& failure) { OnError(failure); };
  // A server that stops sending must not leave the job, and the overlay in front of it, waiting for ever.
  auto request = rt::WebRequest::get(urlString + fileNameList.back());
  request.idle_timeout_seconds = statics::app_idle_delay / 1000.0;
  // A file goes to storage as it arrives, so a pack of any size takes no more memory than a small one.
  urlStream =
      web_client().download(std::move(request), std::move(events), mode == MODE_FILE ? TargetPath() : "");
}

rt::fs::Path DownloadManager::TargetPath() const {
  return rt::fs::Path(dirString) / StoredName(fileNameList.back());
}

void DownloadManager::OnProgress(std::uint64_t loaded, std::uint64_t total) {
  if (!freeSpace) freeSpace = rt::fs::free_space(rt::fs::storage_root());
  // Without an announced total the bytes themselves are held against the free space as they arrive.
  if ((total > 0 ? total : loaded) >= *freeSpace) return Fail(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  double files = static_cast<double>(numOfFiles);
  double written = static_cast<double>(numOfFiles - fileNameList.size());
  double fraction = written / files;
  if (total > 0) fraction += static_cast<double>(loaded) / (static_cast<double>(total) * files);
  if (fraction == lastFraction) return;
  lastFraction = fraction;
  SendProgress(fraction);
}

void DownloadManager::OnComplete(rt::fs::Bytes bytes) {
  if (mode == MODE_FILESTREAM) {
    donwloadedByteArray = std::move(bytes);
    EndJob();
    SendComplete();
    return;
  }
  fileNameList.pop_back();
  DownloadNext();
}

void DownloadManager::OnError(const rt::NetFailure& failure) {
  if (failure.number == rt::NetFailure::disk_full) return Fail(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  if (failure.number == rt::NetFailure::file_write) {
    return Fail(ManagerEvent::CODE_THROW_ERROR, "cannot write " + TargetPath().string());
  }
  if (refused_at_set_up(failure)) return Fail(ManagerEvent::CODE_THROW_ERROR, failure.text);
  Fail(ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD);
}

const std::string& DownloadManager::StoredName(const std::string& name) const {
  return renameSingleFileName.empty() ? name : renameSingleFileName;
}

void DownloadManager::Fail(std::int32_t code, const std::string& data) {
  EndJob();
  SendError(code, data);
}

void DownloadManager::EndJob() {
  // A failed job ends too, so the manager can be asked again (a retry after the network came back).
  fileNameList.clear();
  urlStream.cancel();
}

}  // namespace app
