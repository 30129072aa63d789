/*
 * Runs one speech exercise as a chain of events: basic files are copied, the stored version is
 * compared, the unit or its scores are fetched, the zip is downloaded and unpacked, the files are
 * checked and the recognizer is started. Each handler starts the next step, and failures leave the
 * chain as error events. Once the recognizer reports that it is ready, the owner can listen, score
 * and clear. Judged scores change in memory at once but are written and uploaded from a queue a
 * frame later. ShutDown takes the helpers down and is refused while a take is open.
 */
#include "app/sr_manager_package/SRManager.h"

#include <optional>

#include "app/XMLManager.h"
#include "app/misc_package/whole_number.h"
#include "app/pocketsphinxlib/PSRecognizer.h"
#include "app/sr_manager_package/DownloadManager.h"
#include "app/sr_manager_package/OrvelSoundPlayer.h"
#include "app/sr_manager_package/SRFilesManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRURLRequestManager.h"
#include "app/sr_manager_package/ZipManager.h"
#include "runtime/fs/storage.h"
#include "runtime/media/sound.h"

namespace app {
namespace {

// The number of a take's file name: the text before ".raw" (searched from the second character), read as
// a whole number (0 when it is none); nothing for other files and for numbers below 0.
std::optional<long long> TakeNumber(const std::string& name) {
  auto suffix = name.find(SRGlobal::FORMAT_RAW, 1);
  if (suffix == std::string::npos) return std::nullopt;
  auto number = read_whole_number(std::string_view(name).substr(0, suffix)).value_or(0);
  if (number < 0) return std::nullopt;
  return number;
}

}  // namespace

SRManager::SRManager() : soundPlayer(std::make_unique<OrvelSoundPlayer>()) {}

// Runs the scores still queued while the managers they use exist, and removes the frame listener,
// which holds `this`.
SRManager::~SRManager() { KeepJudgedScores(); }

// Returns before anything is ready: the copying goes on in a worker and the remaining steps follow
// from its callback.
void SRManager::Init(int level, int unit, int mode, long long userID, int activityID,
                     const std::string& userType, int version, const std::string& url, int appType,
                     const std::string& userName, long long bookID, const std::string& teacherOrStudent) {
  this->level = level;
  this->unit = unit;
  this->mode = mode;
  this->userID = userID;
  this->activityID = activityID;
  this->userType = userType;
  this->mainURL = url;
  this->appType = appType;
  this->userName = userName;
  this->bookID = bookID;
  this->teacherOrStudent = teacherOrStudent;

  filesManager = std::make_unique<SRFilesManager>();
  // Listening starts before the copy, so a failed copy is reported through PassOn.
  filesManager->add_status_listener([this](const ManagerEvent& event) { PassOn(event); });
  filesManager->CopyBasicFiles(appType, [this, version](bool copied) {
    if (copied) OnBasicFilesCopied(version);
  });
}

void SRManager::OnBasicFilesCopied(int version) {
  // A false answer ends the start here, with no request manager made and no recognizer started.
  if (!filesManager->Init(userID, level, unit, mode, userType, appType, teacherOrStudent)) return;
  requestManager = std::make_unique<SRURLRequestManager>();
  requestManager->add_status_listener([this](const ManagerEvent& event) { OnRequestStatus(event); });
  // PlayPlayBackSound picks the highest take number in this folder, so takes of an earlier
  // exercise must be gone before the first listen.
  if (IsAndroid()) EmptyTakeFolder();
  CheckVersion(version);
}

void SRManager::CheckVersion(int version) {
  // A unit without a list gives -1, so a wanted version of 0 or more fetches it. Stored 3 and
  // wanted 4 fetches; 4 and 4 goes on to the scores.
  if (filesManager->GetLocalFileVersion(level, unit) < version) {
    FetchUnit(false);
  } else {
    CheckScores();
  }
}

// The stored scores of the unit go to the server, which keeps them in step; without any, the server's
// are fetched.
void SRManager::CheckScores() {
  XMLManager scores;
  auto scoreFile = SRGlobal::GetScoreXMLFileDir(userType, teacherOrStudent, userID);
  const auto& listName = mode == SRGlobal::MODE_WORD ? SRGlobal::SCOREXML_WORD_LIST_NODE_NAME
                                                     : SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME;
  // The list must be the one for this unit and this mode; scores of other units in the same file
  // do not count.
  bool stored = !scoreFile.empty() && scores.ReadXmlFile(scoreFile) && scores.IsFileExists() &&
                scores.GetNode(listName, SRGlobal::SCOREXML_UNITNAME_ATTR_NAME,
                               SRGlobal::GetLevelUnitName(level, unit));
  if (!stored) return FetchUnit(true);
  auto records = mode == SRGlobal::MODE_WORD ? filesManager->GetWordList() : filesManager->GetSentenceList();
  requestManager->UploadAllScore(level, unit, mode, userID, activityID, userType, records, mainURL, appType,
                                 userName, teacherOrStudent, activityID);
  CheckFiles();
}

// The flag must be set before the request, as it tells OnRequestStatus how to use the reply. Score
// reloads bring no files, so they do not count toward MAX_FETCH_ROUNDS.
void SRManager::FetchUnit(bool reloadingScore) {
  isReloadingScore = reloadingScore;
  if (!reloadingScore) ++fetchRounds;
  requestManager->LoadUnit(level, unit, mode, userID, activityID, userType, mainURL, appType, userName,
                           teacherOrStudent, bookID);
}

// A reply either replaces scores or stores a new unit. Both paths wait in AfterSaves for the data
// to be on disk; after a failed save the next step never runs and the error event is the end of
// the chain.
void SRManager::OnRequestStatus(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_COMPLETE) {
    auto nodes = requestManager->GetXMLNodeList();
    if (isReloadingScore) {
      if (filesManager->UpdateScore(nodes)) filesManager->AfterSaves([this] { CheckFiles(); });
    } else if (filesManager->UpdateLocalXML(nodes, requestManager->GetVersion(),
                                            requestManager->GetPrefileName())) {
      filesManager->AfterSaves([this] { Download(); });
    }
  } else if (event.MECode() == ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD && !_isRunning) {
    isOnline = false;
    CheckFiles();
  } else {
    PassOn(event);
  }
}

