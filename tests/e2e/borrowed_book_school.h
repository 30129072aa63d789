#pragma once
// The test school as a device meets it after an earlier sign-in: its pupil has borrowed book 101, "The Red
// Hen" (level 1 unit 1), whose pack the test makes and which is not on the device yet.

#include <filesystem>
#include <string>
#include <vector>

#include "app/misc_package/xml_processing_class.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/tools/school_server_fixture.h"

class borrowed_book_school : public SchoolServerFixture {
 protected:
  static inline const std::string book_folder = "v2_book_1_1";

  // Serves the school with book 101's pack holding `pack`.
  void serve_pack(const std::vector<jobs_test::zip_item>& pack) {
    write_current_version_and_speech_unit();
    auto bytes = jobs_test::make_zip(pack);
    write_text(folder_ / "files/books" / (book_folder + ".zip"), std::string(bytes.begin(), bytes.end()));
    restart();
  }

  // A storage folder with the pupil's account as an earlier sign-in stored it.
  std::filesystem::path stored_account() {
    std::filesystem::path storage = make_temporary_folder();
    auto reply = post_form("bookPlayAgain.php", login_fields("pupil1"));
    auto account =
        app::xml_processing_class::craft_main_xml_function(*app::xml_processing_class::parse_function(reply));
    EXPECT_TRUE(account);
    if (!account) return storage;
    account->document_element().child("userData").attribute("userid").set_value("pupil1");
    std::filesystem::create_directories(storage / "xml");
    EXPECT_TRUE(account->save_file((storage / "xml/user_data.xml").c_str()));
    return storage;
  }
};
