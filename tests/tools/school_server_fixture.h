/*
 * Gives each test its own data folder and running server, and turns replies into plain strings
 * that tests can compare. SetUp writes the documents and then loads and starts the server; a test
 * that edits the files afterwards calls restart() to have them loaded again. The static builders
 * return fresh documents and field sets, which tests alter before sending or writing them. The
 * sending helpers ask the server for its port on each call, so they keep working after a restart.
 */
#pragma once
// A small school written into a temporary data folder at run time, served on an ephemeral loopback port,
// with helpers that send each script the way the app sends it.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/school_server/school_server.h"

class SchoolServerFixture : public ::testing::Test {
 public:
  using Fields = std::multimap<std::string, std::string>;

  // The files must be written before from_folder reads them. Port 0 lets the system pick a free
  // one, so tests can run side by side.
  void SetUp() override {
    folder_ = make_temporary_folder();
    write_school(folder_);
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
  }

  // The server goes first, so that it is not running while its folder is deleted.
  void TearDown() override {
    server.reset();
    std::filesystem::remove_all(folder_);
  }

  // Serves the data folder again as it now stands.
  void restart() {
    // The old server is gone before the new one loads the folder. The new port may differ, so a
    // client made earlier should not be kept across this call.
    server.reset();
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
  }

  // The school asks for no update, whose note would cover every screen, and serves the speech unit of book
  // `book_id` (level 1 unit 1), whose scores a book download fetches with the pack. Takes a restart.
  void write_current_version_and_speech_unit(const std::string& book_id = "101") {
    // Starts from school_json(), not from the file on disk, so earlier edits to school.json are
    // overwritten.
    auto school = school_json();
    school["app"]["latest_version"] = "1.0.0";
    school["app"]["force_update"] = false;
    write_text(folder_ / "school.json", school.dump(2));
    nlohmann::json part = {
        {"prefix", "w1_1_"}, {"zip", "speech/w1_1.zip"}, {"items", {{{"id", 10101}, {"text", "hen"}}}}};
    // One part stands for both words and sentences, so the two share a prefix, an archive path and
    // an item. The archive itself is not written here.
    nlohmann::json unit = {
        {"book_id", book_id}, {"unit_key", "1_1"}, {"version", 1}, {"words", part}, {"sentences", part}};
    write_text(folder_ / "files/speech/units.json", nlohmann::json{{"units", {unit}}}.dump(2));
  }

  static std::filesystem::path make_temporary_folder() {
    // mkdtemp replaces the six X's in place and creates the folder, so it needs a writable string,
    // whose changed text is then returned.
    std::string pattern = (std::filesystem::temp_directory_path() / "school_server_XXXXXX").string();
    return mkdtemp(pattern.data());
  }