void SRManager::Download() {
  // Made once and reused by later fetch rounds. Adding the listener again each round would run
  // Unzip more than once per download.
  if (!downloadManager) {
    downloadManager = std::make_unique<DownloadManager>();
    downloadManager->add_status_listener([this](const ManagerEvent& event) { OnDownloadStatus(event); });
  }
  const bool words = mode == SRGlobal::MODE_WORD;
  // Kept in a member because Unzip needs the name after the download has reported.
  zipFileName = words ? requestManager->GetWordZipFileName() : requestManager->GetSentenceZipFileName();
  downloadManager->Download(
      words ? requestManager->GetWordZipFileURL() : requestManager->GetSentenceFileURL(), UnitFolder(),
      zipFileName);
}

void SRManager::OnDownloadStatus(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_ON_PROGRESS) {
    // The download fills the bar from 0 to DOWNLOAD_PART_RATIO. MEData must hold number text here,
    // as std::stod throws on anything else.
    SendProgress(std::stod(event.MEData) * DOWNLOAD_PART_RATIO);
  } else if (event.METype() == ManagerEvent::TYPE_COMPLETE) {
    Unzip();
  } else {
    PassOn(event);
  }
}

void SRManager::Unzip() {
  zipManager = std::make_unique<ZipManager>();
  zipManager->add_status_listener([this](const ManagerEvent& event) { OnUnzipStatus(event); });
  zipManager->UnzipFile(UnitFolder() + zipFileName, UnitFolder(), true);
}

