#pragma once
// The two background jobs that make a borrowed book ready: the pack job downloads the book's zip into a
// file and unpacks it into the storage root, where its top folder becomes the book's folder, and the
// score job fetches the unit's word and sentence scores into the user's speech score file. Events under
// "status": "ON_PROGRESS" (pack job only; each part half download, half unzip), one "COMPLETE" once every
// started job ended well (data: the fetched nodes under a `user` root, or empty), or an "ERROR" for the
// first failure of either job, after which no "COMPLETE" follows. A failed score job stops the pack job,
// which then places no book; after a failed pack job the score job runs to its end.
//
// A book folder only ever appears whole: the pack is downloaded into a temporary folder beside the book
// folder, may fill its book folder and "AUDIO/" only, is unpacked under another temporary folder and moved
// into place after its last entry, so a download or unpack cut off by the network, a full disk, a crash
// or a kill leaves nothing that passes for the book. A pack job that fails or is dropped removes its
// temporary folders; what a crash left is removed when that book is fetched again. The score file is
// saved (atomically) before the "COMPLETE". A manager is made for one use.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "app/XMLManager.h"
#include "app/sr_manager_package/DownloadManager.h"
#include "app/sr_manager_package/SRURLRequestManager.h"
#include "app/sr_manager_package/ZipManager.h"
#include "runtime/loop/loop.h"

namespace app {

class LevelPackLoadingManager : public ManagerEventSource {
 public:
  static constexpr double DOWNLOAD_PART_RATIO = 0.5;
  static constexpr double UNZIP_PART_RATIO = 0.5;

  LevelPackLoadingManager();
  ~LevelPackLoadingManager() override;
  LevelPackLoadingManager(const LevelPackLoadingManager&) = delete;
  LevelPackLoadingManager& operator=(const LevelPackLoadingManager&) = delete;

  // True when nothing named FlagFileName is in the storage root; then, the first time on this manager,
  // the pack job starts (a name that cannot be a folder of the root fails it with "ERROR" 1).
  bool LoadLevelPack(const std::string& url, const std::string& zipFileName, int numOfFiles,
                     const std::string& FlagFileName);
  // Starts the score job and answers true when the user's score file has no word list of the unit, or
  // when forced; else answers false and starts nothing.
  bool LoadSRScore(int level, int unit, long long userID, int activityID, const std::string& userType,
                   const std::string& url, int appType, const std::string& userName,
                   const std::string& teacherOrStudent, long long bookID, bool forceLoad = false);

  static std::string GetRootDir();
  // True when no job is under way: none started, or each has ended, well or not.
  bool IsIdle() const { return !isPackUnderWay && !isScoreUnderWay; }

 private:
  // Pack job.
  std::string PartName() const;
  void DownloadPart();
  void OnDownloadStatus(const ManagerEvent& event);
  void OnUnzipStatus(const ManagerEvent& event);
  void PlaceUnpackedPack();
  rt::fs::Path UnpackFolder() const;
  rt::fs::Path DownloadFolder() const;
  void DropPackFiles();
  // Ends a pack job still under way without a word.
  void StopPack();
  // Score job.
  void RequestList();
  void OnListStatus(const ManagerEvent& event);
  void StoreReply();
  void FinishScoreJob();
  // Both.
  void FailPack(std::int32_t code, const std::string& data);
  void FailScore(std::int32_t code, const std::string& data);
  void Fail(std::int32_t code, const std::string& data);
  // For a failure found while the caller is still asking: it hears it once the call has answered.
  void FailSoon(bool packJob, std::int32_t code, const std::string& data);
  void CompleteWhenAllEnded(const std::string& data);

  rt::Loop& loop;
  std::vector<rt::Loop::Id> pendingFailures;
  bool hasFailed = false;
  // Under way until the job ends, well or not (isLoadingZip and isLoadingScore stay set by a failure).
  bool isPackUnderWay = false;
  bool isScoreUnderWay = false;

  std::string url;
  std::string zipFileName;
  std::string bookFolderName;
  // The job's hidden folder: the downloaded parts and what they unpack to, until the book is placed.
  std::optional<rt::fs::Path> packWorkFolder;
  int numOfFiles = 1;
  int currentFileIndex = 0;
  std::unique_ptr<DownloadManager> dm;
  std::unique_ptr<ZipManager> zm;
  // The step managers replaced while one of them may still be sending; kept until the next replacement.
  std::unique_ptr<DownloadManager> retiredDm;
  std::unique_ptr<ZipManager> retiredZm;
  bool isRunning = false;
  bool isLoadingZip = false;

  int level = 0;
  int unit = 0;
  long long userID = 0;
  std::string userName;
  std::string userType;
  std::string teacherOrStudent;
  long long bookID = 0;
  int activityID = 0;
  int appType = 0;
  int mode = 0;
  std::string mainURL;
  std::string scoreFilePath;
  XMLManager scoreXML;
  XMLManager xmlM2;
  std::unique_ptr<SRURLRequestManager> xmlM;
  bool isLoadingScore = false;
};

}  // namespace app
