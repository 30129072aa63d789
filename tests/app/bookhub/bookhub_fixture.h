#pragma once
// A signed-in pupil on the bookshelf of the test school, with the held selection set the way a book tap sets
// it, book folders written straight into storage and book packs served by the school.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/error_package/error_container_class.h"
#include "app/menu_package/menu_0_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container_main_class.h"
#include "runtime/assets/asset_library.h"
#include "runtime/assets/clip_document.h"
#include "runtime/display/text_field.h"
#include "tests/app/hub/hub_fixture.h"
#include "tests/app/jobs/zip_maker.h"

namespace bookhub_test {

using app::preview_box_v2_class;
using app::statics;

// What a book folder holds; each document may be left out or spoiled.
struct book_files {
  bool reader = true;
  bool theme_song = true;
  bool song_writing = false;
  int conversations = 0;
  bool spoiled_conversation = false;  // the last conversation does not parse
};

class bookhub_fixture : public app_test::hub_fixture {
 protected:
  // The borrowed book of the test school's pupil: level 1 unit 1, icon frame 6.
  static inline const std::string book_id = "101";
  static inline const std::string book_folder = "v2_book_1_1";

  void SetUp() override {
    hub_fixture::SetUp();
    serve_current_app_version();
    store_account();
    start();
    ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
    container = hub->container_var;
    // The bookshelf fades the splash away once its logo stands.
    for (int step = 0; step < 40 && hub->splash_screen_var; ++step) {
      settle();
      loop->advance(0.5);
    }
    settle();
    hold_book(book_id);
  }

  // The test school asks for an update, whose note would cover everything; and it serves the book's speech
  // unit.
  void serve_current_app_version() {
    write_current_version_and_speech_unit(book_id);
    restart();
    app::statics::set_app_webserver(base());
  }

  // Sets the held category and book as a tap on that book does, with a book entry carrying `mark`.
  void hold_book(const std::string& id, const std::string& mark = statics::MARKER_TYPE_BORROWED) {
    for (const auto& category : hub->cat_data_array_var) {
      for (const auto& book : category->list(statics::CAT_BOOKS_STATIC)) {
        if (book->text(statics::BOOKS_ID_STATICS) != id) continue;
        container->held_cat_var = category;
        container->held_bk_var = book;
      }
    }
    ASSERT_TRUE(container->held_bk_var) << id;
    entry = book_entry(mark);
    container->held_btn_var = entry;
  }

  static std::shared_ptr<rt::Container> book_entry(const std::string& mark) {
    auto parsed = rt::ClipDocument::parse(R"({"format": 1, "classes": {"mark": {"frames": [
        {"label": "frame_avaliable", "stop": true}, {"label": "frame_unavaliable", "stop": true},
        {"label": "frame_borrowed", "stop": true}, {"label": "frame_undownloaded", "stop": true}]}}})",
                                          "");
    auto dote = rt::AssetLibrary::current().make_clip(parsed.document, "mark").clip;
    dote->set_name("dote_var");
    dote->go_to_and_stop(mark);
    auto button = std::make_shared<rt::Container>();
    button->set_name("BTN");
    button->add_child(dote);
    return button;
  }

  void set_downloaded(bool downloaded) {
    container->held_bk_var->set(statics::BOOKS_DOWNLOADED_STATICS,
                                std::string(downloaded ? "true" : "false"));
  }

  static std::string conversation(int index) {
    return "<conversation index=\"" + std::to_string(index) + "\"><line>Hello</line></conversation>";
  }

  void write_book(const book_files& files, const std::string& folder = book_folder) const {
    if (files.reader) {
      write_stored(folder + "/reader_data.xml", "<reader><readerSet><words/></readerSet></reader>");
    }
    if (files.theme_song) {
      write_stored(folder + "/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>");
    }
    if (files.song_writing) {
      write_stored(folder + "/song_writing_data.xml", "<song><songTitle>Hen</songTitle></song>");
    }
    for (int i = 0; i < files.conversations; ++i) {
      bool spoiled = files.spoiled_conversation && i == files.conversations - 1;
      write_stored(folder + "/conver/xml/" + book_id + "_" + std::to_string(i) + ".xml",
                   spoiled ? "<conversation>" : conversation(i));
    }
  }

  // The pack of the held book as the school serves it.
  void serve_pack(const std::vector<jobs_test::zip_item>& items) const {
    auto bytes = jobs_test::make_zip(items);
    write_text(folder_ / "files" / "books" / (book_folder + ".zip"), std::string(bytes.begin(), bytes.end()));
  }

  void open_box() { container->init_p_box_function(container->menu_0_var); }

  std::shared_ptr<rt::Clip> button_container() const {
    auto panel = container->p_box_var ? container->p_box_var->panel_var : nullptr;
    return panel ? panel->get_child_as<rt::Clip>("button_container_var") : nullptr;
  }

  std::size_t registered() const {
    return container->book_packs_array_var ? container->book_packs_array_var->size() : 0;
  }

  bool note_shown(int type) const {
    return hub->error_var->shown() && hub->error_var->error_type_var == type;
  }

  std::string note_code() const {
    auto code = std::dynamic_pointer_cast<rt::TextField>(hub->error_var->find_by_name("error_id_var"));
    return code ? code->text() : "";
  }

  // Real I/O until no request is under way, then the loading overlay's fade.
  void settle_and_fade() {
    settle();
    loop->advance(1);
  }

  // The hub opened on the held, downloaded book, with its reachability check answered.
  std::shared_ptr<app::menu_1_class> open_hub(const book_files& files = {}) {
    write_book(files);
    set_downloaded(true);
    open_box();
    settle_and_fade();
    return container->menu_1_var;
  }

  std::shared_ptr<app::container_main_class> container;
  std::shared_ptr<rt::Container> entry;
};

}  // namespace bookhub_test