void SRManager::OnUnzipStatus(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_ON_PROGRESS) {
    // With ratio r, unzip progress p shows as r + p * (1 - r): it starts at r, where the download
    // stopped, and reaches 1 when p is 1.
    SendProgress(DOWNLOAD_PART_RATIO + std::stod(event.MEData) * (1 - DOWNLOAD_PART_RATIO));
  } else if (event.METype() == ManagerEvent::TYPE_COMPLETE) {
    // isShutDown is read after sending, because a listener may shut the exercise down during the
    // event, and CheckFiles would then use a files manager that is gone.
    if (SendComplete() && !isShutDown) CheckFiles();
  } else {
    PassOn(event);
  }
}

// A unit whose files are still incomplete after its last fetch is fetched again, a bounded number of times.
void SRManager::CheckFiles() {
  auto missing = filesManager->GetMissingFiles();
  // An empty list of required files means the unit is not known yet, so having nothing missing
  // does not count as complete.
  if (!filesManager->GetReqFileNameList().empty() && missing.empty()) return StartRecognizer();
  if (!isOnline) {
    SendError(ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD);
  } else if (fetchRounds >= MAX_FETCH_ROUNDS) {
    // `missing` can be empty here when no files were required at all; front() would then be
    // undefined.
    SendError(ManagerEvent::CODE_FILE_MISSING, missing.empty() ? "" : missing.front());
  } else {
    FetchUnit(false);
  }
}

void SRManager::StartRecognizer() {
  psRecognizer = std::make_unique<PSRecognizer>();
  if (!psRecognizer->isOpened()) {
    // Dropped so that Listen, SwitchWord and the playback calls find no recognizer and do nothing.
    psRecognizer.reset();
    SendError(ManagerEvent::CODE_FILE_MISSING, RECOGNIZER_MISSING_DATA);
    return;
  }
  // Added before init, so that no status sent during init is lost.
  psRecognizer->add_status_listener(
      [this](const PSRecognizerStatusEvent& status) { OnRecognizerStatus(status); });
  const auto& prefix = filesManager->GetPrefileName();
  if (mode == SRGlobal::MODE_SENTENCE) {
    _sentenceList = filesManager->GetSentenceList();
    // Sentence mode uses the unit's own dictionary and one language model. Word mode below uses
    // the shared main dictionary and passes the unit's grammar names joined by "&".
    psRecognizer->init(UnitFolder(), SRGlobal::GetAMFolderDir(),
                       UnitFolder() + SRGlobal::GetSentenceFileName(prefix, SRGlobal::FORMAT_DICT),
                       SRGlobal::GetSentenceFileName(prefix, SRGlobal::FORMAT_LM),
                       SRGlobal::GetRawFilesFolderDir());
  } else {
    _wordList = filesManager->GetWordList();
    psRecognizer->init(UnitFolder(), SRGlobal::GetAMFolderDir(IsAndroid()), SRGlobal::GetMainDictDir(),
                       SRGlobal::CombineWordsFileName(filesManager->GetReqFileNameList()),
                       SRGlobal::GetRawFilesFolderDir());
  }
}

// Turns the recognizer's code and level into an event, keeps the running and shutdown flags in
// step with it, then decides whether listeners see it.
void SRManager::OnRecognizerStatus(const PSRecognizerStatusEvent& status) {
  ManagerEvent event;
  event.InitWithStatusEvent(status.code, status.level);
  const auto& type = event.METype();
  if (type == ManagerEvent::TYPE_INITIALIZED) return OnInitialized(event);
  if (type == ManagerEvent::TYPE_ON_DESTROY) {
    _isRunning = false;
    // ShutDown only asks the recognizer to stop; the object is freed here, when it reports its
    // end.
    psRecognizer.reset();
    Send(event);
    return;
  }
  const bool result = type == ManagerEvent::TYPE_ON_RESULT || type == ManagerEvent::TYPE_ON_PARTIAL_RESULT ||
                      type == ManagerEvent::TYPE_TIME_OUT || type == ManagerEvent::TYPE_NOT_RECOGNIZED;
  // A failure also ends the listening as far as shutting down goes, so a microphone error never locks the
  // exercise.
  if (result || type == ManagerEvent::TYPE_ERROR) isAllowShutdown = true;
  // Results that arrive while the exercise is not running are dropped; errors and other events
  // pass in either state.
  if (!result || _isRunning) Send(event);
}

