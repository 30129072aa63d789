/*
 * Loads school data folders and checks that good ones can be used and that faulty ones yield no
 * data and an error naming the fault. The demo school from the source tree is served and signed
 * into as a whole; the other tests rewrite JSON files in the fixture's temporary folder and call
 * the loader directly. The fixture's alias here has the loader's name, so the loader itself must
 * be written with its namespace.
 */
#include "tools/school_server/school_data_loader.h"

#include <pugixml.hpp>

#include "tests/tools/school_server_fixture.h"
#include "tools/school_server/password_hash.h"

namespace {

using SchoolDataLoader = SchoolServerFixture;
using nlohmann::json;

// A plain TEST, since it serves the demo folder in place and needs no temporary school.
TEST(DemoSchool, ThePupilSignsInWithTheDemoPassword) {
  auto made = school::SchoolServer::from_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school");
  ASSERT_TRUE(made.server) << made.error;
  ASSERT_TRUE(made.server->start());
  httplib::Client client("127.0.0.1", made.server->port());
  httplib::Params login{
      {"login", "pupil1"}, {"password", "reading"},        {"talvOrIndv", "talvor"}, {"appLevel", "primary"},
      {"prefix", "v2_"},   {"primaryWithStarter", "true"}, {"versionnumber", "1"},   {"tt", "1"}};
  auto reply = SchoolServerFixture::reply_of(client.Post("/tablet/php/bookclub/bookLogin.php", login));
  pugi::xml_document account;
  ASSERT_TRUE(account.load_string(reply.c_str())) << reply;
  // A set, because several tabs may share a shelf and only the distinct shelves matter.
  std::set<std::string> shelves;
  for (auto tab : account.document_element().child("books").children("bookCatTab")) {
    shelves.insert(tab.attribute("tabLevel").value());
  }
  EXPECT_EQ(shelves, (std::set<std::string>{"lowerP", "upperP"}));
  // A PNG file starts with one non-text byte followed by "PNG", hence the three characters from
  // index 1. An error text such as "HTTP 404" would give "TTP".
  EXPECT_EQ(SchoolServerFixture::reply_of(
                client.Get(("/files/" + made.server->store().catalog().school.logo_file).c_str()))
                .substr(1, 3),
            "PNG");
}

TEST_F(SchoolDataLoader, AStoredHashServesAsThePassword) {
  auto accounts = accounts_json();
  // The plain password is removed so that only the hash can account for the match below.
  accounts["accounts"][0].erase("password");
  accounts["accounts"][0]["password_hash"] = school::PasswordHash::make("hashed words");
  write_text(folder_ / "accounts.json", accounts.dump());
  auto loaded = school::SchoolDataLoader::load(folder_);
  ASSERT_TRUE(loaded.data) << loaded.error;
  // The data is moved out of `loaded`, which is not read again.
  school::SchoolStore store(std::move(*loaded.data));
  EXPECT_TRUE(store.password_matches("pupil1", "hashed words"));
  EXPECT_FALSE(store.password_matches("pupil1", "reading"));
}

// Each case spoils one thing in an otherwise valid school, so the error found must come from that
// change. The changes address entries by position, such as accounts[1] for the teacher, and so
// depend on the order in the fixture's documents.
TEST_F(SchoolDataLoader, AFaultyFolderIsRefusedNamingTheFault) {
  struct Case {
    std::function<void(json& school, json& accounts)> spoil;
    std::string error;
  };
  // The quiz appears twice because it meets two checks: "../accounts.json" leaves the folder,
  // while "accounts.json" is found inside it but is not XML.
  const Case cases[] = {
      {[](json&, json& a) { a["accounts"][0]["borrowed"][0]["book_id"] = "999"; }, "book_id names no book"},
      {[](json& s, json&) { s["worksheets"][0]["quiz"] = "../accounts.json"; },
       "is missing or outside the folder"},
      {[](json& s, json&) { s["worksheets"][0]["quiz"] = "accounts.json"; }, "is not well-formed XML"},
      {[](json& s, json&) { s["categories"][0]["shelf"] = "middleP"; }, "shelf is neither lowerP nor upperP"},
      {[](json& s, json&) { s["categories"][0]["books"][0]["file"] = "../v2.zip"; },
       "file is not a plain file name"},
      {[](json& s, json&) { s["categories"][0]["books"][0]["level"] = 7; },
       "level is not a whole number from 0 to 6"},
      {[](json& s, json&) { s["school"]["logo"] = "../school.json"; }, "logo is not a file below files/"},
      {[](json& s, json&) { s["worksheets"][1]["category_id"] = "8"; },
       "category_id names no worksheet category"},
      {[](json&, json& a) { a["accounts"][1]["user_id"] = "pupil1"; }, "user_id is used twice"},
      {[](json&, json& a) { a["accounts"][1].erase("password"); }, "has no password"},
      {[](json&, json& a) { a["accounts"][1]["password_hash"] = "sha256:zz"; },
       "password_hash is not of the form"},
      {[](json&, json& a) { a["accounts"] = json::object(); }, "accounts is not a list"},
  };
  for (const auto& [spoil, error] : cases) {
    // Fresh copies for every case, and both files are rewritten, so no earlier fault lingers.
    auto school_document = school_json();
    auto accounts_document = accounts_json();
    spoil(school_document, accounts_document);
    write_text(folder_ / "school.json", school_document.dump());
    write_text(folder_ / "accounts.json", accounts_document.dump());
    auto loaded = school::SchoolDataLoader::load(folder_);
    EXPECT_FALSE(loaded.data) << error;
    EXPECT_NE(loaded.error.find(error), std::string::npos) << loaded.error;
  }
}

TEST_F(SchoolDataLoader, UnreadableJsonIsRefused) {
  // The first text breaks off early. The second has balanced brackets but nests 40 deep, and is
  // expected to be refused with the same message.
  for (const std::string& text :
       {std::string("{\"school\": "), std::string(40, '[') + std::string(40, ']')}) {
    write_text(folder_ / "school.json", text);
    auto loaded = school::SchoolDataLoader::load(folder_);
    EXPECT_EQ(loaded.error, "school.json: not well-formed JSON");
  }
  // Puts a valid school.json back, so that the missing accounts file is the only fault left.
  write_school(folder_);
  std::filesystem::remove(folder_ / "accounts.json");
  EXPECT_EQ(school::SchoolDataLoader::load(folder_).error, "accounts.json: missing or too large");
}

}  // namespace
