#pragma once
// The speech data of one exercise: copies the shipped basic files into storage on first use, holds the
// speech unit list (SRList.xml, shared by every user) and the user's speech score file in memory, knows
// which files the unit folder must hold, stores a unit fetched from the server, builds the word and
// sentence records of the Say activities, updates and clears scores and commits a fetched unit's version.
//
// Scores are found inside the exercise's unit only, so an id that two units share keeps their scores
// apart. Names from the server become file names only when they stay plain names inside the unit folder:
// a word that cannot is left out of its unit, a prefix that cannot refuses the unit. Every change is given to
// the synced writer at once; a copy that fails sends "ERROR" 1 with the failure and answers false, a save
// that fails sends it once the writer reports, and AfterSaves waits for those reports.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "app/XMLManager.h"
#include "app/misc_package/record.h"
#include "runtime/loop/serial_worker.h"

namespace app {

class SRFilesManager : public ManagerEventSource {
 public:
  using NodeList = std::vector<XMLManager::Element>;

  // The first step of an exercise, on a worker so that the loop never waits for megabytes to be written:
  // each shipped basic file that storage lacks, or holds with another size than shipped, is copied whole
  // (the unit list only when it is missing, as the app rewrites it). `done` runs on the loop, with false
  // after "ERROR" 1; never once this manager is gone.
  void CopyBasicFiles(int appType, std::function<void(bool copied)> done);
  bool Init(long long userID, int level, int unit, int mode, const std::string& userType, int appType,
            const std::string& teacherOrStudent);

  // -1 when the unit has no list of this mode or it has no version; text that is no number gives 0.
  int GetLocalFileVersion(int level, int unit) const;
  // Stores a fetched unit (list and scores) when `version` is above the stored one. The unit's list keeps
  // its earlier version ("-1" for a new unit) until UpdateLocalVersion.
  bool UpdateLocalXML(const NodeList& newNodesList, int version, const std::string& prefileName);
  // The unit's scores of this mode become those of the nodes, whatever the version.
  bool UpdateScore(const NodeList& newNodesList);
  // Records keyed "content", "id", "voDir", "score": not tried and failed words by text, then the words
  // said right, highest score first.
  record_list GetWordList() const;
  // Records keyed "content", "id", "voDir", "score", "percent", in list order.
  record_list GetSentenceList() const;
  std::vector<std::string> GetMissingFiles() const;
  const std::vector<std::string>& GetReqFileNameList() const { return reqFileNameList; }
  const std::string& GetPrefileName() const { return preFileName; }

  // In memory only, for SaveScores to write; false without a score element of that id.
  bool SetWordScore(long long id, int score);
  bool SetSentenceScore(long long id, int score, int percent = 0);
  // Writes the scores held in memory to the score file.
  bool SaveScores();
  // Runs `next` on the loop once every save given so far is on disk; never after one failed (its "ERROR" 1
  // went out) or once this manager is gone.
  void AfterSaves(std::function<void()> next);
  bool ClearAllWordScoreInThisUnit();
  // Every score becomes "0"; the percents stay.
  bool ClearAllSentenceScoreInThisUnit();
  // Commits the version of the unit this manager stored, when it is above 0.
  bool UpdateLocalVersion();
  // "w"/"s" + unit for each unit whose stored version is below its entry (unit 1 first).
  std::vector<std::string> GetVersionsArrayCompareResult(const std::vector<int>& versionsArray) const;

  // That user's stored word scores of the level, read from the file: entries keyed "id" and "score" for
  // every word score of units 1 to the level's last, then the same entries again with "percent" (empty).
  static record_list GetAllScoresInALevel(int level, long long userID, const std::string& userType,
                                          int appType, const std::string& teacherOrStudent);

 private:
  // The name of the first file that could not be copied, or nothing.
  static std::optional<std::string> CopyMissingOrResized(int appType, const std::atomic<bool>& closing);
  void ComputeReqFileNameList();
  bool IsUsableFileName(const std::string& name) const;
  pugi::xml_node UnitList(const XMLManager& document, int level, int unit) const;
  pugi::xml_node UnitScore(std::string_view elementName, long long id) const;
  pugi::xml_node ReplaceUnitScoreList();
  NodeList UsableNodes(const NodeList& nodes, const std::string& prefix) const;
  void AppendListEntries(pugi::xml_node list, const NodeList& nodes) const;
  bool SaveListFile();
  bool Save(const XMLManager& document, const std::string& path);

  const std::string& ListNodeName() const;
  const std::string& EntryNodeName() const;
  const std::string& IdAttrName() const;
  const std::string& ScoreNodeName() const;
  std::string UnitName() const;

  long long userID = 0;
  int level = 0;
  int unit = 0;
  int mode = 0;
  std::string userType;
  std::string preFileName;
  int newVersion = -1;
  int appType = 0;
  std::string teacherOrStudent;
  XMLManager listXML;
  XMLManager scoreXML;
  std::vector<std::string> reqFileNameList;
  bool saveFailed = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  rt::SerialWorker copier;
};

}  // namespace app