void SRManager::OnInitialized(const ManagerEvent& event) {
  // ShutDown may have come while the recognizer was loading, and filesManager is then null.
  if (isShutDown) return;
  const auto& prefix = filesManager->GetPrefileName();
  if (mode == SRGlobal::MODE_SENTENCE) {
    psRecognizer->Switch(SRGlobal::GetSwitchModeName(prefix, mode));
  } else if (!_wordList.empty()) {
    // The list starts with words not tried or failed, so the exercise opens on one of those when
    // there is one.
    psRecognizer->Switch(SRGlobal::GetSwitchModeName(
        prefix, mode, _wordList.front()->text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME)));
  }
  // The version is committed only now, when the recognizer has accepted the unit. A start broken
  // off earlier keeps the old version, so the next CheckVersion fetches the unit again.
  filesManager->UpdateLocalVersion();
  // Set before sending, so a listener can already clear scores while it handles the event.
  _isRunning = true;
  Send(event);
}

// Progress and completion are used up by the handlers above; errors alone go on to the owner.
void SRManager::PassOn(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_ERROR) Send(event.clone());
}

// Scores set since the last call change the order, but UploadWordScore does not reorder the list
// itself.
void SRManager::SortWordList() {
  if (filesManager) _wordList = filesManager->GetWordList();
}

void SRManager::SwitchWord(const std::string& word) {
  if (psRecognizer && filesManager) {
    psRecognizer->Switch(
        SRGlobal::GetSwitchModeName(filesManager->GetPrefileName(), SRGlobal::MODE_WORD, word));
  }
}

void SRManager::Listen() {
  KeepJudgedScores();
  // Leaving before the flag is cleared matters: without a recognizer no result would come to set
  // it again, and ShutDown would be refused for good.
  if (!psRecognizer) return;
  isAllowShutdown = false;
  psRecognizer->listen();
}

// Does not allow shutting down by itself; that waits for the result or error the recognizer sends.
void SRManager::StopListen() {
  if (psRecognizer) psRecognizer->stopListen();
}

// Memory is updated at once, so SortWordList sees the new score straight away, while the upload
// and the file write wait in the queue.
void SRManager::UploadWordScore(int score, long long id) {
  const bool stored = filesManager && filesManager->SetWordScore(id, score);
  KeepAfterNextFrame([this, score, id, stored] {
    if (isOnline && requestManager) {
      requestManager->UploadScore(score, id, SRGlobal::MODE_WORD, mainURL, userType, appType, userName,
                                  teacherOrStudent, activityID, 0);
    }
    if (stored && filesManager) filesManager->SaveScores();
  });
}

SRSentenceScorer::Flags SRManager::UploadSentenceScoreAndGetCompareResult(long long id,
                                                                          const std::string& resultStr) {
  const record* sentence = SentenceRecord(id);
  // An id that is not in the list is scored against empty text.
  auto flags = sentenceScorer.Score(id, sentence ? sentence->text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME) : "",
                                    resultStr);
  // The flags are packed into one integer, so a sentence with more than MAX_SCORED_WORDS words is
  // returned to the caller but neither stored nor uploaded.
  if (flags.empty() || flags.size() > MAX_SCORED_WORDS) return flags;
  const auto score = SRSentenceScorer::ConvertBinaryArrayToInt(flags);
  const auto percent = SRSentenceScorer::PercentOf(flags);
  const bool stored = filesManager && filesManager->SetSentenceScore(id, score, percent);
  KeepAfterNextFrame([this, id, score, percent, stored] {
    if (stored && filesManager) filesManager->SaveScores();
    if (isOnline && requestManager) {
      requestManager->UploadScore(score, id, SRGlobal::MODE_SENTENCE, mainURL, userType, appType, userName,
                                  teacherOrStudent, activityID, percent);
    }
  });
  return flags;
}

