// How a sign-in stores the two account files: each replaced once, whole, with the user id in it, so that a
// stop at any moment leaves a file that is missing, the old one or the new one; a sign-in whose files
// cannot be written stops on the storage note, leaving nothing that a later start would sign in from, and
// the automatic sign-in of a stored account, which needs no write, goes on to the bookshelf.

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <map>

#include "app/misc_package/statics.h"
#include "runtime/fs/storage.h"
#include "tests/app/login/full_storage.h"
#include "tests/app/login/login_fixture.h"

namespace {

using app::statics;

// What the kernel saw happen to the files of one folder, by file name, in order: "replaced" (a finished file
// renamed over it), "created" or "written in place" (a write that a stop could cut short).
class folder_changes {
 public:
  explicit folder_changes(const std::filesystem::path& folder)
      : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(inotify_add_watch(watch_, folder.c_str(), IN_MOVED_TO | IN_CREATE | IN_MODIFY), 0) << folder;
  }
  ~folder_changes() { close(watch_); }
  folder_changes(const folder_changes&) = delete;
  folder_changes& operator=(const folder_changes&) = delete;

  std::map<std::string, std::vector<std::string>> seen() {
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (ssize_t got; (got = read(watch_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) changes_[event->name].push_back(what(event->mask));
        at += sizeof(inotify_event) + event->len;
      }
    }
    return changes_;
  }

 private:
  static std::string what(std::uint32_t mask) {
    if (mask & IN_MOVED_TO) return "replaced";
    return mask & IN_CREATE ? "created" : "written in place";
  }

  int watch_;
  std::map<std::string, std::vector<std::string>> changes_;
};

class account_storing : public app_test::login_fixture {
 protected:
  std::filesystem::path xml_folder() const { return storage.root() / "xml"; }
  bool has_file(const std::string& relative) const {
    return rt::fs::file_size(storage.root() / relative).has_value();
  }
  bool on_the_storage_note() const {
    return hub->error_var->shown() && hub->error_var->error_type_var == statics::ERROR_TYPE_FULL;
  }

  // A new start of the app, once the splash is gone.
  void restart() {
    server->requests().clear();
    stage.reset();
    start();
    loop->advance(4.1);
  }
};

TEST_F(account_storing, EverySignInReplacesEachAccountFileOnceWholeWithTheUserIdInIt) {
  struct road {
    std::string what;
    std::function<void()> sign_in;
  };
  const std::vector<road> roads{
      {"the first sign-in, on the login screen",
       [this] {
         restart();
         sign_in();
       }},
      {"the automatic sign-in of a later start", [this] { restart(); }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.what);
    // Watched from before the sign-in: an empty folder holds no account.
    ASSERT_TRUE(rt::fs::create_folders(xml_folder()));
    folder_changes changes(xml_folder());
    r.sign_in();
    ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
    const auto seen = changes.seen();
    for (const char* file : {"user_data.xml", "user_borrowed.xml"}) {
      EXPECT_EQ(seen.contains(file) ? seen.at(file) : std::vector<std::string>{},
                std::vector<std::string>{"replaced"})
          << file;
      EXPECT_TRUE(app::xml_processing_class::load_into_project_function(std::string("xml/") + file)) << file;
    }
    EXPECT_NE(stored("xml/user_data.xml").find(R"(userid="pupil1")"), std::string::npos);
  }
}

TEST_F(account_storing, AFirstSignInWhoseFilesCannotBeWrittenStopsOnTheStorageNoteAndLeavesNoAccount) {
  struct refusal {
    std::string what;
    std::function<void()> arrange;
    bool full;
  };
  const std::vector<refusal> refusals{
      {"the storage is full", [] {}, true},
      {"a folder stands where the account file goes, so only the borrowed books could be written",
       [this] { ASSERT_TRUE(rt::fs::create_folders(xml_folder() / "user_data.xml")); }, false},
      {"a file stands where the folder goes", [this] { write_stored("xml", "not a folder"); }, false},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(rt::fs::remove_all(xml_folder()));
    r.arrange();
    restart();
    {
      std::optional<app_test::full_storage> full;
      if (r.full) full.emplace();
      sign_in();
    }
    EXPECT_TRUE(on_the_storage_note());
    EXPECT_FALSE(hub->container_var);
    EXPECT_FALSE(has_file("xml/user_data.xml"));
    EXPECT_FALSE(has_file("xml/user_borrowed.xml"));
    // Its OK leaves the child on the login screen, which takes the next try.
    auto ok = hub->error_var->error_messages_var->get_child_by_name("btn_ok");
    ASSERT_TRUE(ok->visible());
    tap(*ok);
    EXPECT_FALSE(hub->error_var->shown());
    ASSERT_TRUE(hub->login_var);
    EXPECT_TRUE(named("btn_login_var")->visible());

    restart();
    EXPECT_TRUE(hub->login_var);
    EXPECT_FALSE(hub->error_var->shown());
    EXPECT_TRUE(server->requests().to("bookPlayAgain.php").empty());
  }
}

TEST_F(account_storing, AnAutomaticSignInWhoseFilesCannotBeWrittenGoesOnToTheBookshelfAndKeepsTheStoredFiles) {
  store_account();
  const std::string account_before = stored("xml/user_data.xml");
  const std::string books_before = stored("xml/user_borrowed.xml");
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    app_test::full_storage full;
    restart();
    ASSERT_TRUE(loop->pump_until([this] { return hub->error_var->shown() || hub->container_var; }));
    EXPECT_FALSE(hub->error_var->shown());
    ASSERT_TRUE(hub->container_var);
    EXPECT_EQ(hub->user_data_obj_var.text(statics::LOCAL_USERID_STATIC), "pupil1");
    EXPECT_EQ(stored("xml/user_data.xml"), account_before);
    EXPECT_EQ(stored("xml/user_borrowed.xml"), books_before);
  }
  EXPECT_EQ(server->requests().to("bookPlayAgain.php").size(), 1u);
}

}  // namespace
