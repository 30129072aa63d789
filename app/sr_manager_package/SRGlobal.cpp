/*
 * Builds the paths, script addresses and search names of the speech code from fixed names and the
 * caller's values. Storage paths grow from GetRootDir: the app type gives a folder below it, and
 * level and unit name a folder inside that one. Folder results end in a slash, unless
 * GetAMFolderDir is told otherwise, so a file name can be appended directly. Parts that come from
 * the server are checked in GetScoreXMLFileDir and GetCheckedFilePath, and callers must test those
 * two results for "nothing".
 */
#include "app/sr_manager_package/SRGlobal.h"

#include <algorithm>
#include <cctype>

#include "app/misc_package/statics.h"
#include "runtime/zip/checked_entry_path.h"

namespace app {
namespace {

// Empty text passes, since all_of is true for an empty range. The cast matters: isalnum is
// undefined for the negative values a plain char can hold.
bool letters_and_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::string text_of(std::string_view a, std::string_view b = "", std::string_view c = "") {
  std::string joined(a);
  joined.append(b).append(c);
  return joined;
}

}  // namespace

std::string SRGlobal::GetRootDir() {
  return rt::fs::storage_root().string() + "/" + ROOT_FOLDER_NAME + "/";
}

std::string SRGlobal::GetRawFilesFolderDir() {
  return GetRootDir() + RAW_FILES_FOLDER_NAME + "/";
}

std::string SRGlobal::GetAMFolderDir(bool appendSlash) {
  return GetRootDir() + ACOUSTIC_MODEL_FOLDER_NAME + (appendSlash ? "/" : "");
}

std::string SRGlobal::GetMainDictDir() {
  return GetRootDir() + MAIN_DICT_FILE_NAME;
}

std::string SRGlobal::GetListFileDir(int appType) {
  return GetRootDir() + APP + std::to_string(appType) + "/" + LIST_FILE_NAME;
}

// App type 1, level 2, unit 3 gives "SR/app1/2_3/" below the storage root.
std::string SRGlobal::GetStorageDir(int appType, int level, int unit) {
  return GetRootDir() + APP + std::to_string(appType) + "/" + GetLevelUnitName(level, unit) + "/";
}

// The tests run before joining, so no slash or dot from the server can reach the path. User type
// "a", mark "s" and id 7 give "SRScoreas7.xml".
std::string SRGlobal::GetScoreXMLFileDir(std::string_view userType, std::string_view sOrT, long long userID) {
  if (userID < 0 || !letters_and_digits(userType) || !letters_and_digits(sOrT)) return "";
  return GetRootDir() + SCORE_XML_PREFIX_FILE_NAME + text_of(userType, sOrT) + std::to_string(userID) +
         FORMAT_XML;
}

std::string SRGlobal::GetLevelUnitName(int level, int unit) {
  return std::to_string(level) + "_" + std::to_string(unit);
}

std::string SRGlobal::GetWordFileName(std::string_view preFileName, std::string_view word,
                                      std::string_view format) {
  return text_of(preFileName, word, format);
}

std::string SRGlobal::GetSentenceFileName(std::string_view preFileName, std::string_view format) {
  return text_of(preFileName, format);
}

// The unnamed mode argument plays no part in the path.
std::string SRGlobal::GetWordMP3FileDir(int appType, int level, int unit, int, std::string_view preFileName,
                                        std::string_view word) {
  return GetStorageDir(appType, level, unit) + GetWordFileName(preFileName, word, FORMAT_MP3);
}

std::string SRGlobal::GetSentenceMP3FileDir(int appType, int level, int unit, int,
                                            std::string_view fileName) {
  return GetStorageDir(appType, level, unit) + GetSentenceFileName(fileName, FORMAT_MP3);
}

// Nothing is put between address and script name, so `url` must bring its own trailing slash.
// Modes other than MODE_WORD get the sentence script.
std::string SRGlobal::GetDownloadPHPURL(std::string_view url, int mode) {
  return text_of(url, mode == MODE_WORD ? PHP_GET_BOOK_CLUB_WORD_LIST_PHP_NAME
                                        : PHP_GET_BOOK_CLUB_SENTENCE_LIST_PHP_NAME);
}

std::string SRGlobal::GetUploadPHPURL(std::string_view url, int mode) {
  return text_of(url, mode == MODE_WORD ? PHP_UPLOAD_BOOK_CLUB_WORD_SCORE_PHP_NAME
                                        : PHP_UPLOAD_BOOK_CLUB_SENTENCE_SCORE_PHP_NAME);
}

std::string SRGlobal::GetUploadScoresPHPURL(std::string_view url, int mode) {
  return text_of(url, mode == MODE_WORD ? PHP_UPLOAD_BOOK_CLUB_WORDS_SCORE_PHP_NAME
                                        : PHP_UPLOAD_BOOK_CLUB_SENTENCES_SCORE_PHP_NAME);
}

// The || binds before the ?:, so preschool at any level, or level 0 of any app type, has 5 units
// and the rest have 10.
int SRGlobal::GetMaxNumOfUnits(int appType, int level) {
  return appType == APPTYPE_PRESCHOOL || level == 0 ? 5 : 10;
}

// Joins the grammar names for the recognizer's word search: "pcat.gram", "pcat.mp3", "pdog.gram"
// become "pcat.gram&pdog.gram". Without a grammar file the result is empty.
std::string SRGlobal::CombineWordsFileName(const std::vector<std::string>& wordsFileNameList) {
  std::string combined;
  for (const auto& name : wordsFileNameList) {
    // Searching from the second character skips a name that is nothing but the suffix.
    if (name.find(FORMAT_GRAM, 1) == std::string::npos) continue;
    if (!combined.empty()) combined += SPLIT_SYMBAL;
    combined += name;
  }
  return combined;
}

// In sentence mode the prefix alone names the search and `word` is ignored.
std::string SRGlobal::GetSwitchModeName(std::string_view preFileName, int mode, std::string_view word) {
  return mode == MODE_SENTENCE ? std::string(preFileName) : text_of(preFileName, word);
}

std::string SRGlobal::GetDeviceType() {
  return statics::CURRENT_OS_STATIC().find(statics::OS_ANDROID_STATIC) != std::string::npos
             ? DEVICE_TYPE_ANDROID
             : DEVICE_TYPE_APPLE;
}

std::string SRGlobal::GetNeedUpdateVersionUnitName(int mode, int unit) {
  // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
  const std::string unit_number = std::to_string(unit);
  return (mode == MODE_SENTENCE ? "s" : "w") + unit_number;
}

std::optional<rt::fs::Path> SRGlobal::GetCheckedFilePath(const rt::fs::Path& folder,
                                                         std::string_view fileName) {
  // A slash is refused whatever checked_entry_path would accept, so "a/b.mp3" gives nothing even
  // though it stays below the folder.
  if (fileName.find('/') != std::string_view::npos) return std::nullopt;
  auto checked = rt::checked_entry_path(folder, rt::ZipEntry{std::string(fileName)});
  if (!checked) return std::nullopt;
  return checked.path;
}

}  // namespace app