void SRManager::KeepAfterNextFrame(std::function<void()> keep) {
  judgedScores.push_back(std::move(keep));
  // 0 means no listener is registered. Scores judged before the next frame share the one that is.
  if (keepFrameListener != 0) return;
  keepFrameListener = rt::Loop::current().on_frame([this] { KeepJudgedScores(); });
}

// Runs the queued scores in the order they were judged. Listen, the clear calls, ShutDown and the
// destructor call it early so that nothing is left behind.
void SRManager::KeepJudgedScores() {
  if (keepFrameListener != 0) {
    // The loop may already be gone when the destructor gets here.
    if (auto* loop = rt::Loop::current_or_null()) loop->remove_frame_listener(keepFrameListener);
    keepFrameListener = 0;
  }
  // The queue is moved out first, so an entry that queues another cannot disturb the loop over it.
  auto judged = std::move(judgedScores);
  judgedScores.clear();
  for (const auto& keep : judged) keep();
}

SRSentenceScorer::Flags SRManager::DecodeSentenceScoreToBinaryArray(long long id, std::int64_t score) const {
  const record* sentence = SentenceRecord(id);
  if (!sentence) return {};
  return SRSentenceScorer::DecodeToBinaryArray(sentence->text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME), score);
}

// -1 means the id is unknown, which keeps it apart from a real 0. The sentence list is filled by
// StartRecognizer in sentence mode, so earlier calls also give -1.
double SRManager::DecodeSentenceScoreToPercentageOfCorrectWords(long long id, std::int64_t score) const {
  const record* sentence = SentenceRecord(id);
  if (!sentence) return -1;
  return SRSentenceScorer::DecodeToPercentageOfCorrectWords(
      sentence->text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME), score);
}

std::int32_t SRManager::ConvertBinaryArrayToInt(const SRSentenceScorer::Flags& flags) {
  return SRSentenceScorer::ConvertBinaryArrayToInt(flags);
}

// Needs no Init and no sentence list: the caller brings the text, and the id is ignored.
SRSentenceScorer::Flags SRManager::StaticDecodeSentenceScoreToBinaryArray(long long,
                                                                          const std::string& sentence,
                                                                          std::int64_t score) {
  return SRSentenceScorer::DecodeToBinaryArray(sentence, score);
}

double SRManager::StaticDecodeSentenceScoreToPercentageOfCorrectWords(long long, const std::string& sentence,
                                                                      std::int64_t score) {
  return SRSentenceScorer::DecodeToPercentageOfCorrectWords(sentence, score);
}

void SRManager::ClearWordScoreInThisUnit() {
  // Queued scores go first; an old score uploaded after the clear would bring itself back on the
  // server.
  KeepJudgedScores();
  // After ShutDown _isRunning can stay true until the recognizer reports its end, so the files
  // manager is tested as well.
  if (!_isRunning || !filesManager) return;
  filesManager->ClearAllWordScoreInThisUnit();
  requestManager->UploadAllScore(level, unit, mode, userID, activityID, userType, filesManager->GetWordList(),
                                 mainURL, appType, userName, teacherOrStudent, activityID);
}

void SRManager::ClearSentenceScoreInThisUnit() {
  KeepJudgedScores();
  if (!_isRunning || !filesManager) return;
  filesManager->ClearAllSentenceScoreInThisUnit();
  // Read again so that later lookups and the upload carry the cleared scores.
  _sentenceList = filesManager->GetSentenceList();
  requestManager->UploadAllScore(level, unit, mode, userID, activityID, userType, _sentenceList, mainURL,
                                 appType, userName, teacherOrStudent, activityID);
}

