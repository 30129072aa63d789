/*
 * Keeps two XML documents for one level, unit and mode: the unit list, filed per appType, and the
 * scores, filed per user. Init must come first, as it loads both and sets the fields by which the
 * other methods look up nodes and paths. UpdateLocalXML takes in a newer unit but leaves the old
 * version number on it until UpdateLocalVersion is called. GetMissingFiles compares the names
 * worked out by ComputeReqFileNameList with the disk. Saves report their failures later, through
 * an event and saveFailed, which AfterSaves checks.
 */
#include "app/sr_manager_package/SRFilesManager.h"

#include <algorithm>

#include "app/misc_package/whole_number.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRScoreLists.h"
#include "runtime/crypto/md5.h"
#include "runtime/fs/storage.h"
#include "runtime/fs/synced_writer.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

// Compares ids as numbers after checking the text is a whole id. An absent attribute reads as
// empty text.
bool has_id(const pugi::xml_node& node, std::string_view attrName, long long id) {
  std::string_view text = node.attribute(std::string(attrName).c_str()).value();
  return SRScoreLists::IsWholeId(text) && read_whole_number(text) == id;
}

// Gathers the matches first, so callers loop over a fixed list. A null parent gives an empty one,
// which lets callers pass on a failed lookup unchecked.
std::vector<pugi::xml_node> elements_named(const pugi::xml_node& parent, const std::string& name) {
  std::vector<pugi::xml_node> found;
  for (auto child : parent.children(name.c_str())) found.push_back(child);
  return found;
}

// Absent attributes or text become empty strings, so the keys are set even when the node lacks the
// data.
record_ptr score_entry(const pugi::xml_node& score, bool withPercent) {
  auto entry = std::make_shared<record>();
  entry->set(SRGlobal::OBJ_ID_PROPERTY_NAME, std::string(score.attribute("scoreid").value()));
  entry->set(SRGlobal::OBJ_SCORE_PROPERTY_NAME, std::string(score.text().get()));
  if (withPercent) {
    entry->set(SRGlobal::OBJ_PERCENT_PROPERTY_NAME,
               std::string(score.attribute(SRGlobal::SCOREXML_SENTENCE_PERCENT_ATTR_NAME.c_str()).value()));
  }
  return entry;
}

}  // namespace

bool SRFilesManager::Init(long long userID, int level, int unit, int mode, const std::string& userType,
                          int appType, const std::string& teacherOrStudent) {
  this->userID = userID;
  this->level = level;
  this->unit = unit;
  this->mode = mode;
  this->userType = userType;
  this->appType = appType;
  this->teacherOrStudent = teacherOrStudent;
  std::string scoreFile = SRGlobal::GetScoreXMLFileDir(userType, teacherOrStudent, userID);
  // Refused before either document is read, so on false they hold what they held before, though
  // the fields above have already changed.
  if (scoreFile.empty()) {
    SendError(ManagerEvent::CODE_THROW_ERROR, "the account's user fields cannot name a speech score file");
    return false;
  }
  SRScoreLists::ReadOrCreate(listXML, SRGlobal::GetListFileDir(appType), SRGlobal::LIST_LIST_NODE_NAME);
  SRScoreLists::ReadOrCreate(scoreXML, scoreFile, SRGlobal::SCOREXML_USER_NODE_NAME);
  // Comes last because it reads the unit list just loaded and the fields set above.
  ComputeReqFileNameList();
  return true;
}

void SRFilesManager::CopyBasicFiles(int appType, std::function<void(bool copied)> done) {
  std::weak_ptr<bool> living = alive;
  // The loop is taken here, on the caller's side, so that the result is posted back to where the
  // call was made.
  rt::Loop& loop = rt::Loop::current();
  copier.run([this, appType, living, &loop, done = std::move(done)]() mutable {
    auto failed = CopyMissingOrResized(appType, copier.closing());
    // When the copier is closing, nothing is posted and `done` is not called. The check is needed
    // because a copy cut short returns the same empty value as a finished one.
    if (copier.closing()) return;
    loop.post([this, living, failed, done = std::move(done)] {
      // The object may have gone between the post and this task, so this is tested before `this`
      // is used.
      if (living.expired()) return;
      // The error event goes out before `done` hears false.
      if (failed) SendError(ManagerEvent::CODE_THROW_ERROR, "cannot copy the shipped speech file " + *failed);
      done(!failed);
    });
  });
}

