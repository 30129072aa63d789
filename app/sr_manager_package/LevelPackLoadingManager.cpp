/*
 * Runs two event-driven jobs that share one object and one ending. The pack job goes through
 * DownloadPart, OnDownloadStatus and OnUnzipStatus once per part and then PlaceUnpackedPack; the
 * score job goes through RequestList and OnListStatus twice, for words and then sentences, and
 * then saves. Success of either job leads to CompleteWhenAllEnded and failure to Fail, whose
 * hasFailed flag blocks a later completion. isLoadingZip and isLoadingScore hold completion back,
 * while isPackUnderWay and isScoreUnderWay feed IsIdle.
 */
#include "app/sr_manager_package/LevelPackLoadingManager.h"

#include <cstdlib>
#include <filesystem>

#include "app/misc_package/xml_processing_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRScoreLists.h"

namespace app {
namespace {

constexpr std::string_view audio_folder = "AUDIO";

// Text that is no number reads as 0, so such an event shows no progress within its step.
double fraction_of(const ManagerEvent& event) {
  return std::strtod(event.MEData.c_str(), nullptr);
}

// Moves every file below `from` to the same place below `to`, replacing what is there.
bool move_files(const rt::fs::Path& from, const rt::fs::Path& to) {
  for (const auto& path : rt::fs::list_recursive(from)) {
    // Folders are made on demand from each file's parent, so an empty folder is not carried over.
    // A file `from`/a/b lands at `to`/a/b.
    if (rt::fs::is_directory(path)) continue;
    auto target = to / path.lexically_relative(from);
    std::error_code failed;
    if (!rt::fs::create_folders(target.parent_path())) return false;
    std::filesystem::rename(path, target, failed);
    // Stops at the first failure; files already moved stay at their new place.
    if (failed) return false;
  }
  return true;
}

}  // namespace

LevelPackLoadingManager::LevelPackLoadingManager() : loop(rt::Loop::current()) {}

LevelPackLoadingManager::~LevelPackLoadingManager() {
  // The posted failures hold a bare `this`, so they must not run once the manager is gone.
  for (auto id : pendingFailures) loop.cancel(id);
  if (isPackUnderWay) DropPackFiles();
}

std::string LevelPackLoadingManager::GetRootDir() {
  return rt::fs::storage_root().string() + "/";
}

bool LevelPackLoadingManager::LoadLevelPack(const std::string& url, const std::string& zipFileName,
                                            int numOfFiles, const std::string& FlagFileName) {
  auto flag = SRGlobal::GetCheckedFilePath(rt::fs::storage_root(), FlagFileName);
  // A refused name also answers true: the caller then waits for events, and the failure below
  // reaches it as one.
  bool answer = !flag || !rt::fs::exists(*flag);
  // A second call while isRunning is set starts nothing and keeps the first call's fields, but
  // still answers true if the flag is absent.
  if (!answer || isRunning) return answer;
  this->url = url;
  this->zipFileName = zipFileName;
  this->numOfFiles = numOfFiles;
  currentFileIndex = 0;
  isRunning = isLoadingZip = isPackUnderWay = true;
  if (!flag || numOfFiles < 1) {
    FailSoon(true, ManagerEvent::CODE_THROW_ERROR,
             "the pack \"" + zipFileName + "\" cannot name a book folder");
    return true;
  }
  bookFolderName = FlagFileName;
  // One hidden working folder per job, named so that the next start removes it after a kill.
  packWorkFolder = rt::fs::create_temporary_folder(rt::fs::storage_root() / bookFolderName);
  if (!packWorkFolder) {
    FailSoon(true, ManagerEvent::CODE_THROW_ERROR, "cannot make a working folder for " + bookFolderName);
    return true;
  }
  DownloadPart();
  return true;
}

// A single part keeps its name as given. With three parts "pack.zip" becomes "pack_0", "pack_1"
// and "pack_2", each followed by FORMAT_ZIP. The last four characters are cut whatever they are,
// and the min keeps a shorter name from wrapping the unsigned length.
std::string LevelPackLoadingManager::PartName() const {
  if (numOfFiles <= 1) return zipFileName;
  return zipFileName.substr(0, zipFileName.size() - std::min<std::size_t>(4, zipFileName.size())) + "_" +
         std::to_string(currentFileIndex) + SRGlobal::FORMAT_ZIP;
}

void LevelPackLoadingManager::DownloadPart() {
  // From the second part on this runs inside an event of zm, and the finished download manager is
  // parked rather than destroyed at once.
  retiredDm = std::move(dm);
  dm = std::make_unique<DownloadManager>();
  dm->add_status_listener([this](const ManagerEvent& event) { OnDownloadStatus(event); });
  dm->Download(url, DownloadFolder().string(), PartName());
}

void LevelPackLoadingManager::OnDownloadStatus(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_ON_PROGRESS) {
    // Whole parts done plus this part's share, over the number of parts: halfway through
    // downloading the second of two parts gives (1 + 0.5 * 0.5) / 2 = 0.625.
    SendProgress((currentFileIndex + fraction_of(event) * DOWNLOAD_PART_RATIO) / numOfFiles);
  } else if (event.METype() == ManagerEvent::TYPE_COMPLETE) {
    retiredZm = std::move(zm);
    zm = std::make_unique<ZipManager>(
        std::vector<std::string>{bookFolderName + "/", std::string(audio_folder) + "/"});
    zm->add_status_listener([this](const ManagerEvent& event) { OnUnzipStatus(event); });
    zm->UnzipFile((DownloadFolder() / PartName()).string(), UnpackFolder().string() + "/", true);
  } else if (event.METype() == ManagerEvent::TYPE_ERROR) {
    FailPack(event.MECode(), event.MEData);
  }
}

