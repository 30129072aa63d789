/*
 * Drives the hub through login replies against a temporary storage root and checks what lands in
 * the account files, in the records built from them and in the book folders. A reply goes in
 * either through stored_login(), which waits for the callback of the save, or through
 * pre_process_device_data_function(), the path of an automatic login, where a test watches the
 * hub's state instead. The hub's own first login is the usual starting point, so versions, scores
 * and file contents in a later reply are judged against what it stored. The last tests call the
 * zip and XML helpers directly with names, paths and documents they must refuse.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/login_package/login_main_class.h"
#include "app/login_package/splash_screen_main_class.h"
#include "app/main.h"
#include "app/misc_package/account_record_builder.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "runtime/fs/storage.h"
#include "runtime/loop/loop.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::statics;
using app_test::fixture_text;

class AccountFiles : public ::testing::Test {
 protected:
  // A file that can't be read yields "<missing>", so a comparison with a fixture fails with
  // readable text. Two absent files would compare equal, so before-and-after checks need a login
  // that has written them first.
  std::string stored(const std::string& relative) const {
    return rt::fs::read_text(storage.root() / relative).value_or("<missing>");
  }
  // ASSERT_TRUE leaves only this helper: after a failure the test is marked failed but its body
  // goes on.
  void make_folders(std::initializer_list<const char*> names) const {
    for (const char* name : names) ASSERT_TRUE(rt::fs::create_folders(storage.root() / name));
  }
  bool has_folder(const char* name) const { return rt::fs::is_directory(storage.root() / name); }
  // Parses anew on each call, so a test may change the document it gets without touching
  // another's.
  app::xml_document_ptr fixture_document(const std::string& name) const {
    return app::xml_processing_class::parse_function(fixture_text(name));
  }
  // The stored book of category `tab` at `position`.
  const app::book_record& book(std::size_t tab, std::size_t position) const {
    // at() throws for a shelf or position that isn't there, which fails the test instead of
    // reading past the end. Tests fetch the record again after a login rather than hold the
    // reference across it.
    return *hub.cat_data_array_var.at(tab)->list(statics::CAT_BOOKS_STATIC).at(position);
  }
  void first_login() { ASSERT_TRUE(stored_login(fixture_text("reply_first.xml"), "mei.chan", true)); }
  // The account files are written off the loop, and the hub takes the account once they are on disk: true
  // once they are, false for a reply that is no account or files that could not be written.
  bool stored_login(const app::main::login_reply& reply, const std::optional<std::string>& user_id,
                    bool auto_proceed) {
    // Empty means the callback hasn't run yet; true or false is the outcome of the write. The two
    // must stay apart, since a failed write also ends the wait.
    std::optional<bool> stored;
    // A reply refused at once returns false here, and no callback is waited for. The callback
    // writes to a local by reference, so the pump below has to see it run before this function
    // returns.
    if (!hub.post_process_device_data_function(reply, user_id, auto_proceed,
                                               [&](bool written) { stored = written; })) {
      return false;
    }
    // If the pump gives up before the callback ran, this records a failure and the empty value
    // becomes false.
    EXPECT_TRUE(loop.pump_until([&] { return stored.has_value(); }));
    return stored.value_or(false);
  }
  // Whether the hub holds a screen container other than `earlier`, on top of its layers but the splash,
  // when there is one.
  bool opened_container_since(const std::shared_ptr<app::container_main_class>& earlier) const {
    // The parent is checked as well as the pointer: a container that was made but not put on the
    // hub doesn't count. With nullptr as `earlier`, any attached container does.
    if (!hub.container_var || hub.container_var == earlier || hub.container_var->parent() != &hub)
      return false;
    if (!hub.splash_screen_var) return true;
    // A higher child index is drawn later, so the splash must have the higher one to cover the new
    // container.
    return *hub.index_of(*hub.splash_screen_var) > *hub.index_of(*hub.container_var);
  }
  // Whether the hub made its login screen and put the invalid-user message on it.
  bool login_screen_shows_invalid_user() const {
    return hub.login_var && hub.login_var->parent() == &hub &&
           hub.login_var->error_message_frame_var == "frame_invalid";
  }

  // Members are built in this order and destroyed in reverse, so the hub comes up with a loop and
  // a storage root in place and is gone before either of them.
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app_test::temporary_storage_root storage;
  app::main hub;
};

// The folders are made before the login because a book's downloaded mark follows from its folder
// being there. hungry_goat is left out on purpose; the record test below, with the same folders,
// expects "false" for it.
TEST_F(AccountFiles, FirstLoginWritesBothFilesExactly) {
  make_folders({"rain_again", "night_owls", "paper_boats"});
  first_login();
  EXPECT_EQ(stored("xml/user_data.xml"), fixture_text("user_data_first.xml"));
  EXPECT_EQ(stored("xml/user_borrowed.xml"), fixture_text("user_borrowed_first.xml"));
  EXPECT_TRUE(opened_container_since(nullptr));
}

// With auto_proceed false the login is stored but no container opens. A missing label leaves its
// flag false and its URL key absent, not present and empty, while the book count is still written
// as "0".
TEST_F(AccountFiles, ReplyWithoutFieldsOrBooksStoresEmptyFieldsAndABareRoot) {
  ASSERT_TRUE(stored_login(fixture_text("reply_bare.xml"), std::nullopt, false));
  EXPECT_EQ(stored("xml/user_data.xml"), fixture_text("user_data_bare.xml"));
  EXPECT_EQ(stored("xml/user_borrowed.xml"), fixture_text("user_borrowed_bare.xml"));
  EXPECT_TRUE(hub.cat_data_array_var.empty());
  EXPECT_FALSE(hub.user_data_obj_var.truth(statics::LOCAL_CUSTOMLABEL_STATIC));
  EXPECT_FALSE(hub.user_data_obj_var.has(statics::LOCAL_CUSTOMLABELURL_STATIC));
  EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_NUMBOOKS_STATIC), "0");
  EXPECT_FALSE(hub.container_var);
}

TEST_F(AccountFiles, RecordsCarryShelvesLendingFieldsAndHeldBooks) {
  make_folders({"rain_again", "night_owls", "paper_boats"});
  first_login();
  ASSERT_EQ(hub.cat_data_array_var.size(), 3u);
  // Position and id are separate values: the second shelf has array id "1", its place counted from
  // zero, and category id "32".
  const auto& shelf = *hub.cat_data_array_var[1];
  EXPECT_EQ(shelf.text(statics::CAT_ARRAY_ID_STATIC), "1");
  EXPECT_EQ(shelf.text(statics::CAT_ID_STATIC), "32");
  EXPECT_EQ(shelf.text(statics::CAT_NAME_STATIC), "Our Town");
  EXPECT_EQ(shelf.text(statics::CAT_LEVEL_STATIC), "upperP");
  EXPECT_EQ(hub.cat_data_array_var[0]->text(statics::CAT_LEVEL_STATIC), "lowerP");
  EXPECT_TRUE(hub.cat_data_array_var[2]->list(statics::CAT_BOOKS_STATIC).empty());

  // The same book in two categories carries the later borrow record in both.
  for (const auto* goat : {&book(0, 0), &book(1, 0)}) {
    EXPECT_EQ(goat->text(statics::BOOKS_TITLE_STATICS), "The Hungry Goat");
    EXPECT_EQ(goat->text(statics::BOOKS_RETURNED_STATICS), "0");
    EXPECT_EQ(goat->text(statics::BOOKS_FILENAME_STATICS), "hungry_goat.zip");
    EXPECT_EQ(goat->text(statics::BOOKS_DOWNLOADED_STATICS), "false");
    EXPECT_EQ(goat->text(statics::BOOKS_FILENAME_REFUSED_STATICS), "false");
  }
  // rain_again has its folder, made above, so this book counts as downloaded while the goat beside
  // it doesn't.
  EXPECT_EQ(book(0, 1).text(statics::BOOKS_DOWNLOADED_STATICS), "true");
  EXPECT_EQ(book(0, 2).text(statics::BOOKS_CAN_BORROW_STATICS), "0");
  EXPECT_EQ(book(0, 2).text(statics::BOOKS_MENU_FRAME_STATICS), "5");
  EXPECT_EQ(book(1, 2).text(statics::BOOKS_DOWNLOADED_STATICS), "false");  // no file name
  // The missing file name also sets the refused mark, which tells this book apart from the goat:
  // that one is merely not downloaded yet.
  EXPECT_EQ(book(1, 2).text(statics::BOOKS_FILENAME_REFUSED_STATICS), "true");

  // A book without a borrow record has empty text in the lending fields, not "0" or "false", so
  // code reading them must expect three cases.
  const auto& never_borrowed = book(1, 1);
  EXPECT_EQ(never_borrowed.text(statics::BOOKS_ARRAY_ID_STATICS), "1");
  EXPECT_EQ(never_borrowed.text(statics::BOOKS_LEVEL_STATICS), "4");
  for (const auto& key : {statics::BOOKS_RETURNED_STATICS, statics::BOOKS_FILENAME_STATICS,
                          statics::BOOKS_DOWNLOADED_STATICS, statics::BOOKS_FILENAME_REFUSED_STATICS}) {
    EXPECT_EQ(never_borrowed.text(key), "") << key;
  }

  const auto& account = hub.user_data_obj_var;
  EXPECT_EQ(account.text(statics::LOCAL_USERID_STATIC), "mei.chan");
  EXPECT_EQ(account.text(statics::LOCAL_STUDID_STATIC), "5012");
  EXPECT_EQ(account.text(statics::LOCAL_LEVEL_STATIC), "upperP");
  EXPECT_EQ(account.text(statics::LOCAL_POPSCORE_STATIC), "120");
  EXPECT_EQ(account.text(statics::LOCAL_MAXBOOKS_STATIC), "6");
  EXPECT_EQ(account.text(statics::LOCAL_BOOK_ADD_STATIC), "https://packs.school.example/books/");
  EXPECT_EQ(account.text(statics::LOCAL_SEC_BOOK_ADD_STATICS), statics::app_sec_book_path);
  EXPECT_TRUE(account.truth(statics::LOCAL_CUSTOMLABEL_STATIC));
  EXPECT_EQ(account.text(statics::LOCAL_CUSTOMLABELURL_STATIC), "https://media.school.example/logo77.png");
  EXPECT_EQ(hub.menu_data_obj_var.text(statics::MENU_FILENAME_STATIC), "menu_v7.xml");
  EXPECT_EQ(hub.menu_data_obj_var.text(statics::MENU_VERSION_STATIC), "7");

  // Held: the goat on both shelves, the rain book and the paper boats.
  for (int rebuild = 0; rebuild < 3; ++rebuild) {
    // The count goes by shelf entries, not by distinct books: two for the goat, one for the rain
    // book and one for the paper boats make 4.
    EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_NUMBOOKS_STATIC), "4");
    EXPECT_EQ(hub.current_num_of_books_var, 4);
    // Rebuilding must start the count afresh. The checks above run after no, one and two rebuilds;
    // a count that carried over would show 8 on the second pass.
    hub.pack_data_function();
  }
}

// The word depends on a leading number: " 6th" skips the blank and reads 6, which is above 3,
// while "3" itself is still lower. Text with no number, such as "" or "x", falls to "lowerP".
TEST(AccountLevel, LevelNumberAboveThreeIsUpperPrimary) {
  const std::pair<const char*, const char*> cases[] = {{"4", "upperP"}, {"3", "lowerP"},    {"", "lowerP"},
                                                       {"x", "lowerP"}, {" 6th", "upperP"}, {"0", "lowerP"}};
  for (const auto& [level, word] : cases)
    EXPECT_EQ(app::account_record_builder::level_word(level), word) << level;
}

TEST_F(AccountFiles, AutomaticLoginPurgesBooksWithANewerVersionAndKeepsTheUserId) {
  make_folders({"hungry_goat", "rain_again", "night_owls", "paper_boats"});
  first_login();
  // With a splash present, opened_container_since() also compares layers, so this covers the new
  // container being put beneath it.
  hub.control_splash_screen_function(statics::CREATE_STATIC);  // the start's splash, over the first container
  const auto first_container = hub.container_var;
  hub.pre_process_device_data_function(fixture_text("reply_update.xml"));
  // This path hands back no callback, and the files are written off the loop, so the new container
  // is the sign that the login is through.
  ASSERT_TRUE(loop.pump_until([&] { return opened_container_since(first_container); }));

  EXPECT_FALSE(has_folder("hungry_goat"));  // 2 -> 3
  EXPECT_TRUE(has_folder("rain_again"));    // 1 -> 1
  EXPECT_TRUE(has_folder("night_owls"));    // 5 -> "x6", no number
  EXPECT_TRUE(has_folder("paper_boats"));   // "" -> 7, no stored number
  // The purge has to come before the records are built, or the goat would still be marked as
  // downloaded from the folder just removed.
  EXPECT_EQ(book(0, 0).text(statics::BOOKS_DOWNLOADED_STATICS), "false");
  EXPECT_EQ(book(0, 1).text(statics::BOOKS_DOWNLOADED_STATICS), "true");
  // The automatic login is given no user id, so this one can only have been carried over from the
  // account stored before.
  EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_USERID_STATIC), "mei.chan");
  EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC), "150");
  auto stored_account = app::xml_processing_class::load_into_project_function("xml/user_data.xml");
  ASSERT_TRUE(stored_account);
  EXPECT_STREQ(stored_account->document_element().child("userData").attribute("userid").value(), "mei.chan");
  EXPECT_TRUE(opened_container_since(first_container));
  EXPECT_FALSE(hub.login_var);
}

// The same reply removes hungry_goat in the test above. Here the stored versions can't be relied
// on, so the folder must stay.
TEST_F(AccountFiles, UnreadableStoredAccountCountsAsMissingAndPurgesNothing) {
  make_folders({"hungry_goat"});
  first_login();
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "xml/user_data.xml", "<bookClub><userData userid="));
  // The document kept in memory would otherwise stand in for the broken file, and the unreadable
  // case wouldn't be reached.
  hub.user_data_xml_var.reset();  // as at a start that found the file unreadable

  ASSERT_TRUE(stored_login(fixture_text("reply_update.xml"), "mei.chan", true));
  EXPECT_TRUE(has_folder("hungry_goat"));
  EXPECT_EQ(book(0, 0).text(statics::BOOKS_DOWNLOADED_STATICS), "true");
  // The login has replaced the truncated text with a document that parses again.
  EXPECT_TRUE(app::xml_processing_class::load_into_project_function("xml/user_data.xml"));
}

TEST_F(AccountFiles, SwitchedUserIsStoredAfreshWithoutPurge) {
  make_folders({"hungry_goat"});
  first_login();
  // Together with the two clear() calls this takes away the former user's files and records, so
  // the next login has no older versions to compare with and leaves the book folders alone.
  app::xml_processing_class::delete_xml_function();
  EXPECT_FALSE(has_folder("xml"));
  hub.user_data_obj_var.clear();
  hub.menu_data_obj_var.clear();
  const auto container = hub.container_var;

  ASSERT_TRUE(stored_login(fixture_document("reply_update.xml"), "new.kid", false));
  EXPECT_TRUE(has_folder("hungry_goat"));
  EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_USERID_STATIC), "new.kid");
  EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC), "150");
  EXPECT_NE(stored("xml/user_data.xml").find(R"(userid="new.kid")"), std::string::npos);
  // With auto_proceed false, storing the account must not replace the container already shown.
  EXPECT_EQ(hub.container_var, container);
}

TEST_F(AccountFiles, RoutesTheAutomaticLoginsStatusWords) {
  first_login();
  const std::string account_before = stored("xml/user_data.xml");
  const std::string books_before = stored("xml/user_borrowed.xml");
  hub.control_splash_screen_function(statics::CREATE_STATIC);
  enum class route { login_screen, container };
  struct route_case {
    const char* reply;
    route to;
  };
  const std::vector<route_case> cases{{"INVALIDUSER", route::login_screen},
                                      {"IOERROR", route::container},
                                      // Not an account: the stored one stays and the app goes on with it.
                                      {"<html><body>Bad Gateway</body></html>", route::container},
                                      {"INVALIDDATA", route::login_screen}};
  for (const auto& c : cases) {
    // Clears the login screen a previous case may have put up; without this, "IOERROR" would find
    // the one from "INVALIDUSER" and fail.
    hub.control_login_function(statics::REMOVE_STATIC);
    // Taken anew for each case, because a container opened by an earlier one would otherwise count
    // as new.
    const auto container = hub.container_var;
    // The checks follow without pumping the loop, so these replies have to be routed within the
    // call itself.
    hub.pre_process_device_data_function(c.reply);
    EXPECT_EQ(login_screen_shows_invalid_user(), c.to == route::login_screen) << c.reply;
    EXPECT_EQ(opened_container_since(container), c.to == route::container) << c.reply;
    EXPECT_EQ(stored("xml/user_data.xml"), account_before) << c.reply;
    EXPECT_EQ(stored("xml/user_borrowed.xml"), books_before) << c.reply;
  }
  // A status word is no account, so the call is refused straight away instead of reporting through
  // the callback.
  EXPECT_FALSE(hub.post_process_device_data_function(std::string("INVALIDDATA"), "mei.chan", true));
}

TEST_F(AccountFiles, OfflineStartRebuildsFromTheStoredFiles) {
  make_folders({"rain_again"});
  first_login();
  // A second hub over the same storage starts with no records, so what it shows below must come
  // from the files.
  app::main restarted;
  restarted.pre_process_device_data_function("IOERROR");
  ASSERT_EQ(restarted.cat_data_array_var.size(), 3u);
  EXPECT_EQ(restarted.user_data_obj_var.text(statics::LOCAL_USERID_STATIC), "mei.chan");
  // Still 4 although only rain_again has a folder here: the count is of books held, not of books
  // downloaded.
  EXPECT_EQ(restarted.user_data_obj_var.text(statics::LOCAL_NUMBOOKS_STATIC), "4");
  EXPECT_EQ(stored("xml/user_data.xml"), fixture_text("user_data_first.xml"));
}

TEST_F(AccountFiles, InterruptedWriteLeavesTheOldFilesReadable) {
  first_login();
  const std::string account_before = stored("xml/user_data.xml");
  // The statement runs in a child process, so the hub in this process stays as it was, while the
  // files are shared and show what the child did. Exit code 7 comes only from the interruption
  // hook, which proves that a write was under way when the child ended.
  EXPECT_EXIT(
      {
        // The fork keeps no worker thread: the child's saves go through a writer of its own.
        rt::Loop child{std::make_unique<rt::ManualClock>()};
        rt::fs::set_atomic_write_interruption([](const rt::fs::Path&) { std::_Exit(7); });
        hub.pre_process_device_data_function(fixture_text("reply_update.xml"));
        child.pump_until([] { return false; });
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(stored("xml/user_data.xml"), account_before);
  // A fresh hub reads the stored files without any reply, so the score of 120, not the interrupted
  // 150, shows that the old account is whole.
  app::main restarted;
  restarted.pack_data_function();
  EXPECT_EQ(restarted.user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC), "120");
  EXPECT_EQ(restarted.cat_data_array_var.size(), 3u);
}

// The borrowed books are written first; when the account file then cannot be written, they go back.
TEST_F(AccountFiles, ALoginWhoseAccountFileCannotBeWrittenLeavesBothFilesAndTheRecordsAsTheyWere) {
  first_login();
  const std::string books_before = stored("xml/user_borrowed.xml");
  ASSERT_TRUE(rt::fs::remove_all(storage.root() / "xml/user_data.xml"));
  // A folder standing at the file's path makes the write of the account fail, while the borrowed
  // books beside it can still be written.
  make_folders({"xml/user_data.xml"});

  EXPECT_FALSE(stored_login(fixture_text("reply_update.xml"), "mei.chan", true));
  EXPECT_EQ(stored("xml/user_borrowed.xml"), books_before);
  EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC), "120");
  // The document in memory has to go back along with the file; otherwise a later save from it
  // would bring the refused login's books to disk.
  ASSERT_TRUE(hub.user_borrowed_xml_var);
  EXPECT_EQ(app::xml_processing_class::xml_text_function(*hub.user_borrowed_xml_var), books_before);
}

TEST_F(AccountFiles, BookStateChangeKeepsThePopScoreUntilTheNextLogin) {
  first_login();
  make_folders({"hungry_goat"});  // its pack became ready
  // Changes the score in memory only; the stored account still says 120. A state change that
  // reloaded the account from disk would therefore show 120 below.
  hub.user_data_obj_var.set(statics::LOCAL_POPSCORE_STATIC, std::string("175"));
  // Shelf "0" and book "101" pick the entry. Empty text means "leave as it is": the file name
  // passed is empty, yet "hungry_goat.zip" is still there afterwards.
  const app::book_record ready{{statics::CAT_ARRAY_ID_STATIC, std::string("0")},
                               {statics::BOOKS_ID_STATICS, std::string("101")},
                               {statics::BOOKS_FILENAME_STATICS, std::string()},
                               {statics::BOOKS_RETURNED_STATICS, std::string()},
                               {statics::BOOKS_DOWNLOADED_STATICS, std::string("true")}};
  app::xml_processing_class::update_history_xml_function(ready, true);

  EXPECT_EQ(hub.user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC), "175");
  EXPECT_EQ(book(0, 0).text(statics::BOOKS_DOWNLOADED_STATICS), "true");
  EXPECT_EQ(book(0, 0).text(statics::BOOKS_FILENAME_STATICS), "hungry_goat.zip");
  EXPECT_EQ(book(1, 0).text(statics::BOOKS_DOWNLOADED_STATICS), "false");  // only the named shelf's entry
  auto stored_books = app::xml_processing_class::load_into_project_function("xml/user_borrowed.xml");
  ASSERT_TRUE(stored_books);
  EXPECT_STREQ(stored_books->document_element().child("tab").child("book").attribute("downloaded").value(),
               "true");

  hub.pre_process_device_data_function(fixture_text("reply_update.xml"));
  EXPECT_TRUE(
      loop.pump_until([&] { return hub.user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC) == "150"; }));
}

TEST_F(AccountFiles, HostilePackNamesNameNoFolder) {
  // Puts real files and folders where the refused names point, so that a name wrongly accepted
  // would destroy something the checks below look for.
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "xml/user_data.xml", "<bookClub/>"));
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "custom_logo.PNG", "png"));
  make_folders({"SR", "AUDIO", "sub/dir", "plain"});
  ASSERT_TRUE(rt::fs::create_folders(storage.outside() / "a"));
  // Each name is judged by what is left once ".zip" is cut: ".zip" leaves nothing, "..zip" leaves
  // "." and "...zip" leaves "..", the root itself and its parent. "XML.zip" is refused like
  // "xml.zip", so letter case makes no way round, and "plain" has no ".zip" to cut.
  const char* refused[] = {".zip",         "../a.zip",  "xml.zip", "XML.zip", "custom_logo.PNG.zip",
                           "SR.zip",       "AUDIO.zip", "..zip",   "...zip",  "sub/dir.zip",
                           "sub\\dir.zip", "plain",     ""};
  for (const char* name : refused) {
    EXPECT_FALSE(app::zip_processing_v2_class::book_folder_path(name)) << name;
    EXPECT_FALSE(app::zip_processing_v2_class::check_avaliability_function(name, statics::get_root_funtion()))
        << name;
    app::zip_processing_v2_class::delete_book_folder_function(name);
  }
  for (const char* kept : {"xml/user_data.xml", "custom_logo.PNG", "SR", "AUDIO", "sub/dir", "plain"}) {
    EXPECT_TRUE(rt::fs::exists(storage.root() / kept)) << kept;
  }
  EXPECT_TRUE(rt::fs::exists(storage.outside() / "a"));
  EXPECT_EQ(app::zip_processing_v2_class::book_folder_path("good.zip"), storage.root() / "good");
  // Only the first ".zip" goes.
  EXPECT_EQ(app::zip_processing_v2_class::book_folder_path("twice.zip.zip"), storage.root() / "twice.zip");
}

TEST_F(AccountFiles, HostilePackNamesInALoginReplyAreNeverDownloadedNorPurged) {
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "custom_logo.PNG", "png"));
  make_folders({"SR", "good"});
  ASSERT_TRUE(rt::fs::create_folders(storage.outside() / "outside"));
  ASSERT_TRUE(stored_login(fixture_text("reply_hostile.xml"), "kid", false));
  // The first five books carry the refused names; the sixth, at position 5, has a good one and
  // shows that the others fail for their names alone.
  for (std::size_t position = 0; position < 5; ++position) {
    EXPECT_EQ(book(0, position).text(statics::BOOKS_DOWNLOADED_STATICS), "false") << position;
    EXPECT_EQ(book(0, position).text(statics::BOOKS_FILENAME_REFUSED_STATICS), "true") << position;
  }
  EXPECT_EQ(book(0, 5).text(statics::BOOKS_DOWNLOADED_STATICS), "true");
  EXPECT_EQ(book(0, 5).text(statics::BOOKS_FILENAME_REFUSED_STATICS), "false");

  auto newer = fixture_document("reply_hostile.xml");
  for (auto tab : newer->document_element().child("books").children("bookCatTab")) {
    // A raised version is what makes a login purge a book's folder, so the second login tries to
    // purge all the books in the reply.
    for (auto entry : tab.child("subBooks").children("book")) entry.attribute("version").set_value("2");
  }
  ASSERT_TRUE(stored_login(newer, "kid", false));
  // The good folder has to go: it proves that the purge ran, and only then does the survival of
  // the rest mean anything.
  EXPECT_FALSE(has_folder("good"));
  for (const char* kept : {"xml/user_data.xml", "xml/user_borrowed.xml", "custom_logo.PNG", "SR"}) {
    EXPECT_TRUE(rt::fs::exists(storage.root() / kept)) << kept;
  }
  EXPECT_TRUE(rt::fs::exists(storage.outside() / "outside"));
}

TEST_F(AccountFiles, ReadsABookFolderByItsZipNameAndNothingOutsideTheRoot) {
  ASSERT_TRUE(rt::fs::write_text(storage.root() / "rain_again/reader_data.xml", "<reader><page/></reader>"));
  ASSERT_TRUE(rt::fs::write_text(storage.outside() / "secret.xml", "<secret/>"));
  // The folder part loses its ".zip", so this reads rain_again/reader_data.xml, the file written
  // above.
  EXPECT_TRUE(app::xml_processing_class::load_into_project_function("rain_again.zip/reader_data.xml"));
  // The file exists, so the refusal is about the path and not about a missing file. The absolute
  // path next is refused in the same way.
  EXPECT_FALSE(app::xml_processing_class::load_into_project_function("../secret.xml"));
  EXPECT_FALSE(
      app::xml_processing_class::load_into_project_function((storage.outside() / "secret.xml").string()));
  auto document = app::xml_processing_class::parse_function("<a/>");
  EXPECT_FALSE(app::xml_processing_class::write_into_file_function(*document, "../escape.xml"));
  EXPECT_FALSE(rt::fs::exists(storage.outside() / "escape.xml"));
}

TEST(AccountXml, OutsideDocumentsAreBounded) {
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<a>";
  for (int i = 0; i < 100; ++i) deep += "</a>";
  // A hundred nested elements are well-formed XML, so it is the depth limit that refuses them.
  EXPECT_FALSE(app::xml_processing_class::parse_function(deep));
  // 9 << 20 is 9,437,184 characters of text in one element: well-formed again, and refused for its
  // size.
  EXPECT_FALSE(app::xml_processing_class::parse_function("<a>" + std::string(9 << 20, 'x') + "</a>"));
  EXPECT_FALSE(app::xml_processing_class::parse_function("INVALIDDATA"));
  // A repeated attribute is no well-formed XML, and would make two different elements compare equal.
  EXPECT_FALSE(app::xml_processing_class::parse_function(R"(<bookClub><b r="a" r="a"/></bookClub>)"));
  auto with_entity =
      app::xml_processing_class::parse_function(R"(<!DOCTYPE a [<!ENTITY e "boom">]><a>&e;</a>)");
  ASSERT_TRUE(with_entity);
  // The entity stays as written, not replaced by "boom", so a document can't grow through its own
  // declarations.
  EXPECT_STREQ(with_entity->document_element().text().get(), "&e;");
}

}  // namespace