void SRManager::PlayPlayBackSound() {
  if (!IsAndroid()) {
    if (psRecognizer) psRecognizer->playPlayBackSound();
    return;
  }
  std::optional<rt::fs::Path> newest;
  // Starting at -1 lets a take numbered 0 win when it is the only one. Of "3.raw", "x.raw" and
  // "12.raw", read as 3, 0 and 12, the last is played; comparing names would pick another.
  long long newestNumber = -1;
  for (const auto& entry : rt::fs::list(SRGlobal::GetRawFilesFolderDir())) {
    auto number = TakeNumber(entry.filename().string());
    if (number && *number > newestNumber) {
      newestNumber = *number;
      newest = entry;
    }
  }
  if (!newest) return;
  auto bytes = rt::fs::read_bytes(*newest);
  // A take of MIN_PLAYBACK_BYTES or fewer is not played.
  if (!bytes || bytes->size() <= MIN_PLAYBACK_BYTES) return;
  soundPlayer = std::make_unique<OrvelSoundPlayer>();
  soundPlayer->playbackSpeed(PLAYBACK_SOUND_SPEED);
  // The raw bytes carry no format of their own, so one channel and the sample rate must be given
  // here.
  soundPlayer->playLoadedSound(rt::Sound::from_pcm16(*bytes, 1, PLAYBACK_SAMPLE_RATE));
}

void SRManager::StopPlayBackSound() {
  if (IsAndroid()) {
    if (soundPlayer) soundPlayer->stop();
  } else if (psRecognizer) {
    psRecognizer->stopPlayBackSound();
  }
}

// Level and unit are the arguments, not the exercise's own. Only the folder goes: the version in
// SRList.xml stays and nothing is fetched here.
void SRManager::NeedReloadUnit(int level, int unit) {
  const rt::fs::Path folder = SRGlobal::GetStorageDir(appType, level, unit);
  if (rt::fs::exists(folder)) rt::fs::remove_all(folder);
}

// Answers false, changing nothing, from Listen until a result or an error has come.
bool SRManager::ShutDown() {
  if (!isAllowShutdown) return false;
  // Must precede the resets below, as queued scores need the files and request managers.
  KeepJudgedScores();
  isShutDown = true;
  _wordList.clear();
  _sentenceList.clear();
  EmptyTakeFolder();
  downloadManager.reset();
  filesManager.reset();
  zipManager.reset();
  requestManager.reset();
  soundPlayer.reset();
  // Not reset here: the recognizer must live on to report its end to OnRecognizerStatus.
  if (psRecognizer) psRecognizer->shutdown();
  return true;
}

// Removing and remaking the folder leaves it present and empty, ready for new takes, even if it
// did not exist.
void SRManager::EmptyTakeFolder() const {
  const rt::fs::Path folder = SRGlobal::GetRawFilesFolderDir();
  if (rt::fs::exists(folder)) rt::fs::remove_all(folder);
  rt::fs::create_folders(folder);
}

std::string SRManager::UnitFolder() const {
  return SRGlobal::GetStorageDir(appType, level, unit);
}

// The pointer belongs to _sentenceList and is valid until that list is replaced or cleared.
const record* SRManager::SentenceRecord(long long id) const {
  for (const auto& sentence : _sentenceList) {
    // Ids are compared as numbers; text that is no whole number gives an empty optional, which
    // equals no id.
    if (read_whole_number(sentence->text(SRGlobal::OBJ_ID_PROPERTY_NAME)) == id) return sentence.get();
  }
  return nullptr;
}

bool SRManager::IsAndroid() {
  return SRGlobal::GetDeviceType() == SRGlobal::DEVICE_TYPE_ANDROID;
}

}  // namespace app