// A kill during an earlier copy may have left a file cut short, which its size tells; the unit list is
// rewritten by the app, so only a missing one is copied.
std::optional<std::string> SRFilesManager::CopyMissingOrResized(int appType, const std::atomic<bool>& closing) {
  const std::string list = SRGlobal::APP + std::to_string(appType) + "/" + SRGlobal::LIST_FILE_NAME;
  std::vector<std::string> names{SRGlobal::MAIN_DICT_FILE_NAME, list};
  for (const auto& model : SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) {
    names.push_back(SRGlobal::ACOUSTIC_MODEL_FOLDER_NAME + "/" + model);
  }
  const rt::fs::Path stored = SRGlobal::GetRootDir();
  const rt::fs::Path shipped = rt::fs::application_folder() / SRGlobal::ROOT_FOLDER_NAME;
  for (const auto& name : names) {
    // Looked at between files, so a copy already started runs to its end first.
    if (closing) return std::nullopt;
    const auto storedSize = rt::fs::file_size(stored / name);
    const auto shippedSize = rt::fs::file_size(shipped / name);
    // A stored file is kept if it is the unit list, if there is no shipped size to compare with,
    // or if the sizes match. A model file of 300 bytes whose shipped one has 500 is copied again;
    // a unit list of any size stays.
    if (storedSize && (name == list || !shippedSize || storedSize == shippedSize)) continue;
    // The first file that cannot be copied ends the run and is named to the caller; those copied
    // before it stay.
    if (!rt::fs::copy_file(shipped / name, stored / name)) return name;
  }
  return std::nullopt;
}

// Answers -1 when the unit or its version attribute is absent and 0 when the version text is no
// number, so even an offered version 0 counts as newer than an absent unit. The list looked at is
// that of the current mode.
int SRFilesManager::GetLocalFileVersion(int level, int unit) const {
  auto version = UnitList(listXML, level, unit).attribute(SRGlobal::LIST_VERSION_ATTR_NAME.c_str());
  if (!version) return -1;
  return static_cast<int>(read_whole_number(version.value()).value_or(0));
}

bool SRFilesManager::UpdateLocalXML(const NodeList& newNodesList, int version,
                                    const std::string& prefileName) {
  const int localVersion = GetLocalFileVersion(level, unit);
  // Nothing newer is a success that changes and saves nothing; a repeated call with the same
  // version therefore costs no write once that version is recorded.
  if (version <= localVersion) return true;
  // The prefix is tested with a suffix as a file name before anything is changed, so a refusal
  // leaves both documents intact.
  if (prefileName.empty() || !IsUsableFileName(prefileName + SRGlobal::FORMAT_GRAM)) {
    SendError(ManagerEvent::CODE_FAILED_TO_GET_DATA, "the unit's file prefix cannot name its files");
    return false;
  }
  newVersion = version;
  preFileName = prefileName;
  // The old entry goes first, so that the lookup by unit name meets just the new one.
  listXML.RemoveNode(ListNodeName(), SRGlobal::LIST_UNITNAME_ATTR_NAME, UnitName());
  auto list = listXML.xml.node.append_child(ListNodeName().c_str());
  SRScoreLists::SetAttribute(list, SRGlobal::LIST_UNITNAME_ATTR_NAME, UnitName());
  SRScoreLists::SetAttribute(list, SRGlobal::LIST_PREFILE_NAME_ATTR_NAME, prefileName);
  // Writes the old number on the new content. Going from version 3 to 5, the list is saved with 3,
  // so GetVersionsArrayCompareResult still reports the unit until UpdateLocalVersion writes 5.
  SRScoreLists::SetAttribute(list, SRGlobal::LIST_VERSION_ATTR_NAME, std::to_string(localVersion));
  // Filtered once and used for both documents, so the unit list and the score list hold the same
  // entries.
  auto usable = UsableNodes(newNodesList, prefileName);
  SRScoreLists::AppendScores(ReplaceUnitScoreList(), usable, ScoreNodeName(), IdAttrName());
  AppendListEntries(list, usable);
  // True here means that both writes were handed over, not that they are on disk; a failed write
  // is told later by Save's callback.
  if (!SaveScores() || !SaveListFile()) return false;
  // The required files follow from the new entries and prefix, so the earlier names are out of
  // date by now.
  ComputeReqFileNameList();
  return true;
}

