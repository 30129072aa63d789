// Any bytes as a user's speech score file: the speech exercise of a unit reads it (a damaged one becomes a
// new file), builds its word and sentence records, stores a score and saves; what it saves reads back with
// the score it stored, and a level's scores are read from it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/sr_manager_package/SRFilesManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/fs/storage.h"
#include "runtime/fs/synced_writer.h"
#include "runtime/loop/clock.h"
#include "runtime/loop/loop.h"

namespace {

using app::SRFilesManager;
using app::SRGlobal;

constexpr long long user_id = 7;
const std::string user_type = "student";
const std::string student = "S";

// Unit 1_1 of the shared list: two words and two sentences.
constexpr const char* unit_list =
    R"(<?xml version="1.0"?>)"
    R"(<list><wordList unitName="1_1" prefileName="u1_" version="1"><word word_id="1">cat</word>)"
    R"(<word word_id="2">hen</word></wordList><sentenceList unitName="1_1" prefileName="u1_" version="1">)"
    R"(<sentence sentence_id="1">I see a cat.</sentence><sentence sentence_id="2">A hen.</sentence>)"
    R"(</sentenceList></list>)";

void write(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// One storage root and application folder per fuzzing process, removed when it ends.
struct SpeechFolders {
  std::filesystem::path top =
      std::filesystem::temp_directory_path() / ("speech_score_fuzz_" + std::to_string(getpid()));
  SpeechFolders() {
    const auto shipped = top / "application" / SRGlobal::ROOT_FOLDER_NAME;
    write(shipped / SRGlobal::MAIN_DICT_FILE_NAME, "shipped");
    write(shipped / "app1" / SRGlobal::LIST_FILE_NAME, unit_list);
    for (const auto& model : SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) {
      write(shipped / SRGlobal::ACOUSTIC_MODEL_FOLDER_NAME / model, "shipped");
    }
    // The unit list as a first exercise's copy of the shipped files leaves it in storage.
    write(top / "storage" / SRGlobal::ROOT_FOLDER_NAME / "app1" / SRGlobal::LIST_FILE_NAME, unit_list);
    rt::fs::set_application_folder(top / "application");
    rt::fs::set_storage_root(top / "storage");
  }
  ~SpeechFolders() { std::filesystem::remove_all(top); }
};

std::unique_ptr<SRFilesManager> exercise_of(int mode) {
  auto manager = std::make_unique<SRFilesManager>();
  if (!manager->Init(user_id, 1, 1, mode, user_type, 1, student)) __builtin_trap();
  return manager;
}

// The records of the unit's first word or sentence, read from the file as saved.
app::record_ptr first_record(int mode) {
  const auto records =
      mode == SRGlobal::MODE_WORD ? exercise_of(mode)->GetWordList() : exercise_of(mode)->GetSentenceList();
  for (const auto& entry : records) {
    if (entry->text(SRGlobal::OBJ_ID_PROPERTY_NAME) == "1") return entry;
  }
  __builtin_trap();
}

void exercise(int mode) {
  auto manager = exercise_of(mode);
  const bool words = mode == SRGlobal::MODE_WORD;
  manager->GetMissingFiles();
  const bool stored = words ? (manager->GetWordList(), manager->SetWordScore(1, 2))
                            : (manager->GetSentenceList(), manager->SetSentenceScore(1, 5, 50));
  if (!manager->SaveScores()) __builtin_trap();
  rt::Loop::current().service<rt::fs::SyncedWriter>().flush();
  if (stored && first_record(mode)->text(SRGlobal::OBJ_SCORE_PROPERTY_NAME) != (words ? "2" : "5"))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const SpeechFolders folders;
  // The saves go through the loop's writer, as in the app.
  static rt::Loop loop{std::make_unique<rt::ManualClock>()};
  const std::string score_file = SRGlobal::GetScoreXMLFileDir(user_type, student, user_id);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  write(score_file, input);
  SRFilesManager::GetAllScoresInALevel(1, user_id, user_type, 1, student);
  for (int mode : {SRGlobal::MODE_WORD, SRGlobal::MODE_SENTENCE}) {
    write(score_file, input);
    exercise(mode);
  }
  return 0;
}
