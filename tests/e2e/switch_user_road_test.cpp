// Two pupils on one tablet, driven as children do: the first downloads "Hello, Sam!", whose pack brings its
// tracks into the tablet's shared "AUDIO", then hands over through the switch-user panel. Every view the
// second child meets is built from the second account alone: the audio player, the bookshelf's lending
// marks and the game score list.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "tests/app/tap_middle.h"
#include "tests/e2e/first_demo_book.h"

namespace {

const std::string first_title = "Hello, Sam!";
const std::string not_done = "NOT DONE";

app::menu_0_class& bookshelf() {
  return *app::main::instance->container_var->menu_0_var;
}

// What a child sees of its account.
struct account_views {
  std::string user;
  std::string first_book_mark;
  // The book's card on "All" and its slot (Starter, unit 1) on "Listen".
  bool first_card_open = false;
  bool first_slot_open = false;
  // The game score list's scores, as "level_unit name: score", the worksheets not done left out.
  std::set<std::string> scores;
};

class switch_user_road : public e2e::first_demo_book_test {
 protected:
  static account_views read_views(e2e::app_driver& driver) {
    account_views seen;
    seen.user = app::main::instance->user_data_obj_var.text(app::statics::LOCAL_USERID_STATIC);
    for (const auto& book : bookshelf().pack_array_var.at(0).listing) {
      if (book.naming == "0_0" && book.dot) seen.first_book_mark = book.dot->current_label();
    }
    read_player(driver, seen);
    read_score_list(driver, seen);
    return seen;
  }

  // Opens the player from its tab and closes it as a tap on the first category tab does.
  static void read_player(e2e::app_driver& driver, account_views& seen) {
    driver.tap("audio_tab_var");
    driver.wait(1);
    ASSERT_TRUE(bookshelf().playlist_var);
    for (const auto& list : bookshelf().playlist_var->container_array_var) {
      for (const auto& entry : list.entries) {
        if (list.name == "All" && entry.book && entry.book->title == first_title)
          seen.first_card_open = entry.open;
        if (list.name == "Listen" && entry.level == "0" && entry.first_unit == 1) {
          seen.first_slot_open = entry.slot_open(1);
        }
      }
    }
    app_test::tap_middle(driver.stage(), *bookshelf().pack_array_var.at(0).button);
    driver.wait(1);
    EXPECT_FALSE(bookshelf().playlist_var);
  }

  // The game score list of the shelf shown, from the scores side menu; it stays open.
  static void read_score_list(e2e::app_driver& driver, account_views& seen) {
    driver.tap("score_var");
    driver.wait(0.6);
    driver.tap("btn_quiz_score");
    std::shared_ptr<app::quiz_score_chart_class> list;
    for (int step = 0; step < 150 && !(list && !list->assessment_bag_var.empty()); ++step) {
      driver.wait(0.1);
      const auto& side_menu = bookshelf().side_menu_var;
      list = std::dynamic_pointer_cast<app::quiz_score_chart_class>(side_menu ? side_menu->score_info_var
                                                                              : nullptr);
    }
    ASSERT_TRUE(list && !list->assessment_bag_var.empty()) << "no game score list";
    driver.wait(1);  // the loading overlay fades and the input gate opens
    for (const auto& level : list->assessment_bag_var) {
      for (const auto& unit : level) {
        for (const auto& entry : unit.records) {
          const auto& name = entry->text(app::statics::QUIZ_NAME_STATICS);
          const auto& score = entry->text(app::statics::QUIZ_SCORE_STATICS);
          if (score != not_done) seen.scores.insert(unit.level + "_" + unit.unit + " " + name + ": " + score);
        }
      }
    }
  }

  static void switch_to(e2e::app_driver& driver, const std::string& user, const std::string& password) {
    driver.tap("score_var");
    driver.wait(0.6);
    driver.tap("btn_switchuser");
    driver.wait(1);
    driver.tap("username_field");
    driver.wait(0.5);
    driver.type(user);
    driver.tap("password_field");
    driver.wait(0.5);
    driver.type(password);
    driver.tap("btn_comfirm");
    // The panel's confirmation stays 3 s, then fades and the container is made again.
    for (int step = 0;
         step < 300 && app::main::instance->user_data_obj_var.text(app::statics::LOCAL_USERID_STATIC) != user;
         ++step) {
      driver.wait(0.1);
    }
    driver.wait(4.5);
    ASSERT_TRUE(driver.until_bookshelf_logo());
    driver.wait(1);
  }
};

// The book's lending mark on the bookshelf, and whether its card and its slot in the player are open.
void expect_first_book(const account_views& seen, const std::string& mark, bool tracks_open) {
  SCOPED_TRACE(seen.user);
  EXPECT_EQ(seen.first_book_mark, mark);
  EXPECT_EQ(seen.first_card_open, tracks_open);
  EXPECT_EQ(seen.first_slot_open, tracks_open);
}

TEST_F(switch_user_road, TheSecondPupilSeesOnlyItsOwnAccountAfterTheFirstDownloadedABook) {
  e2e::app_driver driver(settings);
  open_book_hub(driver);
  ASSERT_FALSE(HasFatalFailure());
  driver.tap("menu_1_var.btn_back_var");
  driver.wait(1.5);
  const account_views first = read_views(driver);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(first.user, "pupil1");
  expect_first_book(first, app::statics::MARKER_TYPE_BORROWED, true);

  switch_to(driver, "pupil2", "stories");
  ASSERT_FALSE(HasFatalFailure());
  const account_views second = read_views(driver);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(second.user, "pupil2");
  // The pack stays on the tablet, but the second pupil has not borrowed the book: its tracks stay locked
  // until that pupil's own Start.
  expect_first_book(second, app::statics::MARKER_TYPE_AVALIABLE, false);
  EXPECT_FALSE(first.scores.empty());
  // pupil2's scores are all of the upper shelf.
  EXPECT_EQ(second.scores, std::set<std::string>{});
}

}  // namespace