// Puts the given nodes in place of the unit's score list and leaves the unit list and its version
// alone. The nodes pass the same filter as in UpdateLocalXML, here with the prefix already known.
bool SRFilesManager::UpdateScore(const NodeList& newNodesList) {
  SRScoreLists::AppendScores(ReplaceUnitScoreList(), UsableNodes(newNodesList, preFileName), ScoreNodeName(),
                             IdAttrName());
  return SaveScores();
}

// Joins each word of the unit list with the user's score and orders the result in three groups:
// score 0, then score 4, then the rest. The first two run by content and the last by falling
// score: b with 0, a with 4, c with 2 and d with 3 come out as b, a, d, c.
record_list SRFilesManager::GetWordList() const {
  record_list notTried, failed, saidRight;
  auto list = UnitList(listXML, level, unit);
  for (auto word : elements_named(list, SRGlobal::LIST_WORD_NODE_NAME)) {
    std::string content = word.text().get();
    std::string id = word.attribute(SRGlobal::LIST_WORD_ID_ATTR_NAME.c_str()).value();
    auto score = UnitScore(SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME, read_whole_number(id).value_or(-1));
    // A word without a score element reads as empty text and so as 0, which puts it in the first
    // group.
    int value = static_cast<int>(read_whole_number(score.text().get()).value_or(0));
    auto entry = std::make_shared<record>(record{
        {SRGlobal::OBJ_CONTENT_PROPERTY_NAME, content},
        {SRGlobal::OBJ_ID_PROPERTY_NAME, id},
        {SRGlobal::OBJ_VODIR_PROPERTY_NAME,
         SRGlobal::GetWordMP3FileDir(appType, level, unit, mode,
                                     list.attribute(SRGlobal::LIST_PREFILE_NAME_ATTR_NAME.c_str()).value(),
                                     content)},
        {SRGlobal::OBJ_SCORE_PROPERTY_NAME, std::to_string(value)}});
    (value == 0 ? notTried : value == 4 ? failed : saidRight).push_back(entry);
  }
  // Descending order swaps the operands instead of negating the result, as a sort's comparison
  // must be false for equal keys. With stable_sort, equal keys then keep their order from the
  // file. Keys are compared as text, scores included.
  auto byKey = [](const std::string& key, bool descending) {
    return [key, descending](const record_ptr& a, const record_ptr& b) {
      return descending ? b->text(key) < a->text(key) : a->text(key) < b->text(key);
    };
  };
  std::stable_sort(notTried.begin(), notTried.end(), byKey(SRGlobal::OBJ_CONTENT_PROPERTY_NAME, false));
  std::stable_sort(failed.begin(), failed.end(), byKey(SRGlobal::OBJ_CONTENT_PROPERTY_NAME, false));
  std::stable_sort(saidRight.begin(), saidRight.end(), byKey(SRGlobal::OBJ_SCORE_PROPERTY_NAME, true));
  notTried.insert(notTried.end(), failed.begin(), failed.end());
  notTried.insert(notTried.end(), saidRight.begin(), saidRight.end());
  return notTried;
}

// Unlike the words, sentences stay in the order of the unit list, and score and percent are passed
// on as stored text, with "0" for whatever is absent.
record_list SRFilesManager::GetSentenceList() const {
  record_list sentences;
  auto list = UnitList(listXML, level, unit);
  for (auto sentence : elements_named(list, SRGlobal::LIST_SENTENCE_NODE_NAME)) {
    std::string content = sentence.text().get();
    std::string id = sentence.attribute(SRGlobal::LIST_SENTENCE_ID_ATTR_NAME.c_str()).value();
    auto score = UnitScore(SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME, read_whole_number(id).value_or(-1));
    std::string scoreText = score.text().get();
    std::string percent = score.attribute(SRGlobal::SCOREXML_SENTENCE_PERCENT_ATTR_NAME.c_str()).value();
    // The voice file is named by the MD5 of the sentence's text, the same key
    // ComputeReqFileNameList uses; the two must stay alike or the file fetched is not the one
    // played.
    sentences.push_back(std::make_shared<record>(
        record{{SRGlobal::OBJ_CONTENT_PROPERTY_NAME, content},
               {SRGlobal::OBJ_ID_PROPERTY_NAME, id},
               {SRGlobal::OBJ_VODIR_PROPERTY_NAME,
                SRGlobal::GetSentenceMP3FileDir(appType, level, unit, mode, rt::md5_hex(content))},
               {SRGlobal::OBJ_SCORE_PROPERTY_NAME, scoreText.empty() ? std::string("0") : scoreText},
               {SRGlobal::OBJ_PERCENT_PROPERTY_NAME, percent.empty() ? std::string("0") : percent}}));
  }
  return sentences;
}