void LevelPackLoadingManager::OnUnzipStatus(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_ON_PROGRESS) {
    // The part's download share is already earned here: halfway through unzipping the first of two
    // parts gives (0 + 0.5 + 0.25) / 2 = 0.375.
    SendProgress((currentFileIndex + DOWNLOAD_PART_RATIO + fraction_of(event) * UNZIP_PART_RATIO) /
                 numOfFiles);
  } else if (event.METype() == ManagerEvent::TYPE_COMPLETE) {
    // The index moves on before DownloadPart, because PartName and the progress sums read it. All
    // parts unpack into the same folder, so the book is placed after the last one.
    if (++currentFileIndex < numOfFiles) {
      DownloadPart();
      return;
    }
    PlaceUnpackedPack();
  } else if (event.METype() == ManagerEvent::TYPE_ERROR) {
    FailPack(event.MECode(), event.MEData);
  }
}

// The tracks first, the book folder last: a book folder that stands is a whole book.
void LevelPackLoadingManager::PlaceUnpackedPack() {
  const auto unpacked = UnpackFolder();
  const auto book = unpacked / bookFolderName;
  const auto target = rt::fs::storage_root() / bookFolderName;
  // Checked before anything is moved, so a pack without its book folder leaves the storage root's
  // tracks and any older book as they were.
  if (!rt::fs::is_directory(book)) {
    return FailPack(ManagerEvent::CODE_ZIP_FILE_EMPTY, "the pack holds no folder " + bookFolderName);
  }
  std::error_code failed;
  // The && chain fixes the order and stops at the first failure: an older book folder is removed
  // only after all tracks have moved. The comma expression runs the rename and then yields whether
  // it left no error.
  bool placed = move_files(unpacked / audio_folder, rt::fs::storage_root() / audio_folder) &&
                rt::fs::remove_all(target) && (std::filesystem::rename(book, target, failed), !failed);
  if (!placed)
    return FailPack(ManagerEvent::CODE_THROW_ERROR, "cannot move the unpacked book " + bookFolderName);
  DropPackFiles();
  // Cleared before the call below, which would otherwise still see the pack as loading and send
  // nothing.
  isLoadingZip = isPackUnderWay = false;
  CompleteWhenAllEnded("");
}

rt::fs::Path LevelPackLoadingManager::UnpackFolder() const {
  // Needs packWorkFolder to be set, so it must not be called after DropPackFiles.
  return *packWorkFolder / "unpacked";
}

rt::fs::Path LevelPackLoadingManager::DownloadFolder() const {
  return *packWorkFolder / "downloaded";
}

void LevelPackLoadingManager::DropPackFiles() {
  // Makes a repeated call harmless, and covers a job that failed before its folder was made.
  if (!packWorkFolder) return;
  rt::fs::remove_all(*packWorkFolder);
  packWorkFolder.reset();
}

void LevelPackLoadingManager::StopPack() {
  if (!isPackUnderWay) return;
  isPackUnderWay = false;
  // The step managers go before the folder they work in. isLoadingZip is left set, which is
  // harmless here because the calling FailScore goes on to set hasFailed.
  dm.reset();
  zm.reset();
  DropPackFiles();
}

bool LevelPackLoadingManager::LoadSRScore(int level, int unit, long long userID, int activityID,
                                          const std::string& userType, const std::string& url, int appType,
                                          const std::string& userName, const std::string& teacherOrStudent,
                                          long long bookID, bool forceLoad) {
  this->level = level;
  this->unit = unit;
  this->userID = userID;
  this->activityID = activityID;
  this->userType = userType;
  this->appType = appType;
  this->userName = userName;
  this->teacherOrStudent = teacherOrStudent;
  this->bookID = bookID;
  mode = SRGlobal::MODE_WORD;
  scoreFilePath = SRGlobal::GetScoreXMLFileDir(userType, teacherOrStudent, userID);
  xmlM2 = XMLManager();
  // A fresh root collects the nodes of both replies for the "COMPLETE" data; scoreXML is the
  // separate document that goes to disk.
  xmlM2.xml = XMLManager::Element::New(SRGlobal::SCOREXML_USER_NODE_NAME);
  // Comes before the score file is read, since there is no path to read; the job counts as started
  // so that its failure arrives as an event.
  if (scoreFilePath.empty()) {
    isLoadingScore = isScoreUnderWay = true;
    FailSoon(false, ManagerEvent::CODE_THROW_ERROR,
             "the account's user fields cannot name a speech score file");
    return true;
  }
  SRScoreLists::ReadOrCreate(scoreXML, scoreFilePath, SRGlobal::SCOREXML_USER_NODE_NAME);
  bool hasUnitWords =
      scoreXML.GetNode(SRGlobal::SCOREXML_WORD_LIST_NODE_NAME, SRGlobal::SCOREXML_UNITNAME_ATTR_NAME,
                       SRGlobal::GetLevelUnitName(level, unit));
  if (hasUnitWords && !forceLoad) return false;
  mainURL = url;
  isLoadingScore = isScoreUnderWay = true;
  RequestList();
  return true;
}

