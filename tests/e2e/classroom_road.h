#pragma once
// The classroom road as a child meets it, for the classroom tests: the demo school served with its first
// book, the real teacher station over loopback and its QR picture before the camera, the scores side menu's
// classroom button, the join, the teacher's quizzes in their classroom worksheets, and what the station, the
// board and the link then hold.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/iplay_package/iplay_main_class.h"
#include "app/iplay_package/iplay_play_list_class.h"
#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/iplay_socket_main_class.h"
#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"
#include "runtime/display/text_field.h"
#include "runtime/ext/qr/qr_scanner.h"
#include "runtime/net/web_client.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/first_demo_book.h"
#include "tests/e2e/worksheet_taps.h"
#include "tools/teacher_station/qr_picture.h"
#include "tools/teacher_station/teacher_station.h"

namespace e2e {

using app::iplay_main_class;
using app::mcq_worksheet_class;
using app::statics;

class classroom_road : public first_demo_book_test {
 protected:
  void SetUp() override {
    first_demo_book_test::SetUp();
    ASSERT_TRUE(station.start());
    qr_picture = (storage / "station.png").string();
    ASSERT_TRUE(station::write_qr_picture(station.join_text(), qr_picture));
  }
  void TearDown() override {
    rt::QrScanner::set_camera_picture("");
    station.stop();
    first_demo_book_test::TearDown();
  }

  static std::shared_ptr<iplay_main_class> screen() {
    auto* container = app::main::instance ? app::main::instance->container_var.get() : nullptr;
    return container ? container->iplay_var : nullptr;
  }

  // Bookshelf, Scores, the side menu's classroom button: the classroom screen once its prompt stands.
  std::shared_ptr<iplay_main_class> open_classroom(e2e::app_driver& driver) {
    sign_in_to_bookshelf(driver);
    if (HasFatalFailure()) return nullptr;
    driver.tap("score_var");
    driver.wait(0.5);
    driver.tap("side_menu_art.btn_iplay");
    EXPECT_TRUE(screen()) << "the classroom button opens the classroom screen";
    driver.wait(1);  // past the overlay's fade
    return screen();
  }

  // The join button with the station's QR picture before the camera; true once the station accepted.
  bool join(e2e::app_driver& driver) {
    rt::QrScanner::set_camera_picture(qr_picture);
    driver.tap("code_prompt_qr_var.join_button_var");
    driver.wait(rt::QrScanner::scan_seconds);
    if (!pump_until(driver, [&] { return screen()->btn_leave_var->visible(); })) return false;
    driver.wait(0.6);  // past the overlay's fade
    return true;
  }

  static bool pump_until(e2e::app_driver& driver, const std::function<bool()>& done) {
    return driver.loop().pump_until(done, 15);
  }

  // Real I/O without moving the clock until no request is under way.
  static void settle(e2e::app_driver& driver) {
    pump_until(driver, [&] { return driver.loop().service<rt::WebClient>().transfers_under_way() == 0; });
  }

  // The teacher starts the quiz; its classroom worksheet once its first page shows and takes taps.
  template <class sheet_kind = mcq_worksheet_class>
  std::shared_ptr<sheet_kind> start_quiz(e2e::app_driver& driver, int quiz, const std::string& team) {
    station.start_quiz(quiz, team, rt::Amf3Value::of("row 7"));
    std::shared_ptr<sheet_kind> sheet;
    const bool shown = pump_until(driver, [&] {
      auto host = screen()->quiz_var;
      sheet = host ? std::dynamic_pointer_cast<sheet_kind>(host->version_intereactivity_var) : nullptr;
      return sheet && !sheet->q_index_array_var.empty();
    });
    if (!shown) {
      ADD_FAILURE() << "quiz " << quiz << " shows no worksheet";
      return nullptr;
    }
    driver.wait(0.6);
    return sheet;
  }

  // The classroom opened and joined, and the teacher's quiz running in its worksheet.
  template <class sheet_kind = mcq_worksheet_class>
  std::shared_ptr<sheet_kind> joined_quiz(e2e::app_driver& driver, int quiz, const std::string& team) {
    if (!open_classroom(driver) || !join(driver)) {
      ADD_FAILURE() << "not joined";
      return nullptr;
    }
    return start_quiz<sheet_kind>(driver, quiz, team);
  }

  // The shown question's options, in the order of the page's buttons.
  static std::vector<std::string> shown_options(mcq_worksheet_class& sheet, int question) {
    std::vector<std::string> shown;
    auto set = sheet.work_sheet_array_var[question]->get_child_as<rt::Clip>("option_set_var");
    for (int j = 0; j < mcq_worksheet_class::option_buttons; ++j) {
      auto button = set->get_child_as<rt::Clip>(mcq_worksheet_class::option_button_name_function(j));
      if (button && button->visible()) shown.push_back(shown_option(*button));
    }
    return shown;
  }