std::vector<std::string> SRFilesManager::GetMissingFiles() const {
  std::vector<std::string> missing;
  const rt::fs::Path folder = SRGlobal::GetStorageDir(appType, level, unit);
  for (const auto& name : reqFileNameList) {
    auto path = SRGlobal::GetCheckedFilePath(folder, name);
    // A name that gives no acceptable path is reported as missing too. Existence is all that is
    // tested, not size or content.
    if (!path || !rt::fs::exists(*path)) missing.push_back(name);
  }
  return missing;
}

// Changes the document in memory and saves nothing. UnitScore searches the current mode's list, so
// this belongs to a word-mode Init; false means that the id has no score element there.
bool SRFilesManager::SetWordScore(long long id, int score) {
  auto element = UnitScore(SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME, id);
  if (!element) return false;
  element.text().set(std::to_string(score).c_str());
  return true;
}

bool SRFilesManager::SetSentenceScore(long long id, int score, int percent) {
  auto element = UnitScore(SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME, id);
  if (!element) return false;
  element.text().set(std::to_string(score).c_str());
  // The percent is kept as an attribute beside the score text, where GetSentenceList reads it.
  SRScoreLists::SetAttribute(element, SRGlobal::SCOREXML_SENTENCE_PERCENT_ATTR_NAME, std::to_string(percent));
  return true;
}

bool SRFilesManager::ClearAllWordScoreInThisUnit() {
  auto list = scoreXML.GetNode(SRGlobal::SCOREXML_WORD_LIST_NODE_NAME, SRGlobal::SCOREXML_UNITNAME_ATTR_NAME,
                               UnitName());
  // No list means there is nothing to clear, which counts as success without a write.
  if (!list) return true;
  // The elements stay and just their text goes to 0, so SetWordScore can still find them by id and
  // GetWordList puts the words in its first group.
  for (auto score : elements_named(list, SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME)) score.text().set("0");
  return SaveScores();
}

bool SRFilesManager::ClearAllSentenceScoreInThisUnit() {
  auto list = scoreXML.GetNode(SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME,
                               SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, UnitName());
  if (!list) return true;
  // As with the words, the elements are kept so that later scores have a place to go.
  for (auto score : elements_named(list, SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME)) score.text().set("0");
  return SaveScores();
}

bool SRFilesManager::UpdateLocalVersion() {
  // newVersion is set by UpdateLocalXML when it accepts a newer unit; without a positive one there
  // is nothing to record, and that is no failure.
  if (newVersion <= 0) return true;
  auto list = UnitList(listXML, level, unit);
  if (!list) return true;
  SRScoreLists::SetAttribute(list, SRGlobal::LIST_VERSION_ATTR_NAME, std::to_string(newVersion));
  return SaveListFile();
}

std::vector<std::string> SRFilesManager::GetVersionsArrayCompareResult(
    const std::vector<int>& versionsArray) const {
  std::vector<std::string> names;
  const int units = SRGlobal::GetMaxNumOfUnits(appType, level);
  // Units count from 1 and the array from 0, and the shorter of the two ends the loop. With local
  // versions 2, 1 and none against {2, 3, 0}, units 2 and 3 are named, the last because -1 is
  // below 0.
  for (int u = 1; u <= units && u <= static_cast<int>(versionsArray.size()); ++u) {
    if (GetLocalFileVersion(level, u) < versionsArray[u - 1]) {
      names.push_back(SRGlobal::GetNeedUpdateVersionUnitName(mode, u));
    }
  }
  return names;
}

