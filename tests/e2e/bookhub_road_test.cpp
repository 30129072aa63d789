// The road of one request, driven as a child does: a tap on a borrowed book that is not on the device, its
// preview box, Start, the loading bar through the download and the unpacking, and the book hub; back to the
// bookshelf, and the same book opened again without a second record.

#include <gtest/gtest.h>

#include <set>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/borrowed_book_school.h"

namespace {

class bookhub_road : public borrowed_book_school {
 protected:
  void SetUp() override {
    borrowed_book_school::SetUp();
    std::vector<jobs_test::zip_item> pack{
        {book_folder + "/reader_data.xml", "<reader><readerSet><words/></readerSet></reader>"},
        {book_folder + "/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
        {book_folder + "/conver/xml/101_0.xml", "<conversation/>"}};
    // Pictures enough that the unpacking takes more than one burst of the unzip.
    for (int i = 0; i < 70; ++i) pack.push_back({book_folder + "/pic/w" + std::to_string(i) + ".png", "x"});
    serve_pack(pack);
    storage_ = stored_account();
  }

  void TearDown() override {
    std::filesystem::remove_all(storage_);
    borrowed_book_school::TearDown();
  }

  // What the disk holds once the app's saves given so far are on it.
  std::string stored(const std::string& relative) const {
    e2e::finish_saves();
    std::ifstream in(storage_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path storage_;
};

TEST_F(bookhub_road, ABorrowedBookIsFetchedUnpackedRegisteredMarkedAndOpenedThenBackAndAgain) {
  app::program_settings settings;
  settings.server = base();
  settings.storage = storage_.string();
  e2e::app_driver driver(settings);
  ASSERT_TRUE(driver.until_bookshelf_logo());
  driver.wait(4.5);
  ASSERT_TRUE(driver.find("book_0_0"));
  auto mark = std::dynamic_pointer_cast<rt::Clip>(driver.find("book_0_0.dote_var"));
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->current_label(), app::statics::MARKER_TYPE_UNDOWNLOADED);

  driver.tap("book_0_0");
  auto buttons = std::dynamic_pointer_cast<rt::Clip>(driver.find("p_box_var.panel_var.button_container_var"));
  ASSERT_TRUE(buttons);
  EXPECT_EQ(buttons->current_label(), app::statics::TRANSACTION_INTERFACE_START);
  driver.tap("btn_start_var");
  std::set<double> bar_lengths;
  for (int step = 0; step < 400 && !driver.find("menu_1_var"); ++step) {
    if (auto bar = driver.find("bar_fill_var")) bar_lengths.insert(bar->width());
    driver.wait(0.021);
  }
  ASSERT_TRUE(driver.find("menu_1_var"));
  EXPECT_GE(bar_lengths.size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(storage_ / book_folder / "reader_data.xml"));
  EXPECT_FALSE(std::filesystem::exists(storage_ / (book_folder + ".zip")));
  EXPECT_NE(stored("xml/user_borrowed.xml").find("downloaded=\"true\""), std::string::npos);
  EXPECT_EQ(mark->current_label(), app::statics::MARKER_TYPE_BORROWED);
  for (const auto* button : {"btn_read_var", "btn_sing_var", "btn_play_var", "btn_say_var"}) {
    EXPECT_TRUE(driver.find(std::string("menu_1_var.") + button)) << button;
  }
  auto* container = app::main::instance->container_var.get();
  ASSERT_EQ(container->book_packs_array_var->size(), 1u);
  const auto pack = container->book_packs_array_var->front();

  driver.wait(1);
  driver.tap("menu_1_var.btn_back_var");
  EXPECT_FALSE(driver.find("menu_1_var"));
  EXPECT_FALSE(driver.find("p_box_var.panel_var"));
  driver.wait(1);
  driver.tap("book_0_0");
  ASSERT_TRUE(driver.until("menu_1_var", 5));
  EXPECT_FALSE(driver.find("p_box_var.panel_var"));
  ASSERT_EQ(container->book_packs_array_var->size(), 1u);
  EXPECT_EQ(container->book_packs_array_var->front(), pack);
}

}  // namespace
