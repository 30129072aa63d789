#pragma once
// The Play activity driven as a child meets it: the steps of the worksheet tests, on the demo school served
// with the pack of its first book and the worksheets' pictures and sounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/menu_2_prischool_class.h"
#include "app/misc_package/statics.h"
#include "app/play_package/primary/primary_play_v1.h"
#include "app/misc_package/still_art.h"
#include "app/play_package/primary/score_panel_class.h"
#include "app/play_package/primary/worksheet_package/helping_words_class.h"
#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/first_demo_book.h"
#include "tests/e2e/reference_picture.h"
#include "tests/e2e/worksheet_taps.h"
#include "tests/tools/school_server_fixture.h"

namespace e2e {

using app::mcq_worksheet_class;

class play_road : public first_demo_book_test {
 protected:
  // The same shuffles and pop-game items every run: a pop item crossing the page is where it was last time.
  void SetUp() override {
    first_demo_book_test::SetUp();
    settings.random_seed = 1;
  }

  // The book's hub, Play on it and the list's reply; the list.
  std::shared_ptr<app::menu_2_prischool_class> open_list(e2e::app_driver& driver,
                                                         const std::string& book = "book_0_0") {
    sign_in_to_bookshelf(driver);
    if (HasFatalFailure()) return nullptr;
    demo_school_fixture::open_book_hub(driver, book);
    if (HasFatalFailure()) return nullptr;
    driver.tap("menu_1_var.btn_play_var");
    auto overlay = driver.find("loading_var");
    EXPECT_TRUE(overlay && overlay->visible()) << "the loading overlay covers the list until its reply";
    EXPECT_FALSE(driver.stage().input_enabled());
    return wait_for_list(driver);
  }

  std::shared_ptr<app::menu_2_prischool_class> wait_for_list(e2e::app_driver& driver) {
    std::shared_ptr<app::menu_2_prischool_class> list;
    const bool shown = wait_until(driver, [&] {
      list = std::dynamic_pointer_cast<app::menu_2_prischool_class>(driver.find("menu_2_prischool_class"));
      return list && (list->list_container_var || list->no_assessment_message_var) && driver.stage().input_enabled();
    });
    if (!shown) {
      ADD_FAILURE() << "no list";
      return nullptr;
    }
    driver.wait(0.6);
    return list;
  }

  static std::shared_ptr<app::primary_play_v1> host(e2e::app_driver& driver) {
    return std::dynamic_pointer_cast<app::primary_play_v1>(driver.find("primary_play_v1"));
  }

  // Taps the row of that name; the worksheet it opens, as a worksheet of that kind.
  template <class sheet_kind = mcq_worksheet_class>
  std::shared_ptr<sheet_kind> tap_row(e2e::app_driver& driver, app::menu_2_prischool_class& list,
                                               const std::string& name) {
    for (std::size_t i = 0; i < list.play_list_var.size(); ++i) {
      if (list.play_list_var[i]->text(app::statics::PRI_PLAY_NAME_STATICS) != name) continue;
      // A row below the screen is scrolled up to first, as a child drags the list.
      const double x = driver.stage().stage_width() * 0.6, height = driver.stage().stage_height();
      for (int drag = 0; drag < 10 && list.row_clips_var[i]->bounds_in(nullptr).bottom() > height - 10; ++drag) {
        driver.drag(x, height - 100, x, height - 400, 0.5);
      }
      const auto row = list.row_clips_var[i]->bounds_in(nullptr);
      if (row.y + row.height > driver.stage().stage_height() - 10) {
        ADD_FAILURE() << name << " is not on the screen";
        return nullptr;
      }
      driver.tap_at(row.centre().x, row.centre().y);
      return std::dynamic_pointer_cast<sheet_kind>(host(driver)->version_intereactivity_var);
    }
    ADD_FAILURE() << "no row " << name;
    return nullptr;
  }

  // Taps the row of that name; the worksheet once its first page shows.
  template <class sheet_kind = mcq_worksheet_class>
  std::shared_ptr<sheet_kind> open_worksheet(e2e::app_driver& driver, app::menu_2_prischool_class& list,
                                             const std::string& name) {
    auto sheet = tap_row<sheet_kind>(driver, list, name);
    if (!sheet) return nullptr;
    EXPECT_TRUE(driver.find("loading_var")) << "its quiz, pictures and sounds load under the overlay";
    EXPECT_FALSE(driver.stage().input_enabled());
    if (!wait_until(driver, [&] { return !sheet->q_index_array_var.empty(); })) return nullptr;
    driver.wait(0.6);
    return sheet;
  }

  // Beside the suite's school, a copy that a suite changes for its odd quizzes, served by serve_odd_school.
  static void copy_suite_school_for_odd_quizzes() {
    odd_school_folder = SchoolServerFixture::make_temporary_folder();
    std::filesystem::copy(suite_school_folder, odd_school_folder, std::filesystem::copy_options::recursive);
  }

  static void TearDownTestSuite() {
    if (!odd_school_folder.empty()) std::filesystem::remove_all(odd_school_folder);
    odd_school_folder.clear();
    first_demo_book_test::TearDownTestSuite();
  }

  void serve_odd_school() {
    server.reset();
    std::filesystem::remove_all(storage);
    serve_folder(odd_school_folder);
  }

  // OK on a quiz-download or score-upload note, which rebuilds the book hub.
  void back_to_rebuilt_hub(e2e::app_driver& driver) {
    driver.tap("btn_ok");
    ASSERT_TRUE(driver.until("menu_1_var.btn_play_var", 30));
    driver.wait(2.5);
  }

  std::vector<school::RecordedRequest> saves() const { return server->requests().to("primary_saveScore.php"); }

  static std::string field(const school::RecordedRequest& request, const std::string& name) {
    auto found = request.fields.find(name);
    return found == request.fields.end() ? "<none>" : found->second;
  }

  std::string held_score(const std::string& worksheet) const {
    auto scores = server->store().scores_of("pupil1");
    auto found = scores.find(worksheet);
    return found == scores.end() ? "" : found->second.score;
  }

  static inline std::filesystem::path odd_school_folder;

  // A right pick whose kind's own sound starts 1.5 s after the reward voice.
  void right_pick_with_its_sound(e2e::app_driver& driver, mcq_worksheet_class& sheet) {
    pick(driver, sheet, true);
    driver.wait(1.4);
    const auto reward = shared_channel();
    driver.wait(0.2);
    EXPECT_NE(shared_channel(), reward) << "the kind's sound follows the reward voice at 1.5 s";
  }

  static int note_type(e2e::app_driver&) {
    auto note = app::main::instance->error_var;
    return note && note->shown() ? note->error_type_var : -1;
  }

};

}  // namespace e2e
