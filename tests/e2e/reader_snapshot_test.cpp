// The demo pupil opens a borrowed book of the demo school, turns to a page in read to me and opens the
// dictionary card of a key word on it. Both pictures, drawn at 1280x800, are compared with the references
// kept beside this test: a change in the look of the reader, its modes or the card shows here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/reader_package/reader_prischool_class.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/demo_school_test.h"
#include "tests/e2e/reference_picture.h"

namespace {

class reader_snapshot : public e2e::demo_school_test {
 protected:
  void SetUp() override {
    serve_demo_school([](const content::DemoBook& book) { return book.unit_key() == "0_1"; });
  }
};

TEST_F(reader_snapshot, APageReadToMeAndAnOpenDictionaryCardLookAsTheirReferences) {
  e2e::app_driver driver(settings);
  driver.sign_in("pupil1", "reading");
  ASSERT_TRUE(driver.until("container_var.menu_0_class", 15));
  driver.wait(4.5);
  driver.tap("book_0_0");
  driver.wait(1);
  driver.tap("btn_start_var");
  ASSERT_TRUE(driver.until("menu_1_var", 30));
  driver.wait(2.5);
  driver.tap("menu_1_var.btn_read_var");
  ASSERT_TRUE(driver.until("reader_prischool_class", 5));
  auto reader = std::dynamic_pointer_cast<app::reader_prischool_class>(driver.find("reader_prischool_class"));
  ASSERT_TRUE(reader);
  // The mode buttons take taps once the book has slid in, the title has been read and the bar stands.
  for (int step = 0; step < 40 && !reader->book_mode_var; ++step) {
    driver.wait(0.5);
    if (driver.find("btn_read_to_me")) driver.tap("btn_read_to_me");
  }
  ASSERT_TRUE(reader->book_mode_var);
  // Page 3 of this book carries a key word and a listen button.
  driver.wait(0.5);
  driver.tap("silver_bar_var.btn_next_var");
  driver.wait(0.5);
  e2e::expect_like_reference(driver, "reader_read_to_me_1280x800.png", storage / "read_to_me.png");

  driver.tap("reader_clip_var.btn_0");
  ASSERT_TRUE(driver.until("dictionary_page_class.box_var", 1));
  auto word = std::dynamic_pointer_cast<rt::TextField>(driver.find("box_var.word_textfield_var"));
  ASSERT_TRUE(word);
  EXPECT_EQ(word->text(), "ball");
  driver.wait(0.5);
  e2e::expect_like_reference(driver, "reader_dictionary_card_1280x800.png", storage / "dictionary_card.png");
}

}  // namespace