void LevelPackLoadingManager::RequestList() {
  // One request manager serves both requests. Its listener is added once, as a second one would
  // handle each reply twice.
  if (!xmlM) {
    xmlM = std::make_unique<SRURLRequestManager>();
    xmlM->add_status_listener([this](const ManagerEvent& event) { OnListStatus(event); });
  }
  xmlM->LoadUnit(level, unit, mode, userID, activityID, userType, mainURL, appType, userName,
                 teacherOrStudent, bookID);
}

void LevelPackLoadingManager::OnListStatus(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_ERROR) return FailScore(event.MECode(), event.MEData);
  if (event.METype() != ManagerEvent::TYPE_COMPLETE) return;
  // Must come before the mode changes: StoreReply picks the list, element and attribute names by
  // the mode the request was made with.
  StoreReply();
  if (mode == SRGlobal::MODE_WORD) {
    mode = SRGlobal::MODE_SENTENCE;
    RequestList();
    return;
  }
  FinishScoreJob();
}

void LevelPackLoadingManager::StoreReply() {
  bool words = mode == SRGlobal::MODE_WORD;
  auto nodes = xmlM->GetXMLNodeList();
  auto list = SRScoreLists::ReplaceUnitList(
      scoreXML, words ? SRGlobal::SCOREXML_WORD_LIST_NODE_NAME : SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME,
      SRGlobal::GetLevelUnitName(level, unit));
  SRScoreLists::AppendScores(
      list, nodes,
      words ? SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME : SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME,
      words ? SRGlobal::XML_WORD_ID_ATTR_NAME : SRGlobal::XML_SENTENCE_ID_ATTR_NAME);
  // The nodes are copied into xmlM2, so they no longer depend on the request manager, which is
  // used again for the sentences.
  for (const auto& node : nodes) xmlM2.xml.node.append_copy(node.node);
}

// The job ends once the file is on disk, so its "COMPLETE" follows the save.
void LevelPackLoadingManager::FinishScoreJob() {
  scoreXML.SaveFile(scoreFilePath, [this, living = Living()](bool saved) {
    // The save can outlast the manager; nothing of `this` may be touched before this check.
    if (living.expired()) return;
    if (!saved) return FailScore(ManagerEvent::CODE_THROW_ERROR, "cannot save " + scoreFilePath);
    isLoadingScore = isScoreUnderWay = false;
    const auto& fetched = xmlM2.xml.node;
    CompleteWhenAllEnded(fetched.first_child() ? xml_processing_class::xml_text_function(fetched) : "");
  });
}

void LevelPackLoadingManager::FailPack(std::int32_t code, const std::string& data) {
  // Cleared before the error goes out, so a listener that asks IsIdle already sees this job as
  // ended.
  isPackUnderWay = false;
  DropPackFiles();
  Fail(code, data);
}

// A book is ready only with its scores: the pack is not placed once the score job has failed.
void LevelPackLoadingManager::FailScore(std::int32_t code, const std::string& data) {
  isScoreUnderWay = false;
  StopPack();
  Fail(code, data);
}

void LevelPackLoadingManager::Fail(std::int32_t code, const std::string& data) {
  hasFailed = true;
  SendError(code, data);
}

void LevelPackLoadingManager::FailSoon(bool packJob, std::int32_t code, const std::string& data) {
  // A delay of 0 still goes through the loop, so the event comes after the Load call has returned.
  // Code and text are captured by value because the caller's are gone by then.
  pendingFailures.push_back(loop.call_after(
      0, [this, packJob, code, data] { packJob ? FailPack(code, data) : FailScore(code, data); }));
}

void LevelPackLoadingManager::CompleteWhenAllEnded(const std::string& data) {
  // A job that was not started has its flag false and holds nothing back. With both running, the
  // first to end returns here and the second sends its own data: the fetched nodes if that is the
  // score job, empty text if it is the pack job.
  if (hasFailed || isLoadingZip || isLoadingScore) return;
  SendComplete(data);
}

}  // namespace app