  // The station's received messages of that command, in order.
  std::vector<rt::Amf3Value> sent(const std::string& command) const {
    std::vector<rt::Amf3Value> found;
    for (const auto& message : station.received()) {
      if (auto* name = message.message.member("command"); name && name->text == command)
        found.push_back(message.message);
    }
    return found;
  }
  bool station_has(e2e::app_driver& driver, const std::string& command, std::size_t count) {
    return pump_until(driver, [&] { return sent(command).size() >= count; });
  }

  std::size_t saves() const { return server->requests().to("primary_saveScore.php").size(); }

  // The `correct` of every "answer" the station received, in order.
  std::vector<bool> reported() const {
    std::vector<bool> correct;
    for (const auto& message : sent(statics::IPLAY_ANSWER)) correct.push_back(message.member("correct")->boolean);
    return correct;
  }

  // Until `count` saves have gone and the teacher is heeded again, the manual clock running.
  bool saved_and_heeding(e2e::app_driver& driver, std::size_t count) {
    return pump_until(driver, [&] {
      driver.wait(0.05);
      return saves() == count && teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER;
    });
  }

  static std::string teacher_state() { return screen()->socket_network_var->currentTeacher_var; }

  // The newest board entry's value under `key`.
  static std::string newest(const std::string& key) {
    const auto& entries = screen()->_quiz_array_var;
    return entries && !entries->empty() ? entries->front()->text(key) : "<no entry>";
  }

  // Right picks from the first display position up to the last one, each past its save reply.
  void right_up_to_last_position(e2e::app_driver& driver, mcq_worksheet_class& sheet) {
    const int last = static_cast<int>(sheet.q_index_array_var.size()) - 1;
    for (int position = 0; position < last; ++position) {
      pick(driver, sheet, true);
      driver.wait(2.1);
      ASSERT_TRUE(pump_until(driver, [&] { return teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
      driver.tap("silver_bar_var.btn_next_var");
      driver.wait(0.5);
    }
  }

  // Whether any character of the sentence has that colour.
  static bool painted(const rt::TextField& field, std::uint32_t rgb) {
    for (std::size_t i = 0; i < field.length(); ++i) {
      if (field.text_format(i).color == rgb) return true;
    }
    return false;
  }

  // Wrong picks on the shown page until its last try has been used.
  static void wrong_to_the_last_try(e2e::app_driver& driver, mcq_worksheet_class& sheet) {
    const int tries = sheet.max_num_of_tries_array_var[sheet.q_index_array_var[sheet.ques_num_var]];
    for (int wrong = 1; wrong <= tries; ++wrong) {
      pick(driver, sheet, false);
      if (wrong < tries) driver.wait(3);
    }
  }

  // True once the reveal on the last page has run its common step, which shows the loading overlay.
  static bool reveal_on_last_page(e2e::app_driver& driver) {
    for (int step = 0; step < 200 && !driver.find("loading_var"); ++step) driver.wait(0.02);
    return bool(driver.find("loading_var"));
  }

  static bool board_below_screen() {
    return screen()->score_board_var->y() >= app::main::stage_fullScreenHeight;
  }

  // How many pixels within the shown text field's box change when the screen's background is taken away:
  // none where the text stands on a ground of its own, above the background's dots.
  static int background_showing_under(e2e::app_driver& driver, const rt::TextField& text) {
    const auto box = text.bounds_in(nullptr);
    // The pixels wholly inside the box.
    const rt::Rect region{std::ceil(box.x), std::ceil(box.y), std::floor(box.right()) - std::ceil(box.x),
                          std::floor(box.bottom()) - std::ceil(box.y)};
    std::vector<rt::PixelColor> with;
    for (int y = int(region.y); y < int(region.bottom()); ++y)
      for (int x = int(region.x); x < int(region.right()); ++x) with.push_back(driver.pixel(x, y));
    screen()->bg_var->set_visible(false);
    int changed = 0;
    std::size_t i = 0;
    for (int y = int(region.y); y < int(region.bottom()); ++y)
      for (int x = int(region.x); x < int(region.right()); ++x, ++i) {
        const auto now = driver.pixel(x, y);
        changed += now.r != with[i].r || now.g != with[i].g || now.b != with[i].b;
      }
    screen()->bg_var->set_visible(true);
    return changed;
  }

  static bool whole_on_screen(const rt::DisplayObject& shown) {
    constexpr double rounding = 0.01;
    const auto box = shown.bounds_in(nullptr);
    return box.x >= -rounding && box.y >= -rounding &&
           box.right() <= app::main::stage_fullScreenWidth + rounding &&
           box.bottom() <= app::main::stage_fullScreenHeight + rounding;
  }

  station::TeacherStation station;
  std::string qr_picture;
};

}  // namespace e2e