  static void write_text(const std::filesystem::path& path, const std::string& text) {
    // Creates the parent folders first, so callers can name nested paths directly. An existing
    // file is replaced, and the temporary stream closes at the end of its statement, so the text
    // is written out before the function returns.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Two shelves, three books, two worksheets of level 1 unit 1, a pupil of level 2 and a teacher.
  static nlohmann::json school_json() {
    // The ids refer to one another: each worksheet's category_id must name a worksheet category,
    // and the accounts borrow by book id. Logo paths are relative to files/, quiz paths to the
    // data folder. Tests change entries by index, so new ones belong at the end of their lists.
    return {
        {"school",
         {{"id", "7"},
          {"name", "Test School"},
          {"code", "TEST7"},
          {"logo", "logo/logo.png"},
          {"classes", {{{"id", "71"}, {"name", "P2"}}, {{"id", "72"}, {"name", "P3"}}}}}},
        {"app",
         {{"latest_version", "1.2.3"},
          {"force_update", true},
          {"update_page", "update/index.html"},
          {"how_many", 5},
          {"max_books", 3},
          {"menu_version", "4"},
          {"menu_file", "menu.xml"}}},
        {"categories",
         {{{"id", "1"},
           {"shelf", "lowerP"},
           {"title", "Lower"},
           {"books",
            {{{"id", "101"},
              {"version", "2"},
              {"level", 1},
              {"unit", 1},
              {"menu_frame", 6},
              {"title", "The Red Hen"},
              {"file", "v2_book_1_1.zip"}},
             {{"id", "102"},
              {"version", "1"},
              {"level", 3},
              {"unit", 2},
              {"menu_frame", 27},
              {"title", "Up & Away"},
              {"file", "v2_book_3_2.zip"}}}}},
          {{"id", "2"},
           {"shelf", "upperP"},
           {"title", "Upper"},
           {"books",
            {{{"id", "201"},
              {"version", "1"},
              {"level", 4},
              {"unit", 1},
              {"menu_frame", 1},
              {"title", "The Lighthouse"},
              {"file", "v2_book_4_1.zip"}}}}}}},
        {"worksheet_categories", {{{"id", "3"}, {"name", "Vocabulary"}}, {{"id", "4"}, {"name", "Grammar"}}}},
        {"worksheets",
         {{{"id", "5001"},
           {"level", 1},
           {"unit", 1},
           {"name", "Farm Words"},
           {"type", "typing1"},
           {"category_id", "3"},
           {"quiz", "quizzes/5001.xml"}},
          {{"id", "5002"},
           {"level", 1},
           {"unit", 1},
           {"name", "Fill the Gap"},
           {"type", "mcq2"},
           {"school_id", "7"},
           {"category_id", "4"},
           {"speech_sentence", true},
           {"quiz", "quizzes/5002.xml"}}}}};
  }

  // The pupil comes first and the teacher second, an order the loader tests rely on. The borrowed
  // book_id must exist in school_json(), or the folder is refused. Passwords stand in plain text
  // here; a password_hash member can take their place.
  static nlohmann::json accounts_json() {
    return {{"accounts",
             {{{"user_id", "pupil1"},
               {"password", "reading"},
               {"student_id", "1001"},
               {"name", "Mia Chan"},
               {"user_type", "student"},
               {"student_teacher", "S"},
               {"level", 2},
               {"country", "0"},
               {"email", "mia@test.example"},
               {"pop_score", 12},
               {"borrowed", {{{"book_id", "101"}, {"read_all", "0"}, {"returned", "0"}}}}},
              {{"user_id", "teacher1"},
               {"password", "teaching"},
               {"student_id", "2001"},
               {"name", "Mr Lee"},
               {"user_type", "teacher"},
               {"student_teacher", "T"},
               {"level", 6}}}}};
  }

  // The quizzes have to be well-formed XML for the folder to load, whereas the logo can be any
  // bytes. No book archives are written, so a test that downloads one writes it first.
  static void write_school(const std::filesystem::path& folder) {
    write_text(folder / "school.json", school_json().dump(2));
    write_text(folder / "accounts.json", accounts_json().dump(2));
    write_text(folder / "quizzes/5001.xml", "<quiz><title>Farm Words</title><questions/></quiz>");
    write_text(folder / "quizzes/5002.xml", "<quiz><title>Fill the Gap</title><questions/></quiz>");
    write_text(folder / "files/logo/logo.png", "not really a picture");
  }

  // A new client on each call picks up the current server's port. The read timeout of ten seconds
  // keeps a stuck reply from hanging the test.
  httplib::Client client() const {
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(10, 0);
    return client;
  }

  static std::string script_path(const std::string& script) { return "/tablet/php/bookclub/" + script; }

  // The reply text, or "#<error>" when the request failed, "HTTP <status>" when it did not answer 200.
  static std::string reply_of(const httplib::Result& result) {
    // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
    if (!result) {
      const std::string error = httplib::to_string(result.error());
      return "#" + error;
    }
    // Any status but 200 loses its body here; a test that needs headers or an error body uses
    // client() directly.
    if (result->status != 200) return "HTTP " + std::to_string(result->status);
    return result->body;
  }

  // Fields is a multimap, so a name given twice is sent twice.
  std::string post_form(const std::string& script, const Fields& fields) const {
    httplib::Params params(fields.begin(), fields.end());
    return reply_of(client().Post(script_path(script).c_str(), params));
  }

  // The fields travel in the query string, not in a body.
  std::string get(const std::string& script, const Fields& fields) const {
    httplib::Params params(fields.begin(), fields.end());
    return reply_of(client().Get(script_path(script).c_str(), params, httplib::Headers{}));
  }

  // As the app sends it: the JSON text as the body, with no content type of its own.
  std::string post_json(const std::string& script, const nlohmann::json& body) const {
    // The content type names a form although the body is JSON text; the request log test relies on
    // the server still reading its members.
    return reply_of(
        client().Post(script_path(script).c_str(), body.dump(), "application/x-www-form-urlencoded"));
  }

  static Fields login_fields(const std::string& user_id) {
    return {{"login", user_id},     {"talvOrIndv", "talvor"},       {"appLevel", "primary"},
            {"prefix", "v2_"},      {"primaryWithStarter", "true"}, {"versionnumber", "1"},
            {"tt", "1700000000000"}};
  }

  // Replaces rather than adds: erase removes every value under the name before the new one goes
  // in, so {tt: 1} with {tt: 2} gives just {tt: 2}. If `more` repeats a name, its last value wins.
  // `fields` is a copy, so the caller's set stays as it was.
  static Fields with(Fields fields, const Fields& more) {
    for (const auto& [name, value] : more) {
      fields.erase(name);
      fields.emplace(name, value);
    }
    return fields;
  }

  // Removes all values under the name; a name that is not there changes nothing.
  static Fields without(Fields fields, const std::string& name) {
    fields.erase(name);
    return fields;
  }

  // The user fields of the pupil, with `tt` and `versionnumber`.
  static Fields pupil_fields() {
    return {{"userID", "pupil1"},      {"uid", "1001"},        {"userType", "student"},
            {"teacherOrStudent", "S"}, {"versionnumber", "1"}, {"tt", "1700000000000"}};
  }

  // Differs from pupil_fields() in two ways: `tt` is a number here, and there is no versionnumber.
  static nlohmann::json pupil_json() {
    return {{"userID", "pupil1"},
            {"uid", "1001"},
            {"userType", "student"},
            {"teacherOrStudent", "S"},
            {"tt", 1700000000000}};
  }

  std::string base() const { return server->addresses().base(); }

  std::filesystem::path folder_;
  // Owned by the fixture and replaced by restart(), so a reference into the old server, such as
  // its store or log, does not outlive that call.
  std::unique_ptr<school::SchoolServer> server;
};
