#pragma once
// Runs one speech exercise on one book unit for a Say activity: word mode (1) or sentence mode (0). Init
// has the shipped basic files put in storage off the loop, then checks the unit's stored version against
// the book's, fetches the unit from the server when it is older (list, the user's scores, the unit zip),
// else keeps the user's scores and the server's in step; then it
// checks that the unit folder holds every file and starts the recognizer on them. From "INITIALIZED" on,
// the activity reads the word or sentence list, switches words, listens, and hands results back: word
// scores are stored and uploaded as given, sentence results are scored word by word. A judged score is
// written to the score file and uploaded once the next frame has been drawn, so the child sees the
// judgement without waiting for the disk (the lists read it at once); listening again, clearing the scores,
// shutting down and the manager's end write and send it first. Everything is reported as `ManagerEvent`s
// under "status":
//   "ON_PROGRESS"   a unit fetch: the download gives 0 to 0.5, the unzip 0.5 to 1
//   "COMPLETE"      the unit zip is unpacked; the file check follows at once
//   "INITIALIZED", "ON_RESULT", "NOT_RECOGNIZED", "ON_PARTIAL_RESULT", "TIME_OUT", "LISTENING_STARTED",
//   "LISTENING_STOPPED", "ON_DESTROY"   from the recognizer (results only while running)
//   "ERROR"  101 a file is missing offline, or the zip download failed on the network; 102 an upload
//            failed; 10501 the list reply was no unit document; 201, 202, 203, 10301, 10302 the download
//            or unzip failed; 201 also when the unit still lacks a file after MAX_FETCH_ROUNDS fetches
//            (data: that file) or the recognizer cannot be opened (data: "recognizer"); 1 a request or a
//            file that could not be set up or written (data: the failure); and any code the recognizer
//            gave (10601: no microphone).
//
// The desktop build takes the Android road: the newest take plays through the manager's own take player
// at 22,050 samples per second and speed 0.72; on other systems the recognizer plays it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "app/misc_package/record.h"
#include "app/sr_manager_package/SRSentenceScorer.h"
#include "runtime/loop/loop.h"

namespace app {

class DownloadManager;
class OrvelSoundPlayer;
class PSRecognizer;
class PSRecognizerStatusEvent;
class SRFilesManager;
class SRURLRequestManager;
class ZipManager;

class SRManager : public ManagerEventSource {
 public:
  static constexpr double PLAYBACK_SOUND_SPEED = 0.72;
  static constexpr double DOWNLOAD_PART_RATIO = 0.5;
  // Whole-unit fetches in one exercise before a unit that keeps lacking a file is given up.
  static constexpr int MAX_FETCH_ROUNDS = 3;
  static constexpr int PLAYBACK_SAMPLE_RATE = 22050;
  // A take of this many bytes or fewer plays nothing.
  static constexpr std::size_t MIN_PLAYBACK_BYTES = 2048;
  static inline const std::string RECOGNIZER_MISSING_DATA = "recognizer";
  // A sentence score holds one bit a word: a longer sentence is judged but its score is not kept.
  static constexpr std::size_t MAX_SCORED_WORDS = 32;

  SRManager();
  ~SRManager() override;

  void Init(int level, int unit, int mode, long long userID, int activityID, const std::string& userType,
            int version, const std::string& url, int appType, const std::string& userName, long long bookID,
            const std::string& teacherOrStudent);

  // Valid after "INITIALIZED" in their mode; callers take a copy.
  const record_list& wordList() const { return _wordList; }
  const record_list& sentenceList() const { return _sentenceList; }
  bool isRunning() const { return _isRunning; }

  // Reads the word records again: current scores, new order.
  void SortWordList();
  void SwitchWord(const std::string& word);
  // Until the next result report, ShutDown refuses.
  void Listen();
  void StopListen();
  // Uploads the score when online, then stores it, after the next frame.
  void UploadWordScore(int score, long long id);
  // Scores a try of the sentence `id`, then stores and uploads it after the next frame; its word flags,
  // empty when the id is not in the list or the sentence has no words. A sentence of more than
  // MAX_SCORED_WORDS words is only scored.
  SRSentenceScorer::Flags UploadSentenceScoreAndGetCompareResult(long long id, const std::string& resultStr);

  // Empty and -1 for an id that is not in the list.
  SRSentenceScorer::Flags DecodeSentenceScoreToBinaryArray(long long id, std::int64_t score) const;
  double DecodeSentenceScoreToPercentageOfCorrectWords(long long id, std::int64_t score) const;
  static std::int32_t ConvertBinaryArrayToInt(const SRSentenceScorer::Flags& flags);
  // The id plays no part.
  static SRSentenceScorer::Flags StaticDecodeSentenceScoreToBinaryArray(long long id,
                                                                        const std::string& sentence,
                                                                        std::int64_t score);
  static double StaticDecodeSentenceScoreToPercentageOfCorrectWords(long long id, const std::string& sentence,
                                                                    std::int64_t score);

  // Only while running: every score of the unit becomes 0 and is sent, online or not.
  void ClearWordScoreInThisUnit();
  void ClearSentenceScoreInThisUnit();

  void PlayPlayBackSound();
  void StopPlayBackSound();
  // Deletes the unit's folder, so that the next exercise on it fetches it again.
  void NeedReloadUnit(int level, int unit);
  // False while listening, and then nothing is done; else releases everything and gives true
  // ("ON_DESTROY" follows when the recognizer was started).
  bool ShutDown();

 private:
  void OnBasicFilesCopied(int version);
  void CheckVersion(int version);
  void CheckScores();
  void FetchUnit(bool reloadingScore);
  void OnRequestStatus(const ManagerEvent& event);
  void Download();
  void OnDownloadStatus(const ManagerEvent& event);
  void Unzip();
  void OnUnzipStatus(const ManagerEvent& event);
  void CheckFiles();
  void StartRecognizer();
  void OnRecognizerStatus(const PSRecognizerStatusEvent& status);
  void OnInitialized(const ManagerEvent& event);
  // Passes on an error of a job it owns.
  void PassOn(const ManagerEvent& event);
  void EmptyTakeFolder() const;
  std::string UnitFolder() const;
  const record* SentenceRecord(long long id) const;
  static bool IsAndroid();
  void KeepAfterNextFrame(std::function<void()> keep);
  // Stores and uploads every judged score still waiting for its frame.
  void KeepJudgedScores();

  bool isOnline = true;
  bool _isRunning = false;
  bool isAllowShutdown = true;
  bool isReloadingScore = false;
  record_list _sentenceList;
  record_list _wordList;
  int level = 0;
  int unit = 0;
  int mode = 0;
  long long userID = 0;
  int activityID = 0;
  std::string mainURL;
  int appType = 1;
  std::string userName;
  long long bookID = 0;
  std::string teacherOrStudent;
  std::unique_ptr<PSRecognizer> psRecognizer;
  std::unique_ptr<SRURLRequestManager> requestManager;
  std::unique_ptr<ZipManager> zipManager;
  std::unique_ptr<SRFilesManager> filesManager;
  std::unique_ptr<DownloadManager> downloadManager;
  SRSentenceScorer sentenceScorer;
  std::string userType;
  std::unique_ptr<OrvelSoundPlayer> soundPlayer;

  // The zip of the unit fetch under way, and the whole-unit fetches so far.
  std::string zipFileName;
  int fetchRounds = 0;
  bool isShutDown = false;
  std::vector<std::function<void()>> judgedScores;
  rt::Loop::Id keepFrameListener = 0;
};

}  // namespace app