record_list SRFilesManager::GetAllScoresInALevel(int level, long long userID, const std::string& userType,
                                                 int appType, const std::string& teacherOrStudent) {
  record_list entries;
  std::string path = SRGlobal::GetScoreXMLFileDir(userType, teacherOrStudent, userID);
  if (path.empty()) return entries;
  // Reads the file into a document of its own, so scores set in memory and not yet saved do not
  // show. The arguments, not the fields set by Init, choose the user and level.
  XMLManager file;
  // A file that cannot be read gives an empty list and no error event, the same as a path that
  // cannot be named.
  if (!file.ReadXmlFile(path) || !file.xml) return entries;
  const int units = SRGlobal::GetMaxNumOfUnits(appType, level);
  for (bool withPercent : {false, true}) {
    for (int u = 1; u <= units; ++u) {
      auto list = file.GetNode(SRGlobal::SCOREXML_WORD_LIST_NODE_NAME, SRGlobal::SCOREXML_UNITNAME_ATTR_NAME,
                               SRGlobal::GetLevelUnitName(level, u));
      for (auto score : elements_named(list, SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME)) {
        entries.push_back(score_entry(score, withPercent));
      }
    }
  }
  return entries;
}

void SRFilesManager::ComputeReqFileNameList() {
  reqFileNameList.clear();
  auto list = UnitList(listXML, level, unit);
  if (preFileName.empty())
    preFileName = list.attribute(SRGlobal::LIST_PREFILE_NAME_ATTR_NAME.c_str()).value();
  // Without a prefix no file can be named, so nothing is required and GetMissingFiles comes back
  // empty.
  if (preFileName.empty()) return;
  if (mode == SRGlobal::MODE_WORD) {
    for (auto word : elements_named(list, SRGlobal::LIST_WORD_NODE_NAME)) {
      std::string grammar = SRGlobal::GetWordFileName(preFileName, word.text().get(), SRGlobal::FORMAT_GRAM);
      std::string voice = SRGlobal::GetWordFileName(preFileName, word.text().get(), SRGlobal::FORMAT_MP3);
      // Grammar and voice are listed as a pair or not at all, so a word with one unusable name
      // asks for neither file.
      if (!IsUsableFileName(grammar) || !IsUsableFileName(voice)) continue;
      reqFileNameList.push_back(grammar);
      reqFileNameList.push_back(voice);
    }
    return;
  }
  // These two files serve the whole unit and are named from the prefix; the loop after them adds
  // one voice file per sentence.
  for (const auto& format : {SRGlobal::FORMAT_LM, SRGlobal::FORMAT_DICT}) {
    std::string name = SRGlobal::GetSentenceFileName(preFileName, format);
    if (IsUsableFileName(name)) reqFileNameList.push_back(name);
  }
  for (auto sentence : elements_named(list, SRGlobal::LIST_SENTENCE_NODE_NAME)) {
    // The name is made of hex digits, whatever the sentence contains, so it skips the check that
    // names built from words go through.
    reqFileNameList.push_back(rt::md5_hex(sentence.text().get()) + SRGlobal::FORMAT_MP3);
  }
}

bool SRFilesManager::IsUsableFileName(const std::string& name) const {
  return SRGlobal::GetCheckedFilePath(SRGlobal::GetStorageDir(appType, level, unit), name).has_value();
}

// Takes the document as an argument because the unit list and the score file are searched by the
// same list name and unit attribute.
pugi::xml_node SRFilesManager::UnitList(const XMLManager& document, int level, int unit) const {
  return document.GetNode(ListNodeName(), SRGlobal::LIST_UNITNAME_ATTR_NAME,
                          SRGlobal::GetLevelUnitName(level, unit));
}

pugi::xml_node SRFilesManager::UnitScore(std::string_view elementName, long long id) const {
  auto list = UnitList(scoreXML, level, unit);
  const std::string name(elementName);
  for (auto score : list.children(name.c_str())) {
    if (has_id(score, SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME, id)) return score;
  }
  // The empty node is how callers learn that the id is absent; reading text or attributes from it
  // gives empty strings.
  return {};
}

