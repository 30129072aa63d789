/*
 * Publishes a made-up speech unit on a local server and drives an SRManager through it. SetUp
 * writes the school files and starts the server; a test then calls start(), which creates the
 * manager and its event log, and runs the loop until an expected event is logged. The log is what
 * the waiting and searching helpers share, so none of them may be used before start(). TearDown
 * releases the manager before the loop and resets the process-wide microphone and application
 * folder.
 */
#pragma once
// A speech exercise against the real parts: the school server on a loopback port with book 101's speech
// unit 1_1 (words "hen" and "cat", the sentence "The red hen finds a grain.") zipped from grammars, a
// language model and dictionaries made at run time; an application folder with the installed acoustic
// model and a word dictionary; a temporary storage root; and a manual-clock loop. Speech is spoken by
// flite into the WAV microphone.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRManager.h"
#include "runtime/crypto/md5.h"
#include "runtime/fs/storage.h"
#include "runtime/loop/loop.h"
#include "runtime/media/microphone.h"
#include "tests/app/jobs/status_log.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/app/speech/speech_clock.h"
#include "tests/app/temporary_storage_root.h"
#include "tests/runtime/ext/speech_unit.h"
#include "tests/tools/school_server_fixture.h"

namespace speech_test {

// The exact text matters: its MD5 names the model voice file in the sentence zip, so a changed
// capital or full stop changes that name.
inline const std::string sentence_text = "The red hen finds a grain.";
inline constexpr long long sentence_id = 51;
// A sentence of 33 words, one more than a score holds.
inline const std::string long_sentence_text =
    "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
    "seventeen eighteen nineteen twenty a b c d e f g h i j k l m";
inline constexpr long long long_sentence_id = 52;
// Goes both into units.json and into the manager's Init, so the server and the exercise agree on
// the version.
inline constexpr int book_version = 2;

class speech_exercise_fixture : public SchoolServerFixture {
 public:
  // The unit files must be on disk before the server is built from the folder. Port 0 lets the
  // system pick a free port, which is why start() asks the server for its address.
  void SetUp() override {
    folder_ = make_temporary_folder();
    write_school(folder_);
    write_text(folder_ / "files/speech/units.json", units_json().dump(2));
    write_unit_zips({});
    write_application_folder();
    // This local hides the member of the same name, the speech unit that the helpers above take
    // their files from.
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
  }

  void TearDown() override {
    // The manager goes while the loop still exists, and the base class is torn down last.
    manager.reset();
    rt::Microphone::use_wav_file({});
    rt::fs::set_application_folder({});
    loop.reset();
    SchoolServerFixture::TearDown();
  }

  static nlohmann::json units_json() {
    // The JSON library turns a braced list into an object when every element is a pair that begins
    // with a string, and into an array otherwise. The extra braces around the single unit and
    // around the items are what keep those two as arrays.
    return {{"units",
             {{{"book_id", "101"},
               {"unit_key", "1_1"},
               {"version", book_version},
               {"words",
                {{"prefix", "w1_1_"},
                 {"zip", "speech/w1_1.zip"},
                 {"items", {{{"id", "11"}, {"text", "hen"}}, {{"id", "12"}, {"text", "cat"}}}}}},
               {"sentences",
                {{"prefix", "s1_1"},
                 {"zip", "speech/s1_1.zip"},
                 {"items",
                  {{{"id", std::to_string(sentence_id)}, {"text", sentence_text}},
                   {{"id", std::to_string(long_sentence_id)}, {"text", long_sentence_text}}}}}}}}}};
  }

  // The unit's word and sentence zips, without the files named in `left_out`.
  void write_unit_zips(const std::vector<std::string>& left_out) {
    // Called for the files it leaves in the unit's folder: u1_hen.gram is read below and packed as
    // w1_1_hen.gram.
    auto grammars = made.word_grammars({"hen", "cat"});
    auto model = made.sentence_model({"the red hen finds a grain"});
    std::vector<jobs_test::zip_item> words, sentences;
    for (const std::string word : {"hen", "cat"}) {
      words.push_back({"w1_1_" + word + ".gram", read(made.folder() / ("u1_" + word + ".gram"))});
      // Plain text stands in for the sound, so these entries can be fetched and stored but not
      // played.
      words.push_back({"w1_1_" + word + ".mp3", "a model voice"});
    }
    sentences.push_back({"s1_1.lm", read(made.folder() / model)});
    sentences.push_back({"s1_1.dict", read(made.sentence_dictionary())});
    sentences.push_back({rt::md5_hex(sentence_text) + ".mp3", "a model voice"});
    sentences.push_back({rt::md5_hex(long_sentence_text) + ".mp3", "a model voice"});
    for (auto* items : {&words, &sentences}) {
      // Names are compared as they stand in the zip, such as "w1_1_hen.gram". An empty list keeps
      // everything, and a name found in neither zip has no effect.
      std::erase_if(*items, [&](const jobs_test::zip_item& item) {
        return std::find(left_out.begin(), left_out.end(), item.name) != left_out.end();
      });
    }
    write_zip(folder_ / "files/speech/w1_1.zip", words);
    write_zip(folder_ / "files/speech/s1_1.zip", sentences);
  }

