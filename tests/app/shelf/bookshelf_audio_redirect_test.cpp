// The audio player's road to a book it has no track of yet: the redirect holds the book, opens the preview
// box with the call text over the book's shelf and closes the player; once the pack is opened the bookshelf
// reopens the player on the call text's kind and title. A request for a book no shelf holds does nothing.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/statics.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/app/shelf/shelf_fixture.h"

namespace app_test {
namespace {

// pupil1's borrowed book "The Lost Kite" (level 1, unit 5), tenth of the lower shelf, not on the device.
const std::string lower_shelf = "0";
const std::string lost_kite = "9";
const std::string lost_kite_id = "3105";
const std::string call_text = "Listen_The Lost Kite";

class bookshelf_audio_redirect : public shelf_fixture {
 protected:
  // The bookshelf with its audio player open.
  void open_player() {
    ASSERT_TRUE(open_bookshelf_and_wait());
    tap(*bookshelf()->audio_tab_var);
    loop->advance(1);
    ASSERT_TRUE(bookshelf()->playlist_var);
  }

  std::string held_book_id() {
    return container().held_bk_var ? container().held_bk_var->text(app::statics::BOOKS_ID_STATICS) : "";
  }

  std::string note_code() {
    auto code = std::dynamic_pointer_cast<rt::TextField>(hub->error_var->find_by_name("error_id_var"));
    return code ? code->text() : "";
  }

  bool raised(const rt::Clip& tab) { return tab.get_child_by_name("arrow_var")->visible(); }

  std::shared_ptr<rt::DisplayObject> panel_button(const std::string& name) {
    auto panel = container().p_box_var ? container().p_box_var->panel_var : nullptr;
    auto buttons = panel ? panel->get_child_as<rt::Clip>("button_container_var") : nullptr;
    if (name == "btn_close_var") return panel ? panel->get_child_by_name(name) : nullptr;
    return buttons ? buttons->get_child_by_name(name) : nullptr;
  }

  // The school serves the book's pack, with a track, and the speech unit whose scores come with it.
  void serve_lost_kite_pack() {
    serve_demo_school([this](json&, json&) {
      auto pack = jobs_test::make_zip(
          {{"v2_book_1_5/reader_data.xml", "<reader><readerSet><words/></readerSet></reader>"},
           {"v2_book_1_5/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
           {"AUDIO/(1_05)_Listen_The Lost Kite.mp3", "not played here"}});
      write_text(folder_ / "files" / "books" / "v2_book_1_5.zip", std::string(pack.begin(), pack.end()));
      json part = {{"prefix", "w1_5_"}, {"zip", "speech/w1_5.zip"}, {"items", {{{"id", 10501}, {"text", "kite"}}}}};
      json unit = {{"book_id", lost_kite_id}, {"unit_key", "1_5"}, {"version", 1}, {"words", part},
                   {"sentences", part}};
      std::filesystem::create_directories(folder_ / "files" / "speech");
      write_text(folder_ / "files" / "speech" / "units.json", json{{"units", {unit}}}.dump());
    });
  }
};

TEST_F(bookshelf_audio_redirect, TheRequestHoldsTheBookOpensTheBoxWithTheCallTextOverItsShelfAndClosesThePlayer) {
  open_player();
  auto& books = *bookshelf();
  auto player = books.playlist_var;
  books.redirect_book_download_function(lower_shelf, lost_kite, call_text);

  EXPECT_EQ(held_book_id(), lost_kite_id);
  EXPECT_EQ(container().held_cat_var, hub->cat_data_array_var.at(0));
  EXPECT_EQ(container().held_btn_var.lock(), shelf(0).listing.at(9).button);
  ASSERT_TRUE(container().p_box_var);
  const auto* caller = std::get_if<std::string>(&container().p_box_var->call_from_var);
  ASSERT_TRUE(caller);
  EXPECT_EQ(*caller, call_text);
  ASSERT_TRUE(panel_button("btn_start_var"));
  EXPECT_FALSE(books.playlist_var);
  EXPECT_FALSE(player->parent());
  EXPECT_TRUE(raised(*shelf(0).button));
  EXPECT_FALSE(raised(*books.audio_tab_var));

  // Closed instead of started: the shelf of the book stays.
  tap(*panel_button("btn_close_var"));
  EXPECT_FALSE(container().p_box_var);
  EXPECT_EQ(books.cat_chose, 0);
  EXPECT_TRUE(shelf(0).holder->visible());
  EXPECT_FALSE(books.playlist_var);
}

TEST_F(bookshelf_audio_redirect, OnceThePackIsOpenedThePlayerReopensOnTheCallTextsKindAndTitle) {
  serve_lost_kite_pack();
  open_player();
  bookshelf()->redirect_book_download_function(lower_shelf, lost_kite, call_text);
  ASSERT_TRUE(panel_button("btn_start_var"));
  tap(*panel_button("btn_start_var"));
  ASSERT_TRUE(loop->pump_until([this] { return bookshelf()->playlist_var || hub->error_var->shown(); }, 20));
  ASSERT_FALSE(hub->error_var->shown()) << hub->error_var->error_type_var << " " << note_code();

  auto& player = *bookshelf()->playlist_var;
  EXPECT_EQ(player.kind_var, "Listen");
  EXPECT_EQ(player.title_var, "The Lost Kite");
  EXPECT_FALSE(container().p_box_var);
  EXPECT_TRUE(raised(*bookshelf()->audio_tab_var));
  EXPECT_TRUE(std::filesystem::exists(storage.root() / "AUDIO" / "(1_05)_Listen_The Lost Kite.mp3"));
  EXPECT_EQ(held_book_id(), lost_kite_id);
  EXPECT_EQ(container().held_bk_var->text(app::statics::BOOKS_DOWNLOADED_STATICS), "true");
}

TEST_F(bookshelf_audio_redirect, ARequestForABookNoShelfHoldsDoesNothing) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  // A book chosen before, whose box the child closed.
  tap(*shelf(0).listing.at(2).button);
  ASSERT_TRUE(container().p_box_var);
  container().destroy_p_box_function();
  const std::string chosen = held_book_id();
  tap(*bookshelf()->audio_tab_var);
  loop->advance(1);
  auto player = bookshelf()->playlist_var;
  ASSERT_TRUE(player);

  const std::vector<std::pair<std::string, std::string>> unknown{
      {"7", "0"}, {"0", "99"}, {"-1", "0"}, {"x", "1"}, {"0", ""}, {"", "0"}};
  for (const auto& [category, book] : unknown) {
    SCOPED_TRACE(category + "_" + book);
    bookshelf()->redirect_book_download_function(category, book, call_text);
    EXPECT_FALSE(container().p_box_var);
    EXPECT_EQ(held_book_id(), chosen);
    EXPECT_EQ(bookshelf()->playlist_var, player);
    EXPECT_TRUE(raised(*bookshelf()->audio_tab_var));
  }
}

}  // namespace
}  // namespace app_test
