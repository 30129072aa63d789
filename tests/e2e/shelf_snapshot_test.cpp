// The demo school's bookshelf as the program draws it at 1280x800, compared with the reference picture
// kept beside this test: a change in the look of the shelf shows here.

#include <gtest/gtest.h>

#include "app/misc_package/xml_processing_class.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/reference_picture.h"
#include "tests/tools/school_server_fixture.h"

namespace {

// The account is fetched over HTTP and written to storage before the program starts, so the shelf
// comes up without the test driving a sign-in.
TEST(shelf_snapshot, TheDemoSchoolsBookshelfLooksAsItsReference) {
  auto made = school::SchoolServer::from_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school");
  ASSERT_TRUE(made.server) << made.error;
  // Port 0 lets the system pick a free port, so the address and port can only be read after this
  // call.
  ASSERT_TRUE(made.server->start("127.0.0.1", 0));
  const std::string base = made.server->addresses().base();
  auto storage = SchoolServerFixture::make_temporary_folder();
  {
    httplib::Client client("127.0.0.1", made.server->port());
    const auto fields = SchoolServerFixture::login_fields("pupil1");
    httplib::Params login(fields.begin(), fields.end());
    auto reply = SchoolServerFixture::reply_of(client.Post("/tablet/php/bookclub/bookPlayAgain.php", login));
    auto account =
        app::xml_processing_class::craft_main_xml_function(*app::xml_processing_class::parse_function(reply));
    ASSERT_TRUE(account);
    // pugixml changes nothing here if the reply has no such attribute: set_value does not create
    // one.
    account->document_element().child("userData").attribute("userid").set_value("pupil1");
    // save_file creates no folders, so this one has to exist first.
    std::filesystem::create_directories(storage / "xml");
    std::filesystem::create_directories(storage / "v2_book_1_1");
    ASSERT_TRUE(account->save_file((storage / "xml/user_data.xml").c_str()));
  }
  app::program_settings settings;
  settings.server = base;
  settings.storage = storage.string();
  bool alike = false;
  {
    e2e::app_driver driver(settings);
    ASSERT_TRUE(driver.until("container_var.menu_0_class.top_art_layer.logo_var", 10));
    driver.wait(4.5);
    alike = e2e::expect_like_reference(driver, "shelf_bookshelf_1280x800.png", storage / "bookshelf.png");
  }
  // Runs after the driver's scope has ended. A mismatch, or a failed assertion returning earlier,
  // leaves the folder in place for inspection.
  if (alike) std::filesystem::remove_all(storage);
}

}  // namespace