  // Starts an exercise on book 101 in `mode`, reaching the server at `url` (the scripts by default).
  void start(int mode, std::string url = "") {
    manager = std::make_unique<app::SRManager>();
    // Attached before Init so that events raised during Init are logged too. Each start gets a new
    // log, with indexes from 0 again.
    log = std::make_unique<jobs_test::status_log>(*manager);
    manager->Init(1, 1, mode, 1001, 1, "student", book_version,
                  url.empty() ? server->addresses().scripts() : url, 1, "pupil1", 101, "S");
  }

  bool heard(const std::string& type) const { return index_of(type) >= 0; }
  // Position of the first event of the type, or -1 if there is none, so two results can be
  // compared to check the order of events.
  long index_of(const std::string& type) const {
    for (std::size_t i = 0; i < log->events.size(); ++i) {
      if (log->events[i].type == type) return static_cast<long>(i);
    }
    return -1;
  }
  // The pointer leads into the current log and must not be kept across another start().
  const jobs_test::heard_event* last_of(const std::string& type) const {
    // Testing before decrementing lets the unsigned index reach 0 without wrapping: with three
    // events it visits 2, 1, 0, and with none the body never runs.
    for (auto i = log->events.size(); i-- > 0;) {
      if (log->events[i].type == type) return &log->events[i];
    }
    return nullptr;
  }
  bool run_until_heard(const std::string& type, double longest = 60) {
    return run_until(
        *loop, [&] { return heard(type); }, longest);
  }
  // Events of `type` after the first `from` ones.
  bool run_until_heard_after(std::size_t from, const std::string& type) {
    // With `from` at 3 the search begins at events[3], the fourth event, so an earlier event of
    // the same type does not end the wait.
    return run_until(*loop, [&] {
      for (auto i = from; i < log->events.size(); ++i) {
        if (log->events[i].type == type) return true;
      }
      return false;
    });
  }

  // Listens to `text` spoken by flite; true when a result report came.
  bool listen_to(const std::string& text) {
    rt::Microphone::use_wav_file(made.speech("take", text));
    // Counted before Listen, so a result from an earlier take is not mistaken for this one, while
    // anything reported during the call still counts.
    auto from = log->events.size();
    manager->Listen();
    return run_until(*loop, [&] {
      for (auto i = from; i < log->events.size(); ++i) {
        // Unrecognized speech ends the wait as well, so a true return does not mean that the words
        // were understood.
        if (log->events[i].type == "ON_RESULT" || log->events[i].type == "NOT_RECOGNIZED") return true;
      }
      return false;
    });
  }

  std::string stored(const std::string& relative) const {
    // A file that cannot be read gives the same empty text as an empty file.
    return rt::fs::read_text(storage.root() / "SR" / relative).value_or("");
  }
  rt::fs::Path take_folder() const { return storage.root() / "SR/Raw"; }

  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  app_test::temporary_storage_root storage;
  ext_test::SpeechUnit made;
  std::unique_ptr<app::SRManager> manager;
  std::unique_ptr<jobs_test::status_log> log;

 private:
  // Lays out the files an installed app ships with, outside the storage root. The copies refuse to
  // overwrite, so this runs once per storage.
  void write_application_folder() {
    auto application = storage.outside() / "application" / "SR";
    std::filesystem::create_directories(application / "AMFiles");
    std::filesystem::create_directories(application / "app1");
    for (const auto& model : app::SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) {
      std::filesystem::copy_file(ext_test::model_folder / model, application / "AMFiles" / model);
    }
    std::filesystem::copy_file(made.word_dictionary(), application / "main.dict");
    // The list starts without units, so what a test later finds in the stored one was added by the
    // exercise.
    write_text(application / "app1/SRList.xml", "<?xml version=\"1.0\"?>\n<list/>\n");
    rt::fs::set_application_folder(storage.outside() / "application");
  }

  static std::string read(const std::filesystem::path& file) { return rt::fs::read_text(file).value_or(""); }
  static void write_zip(const std::filesystem::path& file, const std::vector<jobs_test::zip_item>& items) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(rt::fs::write_bytes(file, jobs_test::make_zip(items)));
  }
};

}  // namespace speech_test