pugi::xml_node SRFilesManager::ReplaceUnitScoreList() {
  return SRScoreLists::ReplaceUnitList(scoreXML, ListNodeName(), UnitName());
}

// Silently leaves out nodes that could not be used later: empty ones, those whose id is not whole
// and, for words, those whose grammar or voice file name is refused. Sentences skip the name test
// because their voice files are named by a hash.
SRFilesManager::NodeList SRFilesManager::UsableNodes(const NodeList& nodes, const std::string& prefix) const {
  NodeList usable;
  for (const auto& node : nodes) {
    if (!node || !SRScoreLists::IsWholeId(node.node.attribute(IdAttrName().c_str()).value())) continue;
    std::string word = node.node.text().get();
    bool nameable = mode == SRGlobal::MODE_SENTENCE ||
                    (IsUsableFileName(SRGlobal::GetWordFileName(prefix, word, SRGlobal::FORMAT_GRAM)) &&
                     IsUsableFileName(SRGlobal::GetWordFileName(prefix, word, SRGlobal::FORMAT_MP3)));
    if (nameable) usable.push_back(node);
  }
  return usable;
}

void SRFilesManager::AppendListEntries(pugi::xml_node list, const NodeList& nodes) const {
  for (const auto& node : nodes) {
    auto entry = list.append_copy(node.node);
    // The list file is shared by the users of an appType, so a score that came with the node must
    // not be stored in it. Working on a copy leaves the caller's node with its score.
    entry.remove_attribute(SRGlobal::XML_SCORE_ATTR_NAME.c_str());
    entry.set_name(EntryNodeName().c_str());
  }
}

bool SRFilesManager::SaveScores() {
  return Save(scoreXML, SRGlobal::GetScoreXMLFileDir(userType, teacherOrStudent, userID));
}

bool SRFilesManager::SaveListFile() {
  return Save(listXML, SRGlobal::GetListFileDir(appType));
}

bool SRFilesManager::Save(const XMLManager& document, const std::string& path) {
  // An empty path is the one failure known at once, and the one that answers false; the callback
  // below tells the others.
  if (path.empty()) {
    SendError(ManagerEvent::CODE_THROW_ERROR, "cannot save " + path);
    return false;
  }
  std::weak_ptr<bool> living = alive;
  document.SaveFile(path, [this, living, path](bool saved) {
    // The callback may run after the object is gone, so the weak pointer is tested before any
    // field is touched.
    if (saved || living.expired()) return;
    // Set before the event goes out, so a listener that calls AfterSaves in answer is already held
    // back.
    saveFailed = true;
    SendError(ManagerEvent::CODE_THROW_ERROR, "cannot save " + path);
  });
  return true;
}

void SRFilesManager::AfterSaves(std::function<void()> next) {
  std::weak_ptr<bool> living = alive;
  rt::Loop::current().service<rt::fs::SyncedWriter>().after_writes([this, living, next = std::move(next)] {
    // After a failed save `next` is dropped without a further event, since Save has already sent
    // the error. A caller must not count on `next` being called.
    if (!living.expired() && !saveFailed) next();
  });
}

const std::string& SRFilesManager::ListNodeName() const {
  // This and the three choices below treat a mode other than MODE_WORD as sentences, so they agree
  // with one another for any value of mode.
  return mode == SRGlobal::MODE_WORD ? SRGlobal::LIST_WORD_LIST_NODE_NAME
                                     : SRGlobal::LIST_SENTENCE_LIST_NODE_NAME;
}

const std::string& SRFilesManager::EntryNodeName() const {
  return mode == SRGlobal::MODE_WORD ? SRGlobal::XML_WORD_NODE_NAME : SRGlobal::XML_SENTENCE_NODE_NAME;
}

const std::string& SRFilesManager::IdAttrName() const {
  return mode == SRGlobal::MODE_WORD ? SRGlobal::XML_WORD_ID_ATTR_NAME : SRGlobal::XML_SENTENCE_ID_ATTR_NAME;
}

const std::string& SRFilesManager::ScoreNodeName() const {
  return mode == SRGlobal::MODE_WORD ? SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME
                                     : SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME;
}

std::string SRFilesManager::UnitName() const {
  return SRGlobal::GetLevelUnitName(level, unit);
}

}  // namespace app
