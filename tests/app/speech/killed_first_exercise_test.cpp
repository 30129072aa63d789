// A kill at each file operation of a first speech exercise, and the next start's Say the Words on what it
// left, which must hear the child. The storage is laid out as each kill leaves it, so every operation is
// reached exactly, with no hook in the app: during the copy of the shipped files, the files before whole,
// the one under way created empty, cut short, or whole under its temporary name, the ones after missing;
// after the copy, the unit stored but not yet committed, with its zip fetched, half unpacked or unpacked.

#include <filesystem>
#include <functional>

#include "app/sr_manager_package/SRGlobal.h"
#include "tests/app/speech/speech_exercise_fixture.h"

namespace {

using app::SRGlobal;

class killed_first_exercise : public speech_test::speech_exercise_fixture {
 protected:
  // The shipped files in the order the copy takes them.
  static std::vector<std::string> shipped_files() {
    std::vector<std::string> names{SRGlobal::MAIN_DICT_FILE_NAME, "app1/" + SRGlobal::LIST_FILE_NAME};
    for (const auto& model : SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) names.push_back("AMFiles/" + model);
    return names;
  }
  std::filesystem::path shipped(const std::string& name) const {
    return storage.outside() / "application/SR" / name;
  }
  std::filesystem::path stored_path(const std::string& name) const { return storage.root() / "SR" / name; }
  std::filesystem::path finished() const { return storage.outside() / "finished"; }
  std::filesystem::path unit_folder() const { return stored_path("app1/1_1"); }

  // The first `size` bytes of `from`, at `to`.
  static void copy_cut(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t size) {
    auto bytes = rt::fs::read_bytes(from).value_or(rt::fs::Bytes{});
    bytes.resize(std::min(bytes.size(), size));
    ASSERT_TRUE(rt::fs::write_bytes(to, bytes));
  }

  // Say the Words from start to a heard word, on the storage as it is.
  void exercise() {
    start(SRGlobal::MODE_WORD);
    ASSERT_TRUE(run_until_heard("INITIALIZED")) << (log->events.empty() ? "" : log->last().data);
    manager->SwitchWord("hen");
    ASSERT_TRUE(listen_to("hen"));
    ASSERT_TRUE(last_of("ON_RESULT"));
    EXPECT_EQ(last_of("ON_RESULT")->data, "hen");
    ASSERT_TRUE(manager->ShutDown());
    ASSERT_TRUE(run_until_heard("ON_DESTROY"));
  }

  // The speech folder of a whole first exercise, with the unit's list entry back at the version it has
  // before its commit.
  void lay_out_uncommitted() {
    std::filesystem::copy(finished(), storage.root() / "SR", std::filesystem::copy_options::recursive);
    auto list = rt::fs::read_text(stored_path("app1/SRList.xml")).value_or("");
    const std::string committed = "version=\"" + std::to_string(speech_test::book_version) + "\"";
    ASSERT_NE(list.find(committed), std::string::npos) << list;
    list.replace(list.find(committed), committed.size(), "version=\"-1\"");
    ASSERT_TRUE(rt::fs::write_text(stored_path("app1/SRList.xml"), list));
  }
  void put_unit_zip() const {
    std::filesystem::copy_file(folder_ / "files/speech/w1_1.zip", unit_folder() / "w1_1.zip");
  }
};

TEST_F(killed_first_exercise, AKillAtAnyFileOperationLeavesSayTheWordsWorkingAtTheNextStart) {
  exercise();
  std::filesystem::copy(storage.root() / "SR", finished(), std::filesystem::copy_options::recursive);

  struct kill {
    std::string what;
    std::function<void()> lay_out;
  };
  std::vector<kill> kills;
  const auto names = shipped_files();
  for (std::size_t at = 0; at < names.size(); ++at) {
    const std::string& name = names[at];
    const std::size_t size = rt::fs::file_size(shipped(name)).value_or(0);
    auto copied_before = [this, names, at, name] {
      for (std::size_t before = 0; before < at; ++before) {
        std::filesystem::create_directories(stored_path(names[before]).parent_path());
        std::filesystem::copy_file(shipped(names[before]), stored_path(names[before]));
      }
      std::filesystem::create_directories(stored_path(name).parent_path());
    };
    kills.push_back({"copying " + name + ": created", [=, this] {
                       copied_before();
                       copy_cut(shipped(name), stored_path(name), 0);
                     }});
    kills.push_back({"copying " + name + ": half written", [=, this] {
                       copied_before();
                       copy_cut(shipped(name), stored_path(name), size / 2);
                     }});
    kills.push_back({"copying " + name + ": whole, not yet renamed", [=, this] {
                       copied_before();
                       auto temporary = rt::fs::create_temporary_file(stored_path(name));
                       ASSERT_TRUE(temporary);
                       copy_cut(shipped(name), *temporary, size);
                     }});
  }
  kills.push_back({"the unit stored, its zip not fetched", [this] {
                     lay_out_uncommitted();
                     rt::fs::remove_all(unit_folder());
                   }});
  kills.push_back({"the unit's zip fetched, not unpacked", [this] {
                     lay_out_uncommitted();
                     rt::fs::remove_all(unit_folder());
                     ASSERT_TRUE(rt::fs::create_folders(unit_folder()));
                     put_unit_zip();
                   }});
  kills.push_back({"the unit's zip half unpacked", [this] {
                     lay_out_uncommitted();
                     put_unit_zip();
                     const auto grammar = unit_folder() / "w1_1_hen.gram";
                     copy_cut(finished() / "app1/1_1/w1_1_hen.gram", grammar, 5);
                     rt::fs::remove_all(unit_folder() / "w1_1_cat.gram");
                   }});
  kills.push_back({"the unit unpacked, not yet committed", [this] { lay_out_uncommitted(); }});

  for (const auto& [what, lay_out] : kills) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(rt::fs::remove_all(storage.root() / "SR"));
    lay_out();
    // The next start: what a kill left half written goes first, as at every start of the app.
    rt::fs::remove_leftover_temporaries(storage.root());
    exercise();
    // The unit list is the app's own by now.
    for (const auto& name : names) {
      if (name == names[1]) continue;
      EXPECT_EQ(rt::fs::file_size(stored_path(name)), rt::fs::file_size(shipped(name))) << name;
    }
  }
}

}  // namespace
