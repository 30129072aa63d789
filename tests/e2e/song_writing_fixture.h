#pragma once
// The demo school's song-writing books served on loopback, and the child's way to the song-writing screen:
// sign in, the book, Sing, the creative bar.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/misc_package/statics.h"
#include "app/sing_package/song_writing_class.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/tools/school_server_fixture.h"

class song_writing_fixture : public demo_school_fixture {
 protected:
  void SetUp() override {
    serve_books([](const content::DemoBook& book) { return book.song_writing; });
  }

  // What the disk holds once the app's saves given so far are on it.
  std::string stored(const std::string& relative) const {
    e2e::finish_saves();
    std::ifstream in(storage / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Signs in, opens the book and its song activities menu; true once the creative bar is there.
  bool open_song_menu(e2e::app_driver& driver, const std::string& user, const std::string& password,
                      const std::string& book) {
    driver.sign_in(user, password);
    if (!driver.until("container_var.menu_0_class", 15)) return false;
    // The splash fades off the bookshelf once its logo is placed.
    if (!driver.until_bookshelf_logo()) return false;
    driver.wait(4.5);
    driver.tap(book);
    driver.wait(1);
    driver.tap("btn_start_var");
    if (!driver.until("menu_1_var", 30)) return false;
    driver.wait(2.5);
    driver.tap("menu_1_var.btn_sing_var");
    if (!driver.until("btn_creative_song_var", 5)) return false;
    driver.wait(0.5);
    return true;
  }

  // The creative bar tapped: the screen once it stands.
  std::shared_ptr<app::song_writing_class> open_creative(e2e::app_driver& driver) {
    driver.tap("btn_creative_song_var");
    if (!driver.until("song_writing_class.white_stage_var", 10)) return nullptr;
    driver.wait(1);
    return std::dynamic_pointer_cast<app::song_writing_class>(driver.find("song_writing_class"));
  }

  std::shared_ptr<app::song_writing_class> open_song(e2e::app_driver& driver, const std::string& user,
                                                     const std::string& password, const std::string& book) {
    return open_song_menu(driver, user, password, book) ? open_creative(driver) : nullptr;
  }

  // Home, then the creative bar again: the screen of a second opening.
  std::shared_ptr<app::song_writing_class> reopen(e2e::app_driver& driver) {
    driver.tap("silver_bar_var.btn_home_var");
    if (!driver.until("btn_creative_song_var", 5)) return nullptr;
    driver.wait(0.5);
    return open_creative(driver);
  }

  std::vector<school::RecordedRequest> uploads() { return server->requests().to("primary_setLyrics.php"); }

  // Lets the app run, up to 5 s, until the school has had an upload of lyrics.
  void until_uploaded(e2e::app_driver& driver) {
    for (int step = 0; step < 50 && uploads().empty(); ++step) driver.wait(0.1);
  }

  static std::string shown_text(const app::song_writing_class& screen, int page, int part) {
    return screen.pages().at(page).editable_parts.at(part).shown;
  }

  // Whether every page's text fits the lyric area at `size` as the screen's fitting measures it.
  static bool every_page_fits_at(const app::song_writing_class& screen, double size) {
    const auto area =
        screen.find_by_name("lyrics_stage_var")->bounds_in(screen.find_by_name("white_stage_var").get());
    for (const auto& page : screen.pages()) {
      rt::TextField field;
      auto format = page.field->default_format();
      format.size = size;
      field.set_default_format(format);
      field.set_multiline(true);
      field.set_size(area.width, area.height);
      field.set_text(page.field->text());
      if (field.text_height() > area.height - format.leading / 2 ||
          field.text_width() > area.width - app::statics::app_gap)
        return false;
    }
    return true;
  }

  static std::uint32_t colour_of(const app::song_writing_class& screen, int page, int part) {
    const auto& shown = screen.pages().at(page);
    return shown.field->text_format(shown.editable_parts.at(part).text_index).color;
  }
};
