// The bookshelf's top bar: the update reminder or the forced-update note, the school logo with its
// fallback and the splash fade, the scores button rule with the side menu's slide, the level buttons of
// the performance chart and the pop-score badge; and the panels it hosts beside the shelves (the audio
// player's tab, a level chosen by the side menu).

#include <gtest/gtest.h>

#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/login_package/splash_screen_main_class.h"
#include "app/misc_package/statics.h"
#include "app/pop_score_package/pop_score_display_class.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "runtime/anim/anim.h"
#include "runtime/display/bitmap.h"
#include "tests/app/changed_art_library.h"
#include "tests/app/shelf/shelf_fixture.h"
#include "tests/runtime/device/browser_stand_in.h"

namespace app_test {
namespace {

// Adds made-up chart levels and a check of the splash to the shelf fixture, for the tests that
// look at the bar around the shelves.
class bookshelf_top_bar : public shelf_fixture {
 protected:
  // The performance chart's levels "0", "1" and "2", each with one score.
  static app::level_slots starter_and_two_levels() {
    app::level_slots slots;
    for (const char* level : {"0", "1", "2"}) {
      // The record carries nothing but its level, which is all that the level buttons' names and
      // texts are checked against.
      auto score =
          std::make_shared<app::record>(app::record{{app::statics::QUIZ_LEVEL_STATICS, std::string(level)}});
      slots.push_back({{{score}}});
    }
    return slots;
  }

  // The splash has been asked to fade off the bookshelf.
  bool splash_fading() const {
    // The splash is dropped once its fade ends, so the pointer is tested before it is
    // dereferenced.
    return hub->splash_screen_var && rt::anim::is_tweening(*hub->splash_screen_var);
  }
};

// One row of the version table: what the school announces, and which of the two notices an app of
// version 1.2.3 then shows. No row expects both.
struct version_case {
  std::string latest;
  bool forced;
  bool reminder;
  bool update_note;
};

class bookshelf_versions : public shelf_fixture, public testing::WithParamInterface<version_case> {};

TEST_P(bookshelf_versions, AnAppOfVersionOneTwoThreeIsRemindedOnlyOfANewerVersion) {
  const auto& [latest, forced, reminder, update_note] = GetParam();
  // SetUp has already served the unchanged school. This stops that server and starts another on a
  // rebuilt folder, so it has to come before the bookshelf opens and asks for the settings.
  serve_demo_school([&](json& school, json&) {
    school["app"]["latest_version"] = latest;
    school["app"]["force_update"] = forced;
  });
  ASSERT_TRUE(open_bookshelf("pupil1", "1.2.3"));
  auto& books = *bookshelf();
  EXPECT_EQ(bool(books.update_reminder_var), reminder);
  // An error box of another type, or one that is not shown, does not count as the update note.
  EXPECT_EQ(hub->error_var->shown() && hub->error_var->error_type_var == app::statics::ERROR_TYPE_UPDATE,
            update_note);
  // The three rows without a reminder end here, since the checks below dereference it.
  if (!reminder) return;
  EXPECT_EQ(text_of(*books.update_reminder_var, "update_text_var"),
            "*New update avaliable. Click to download.");
  // The reminder ends before the scores button begins, so the two do not overlap.
  EXPECT_LT(books.update_reminder_var->x() + books.update_reminder_var->width(), books.score_var->x());
  // The splash must have faded before a tap can reach the reminder.
  loop->advance(4.1);
  test::BrowserStandIn browser;
  tap(*books.update_reminder_var);
  ASSERT_TRUE(browser.wait_for(*loop, 1));
  // The reminder opens the update page on the school's own server.
  EXPECT_EQ(browser.opened().back(), base() + "files/update/index.html");
}

// 1.10.0 is newer than 1.2.3 only when the parts are compared as numbers, 10 against 2; as text it
// would sort before it. An equal or an older version brings no notice. When the update is forced,
// the note takes the place of the reminder.
INSTANTIATE_TEST_SUITE_P(cases, bookshelf_versions,
                         testing::Values(version_case{"1.3.0", false, true, false},
                                         version_case{"1.10.0", false, true, false},
                                         version_case{"1.2.3", false, false, false},
                                         version_case{"1.2.2", false, false, false},
                                         version_case{"1.3.0", true, false, true}));

TEST_F(bookshelf_top_bar, TheSchoolLogoIsStoredUnderItsOwnNameAndStandsBesideTheStandardLogo) {
  ASSERT_TRUE(open_bookshelf());
  // The logo is a download of its own, so the test allows up to 10 s for it after the shelf
  // stands.
  ASSERT_TRUE(loop->pump_until([this] { return bool(bookshelf()->logo_var); }, 10));
  auto& books = *bookshelf();
  // On the device the logo gets a fixed name, whatever the school calls its file.
  EXPECT_TRUE(std::filesystem::exists(storage.root() / "custom_logo.PNG"));
  ASSERT_TRUE(std::dynamic_pointer_cast<rt::Bitmap>(books.logo_var));
  EXPECT_TRUE(books.logo_var->mask());
  ASSERT_TRUE(books.standard_logo);
  EXPECT_NEAR(books.standard_logo->height(), books.logo_var->height(), 1e-6);
  // The school's logo stands on the left with at least one gap before the standard one. The 1e-6
  // only absorbs rounding.
  EXPECT_LE(books.logo_var->x() + books.logo_var->width() + app::statics::app_gap,
            books.standard_logo->x() + 1e-6);
  // One gap is left free above and one below within the bar.
  EXPECT_LE(books.logo_var->height(), app::statics::bar_height - 2 * app::statics::app_gap + 1e-6);
  EXPECT_TRUE(splash_fading());
}

TEST_F(bookshelf_top_bar, AFailedLogoDownloadWithNoStoredFileShowsTheStandardLogoAndThenFadesTheSplash) {
  // Only the temporary copy loses its logo. The school's settings still name it, so the app asks
  // for a file that is not there.
  std::filesystem::remove(folder_ / "files/logo/school_logo.png");
  ASSERT_TRUE(open_bookshelf());
  ASSERT_TRUE(loop->pump_until([this] { return bool(bookshelf()->logo_var); }, 10));
  auto& books = *bookshelf();
  // The fallback is the same object in both members, not a second picture.
  EXPECT_EQ(books.logo_var, books.standard_logo);
  EXPECT_FALSE(std::filesystem::exists(storage.root() / "custom_logo.PNG"));
  EXPECT_TRUE(splash_fading());
  // At this point the fade has only begun; the splash object goes when it ends.
  EXPECT_TRUE(hub->splash_screen_var);
  loop->advance(4.1);
  EXPECT_FALSE(hub->splash_screen_var);
}

TEST_F(bookshelf_top_bar, WithoutASchoolLogoTheStandardLogoIsCentredInTheFreeStretchAtOnce) {
  // With no logo named there is nothing to download, so no wait for logo_var follows the opening
  // as it does in the tests above.
  serve_demo_school([](json& school, json&) { school["school"].erase("logo"); });
  ASSERT_TRUE(open_bookshelf());
  auto& books = *bookshelf();
  ASSERT_TRUE(books.standard_logo);
  EXPECT_EQ(books.logo_var, books.standard_logo);
  // The side menu's parent is the bookshelf, where the badge's holder is also found by name.
  const auto& badge =
      *books.side_menu_var->parent()->get_child_as<app::pop_score_display_class>("pop_score_var")->badge_var;
  const double stretch_left = badge.x() + badge.width();
  // The free stretch is the 1152 px of the book area less the badge, the scores button, the
  // reminder and three gaps. With widths of 100, 60 and 200 and gaps of 8, for instance, 768 px
  // would be left and the logo's middle would stand 384 px right of the badge.
  const double stretch = 1152 - badge.width() - books.score_var->width() -
                         books.update_reminder_var->width() - 3 * app::statics::app_gap;
  EXPECT_NEAR(books.standard_logo->x() + books.standard_logo->width() / 2, stretch_left + stretch / 2, 1e-6);
  EXPECT_TRUE(splash_fading());
}

TEST_F(bookshelf_top_bar, ALowerPrimaryPupilHasTheScoresButtonOnlyOnLowerShelves) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto& books = *bookshelf();
  auto& art = *books.side_menu_var->side_menu_var;
  // Parked means that the menu's left edge is on the stage's right edge, just out of sight. Slid
  // in, its right edge is there instead.
  const double parked = 1280;
  EXPECT_NEAR(art.x(), parked, 1e-6);
  tap(*books.score_var);
  loop->advance(0.5);
  EXPECT_TRUE(books.fly_toggle_var);
  EXPECT_NEAR(art.x() + art.width(), 1280, 1e-6);
  // Leaving the lower shelf hides the button and parks the menu at once, without a slide, but
  // fly_toggle_var stays true.
  tap(*shelf(1).button);
  EXPECT_FALSE(books.score_var->visible());
  EXPECT_NEAR(art.x(), parked, 1e-6);
  EXPECT_TRUE(books.fly_toggle_var);
  tap(*shelf(0).button);
  EXPECT_TRUE(books.score_var->visible());
  // Because the flag was still true, this tap only turns it back to false and the menu stays
  // parked. It takes the next tap to slide it in.
  tap(*books.score_var);
  loop->advance(0.5);
  EXPECT_FALSE(books.fly_toggle_var);
  EXPECT_NEAR(art.x(), parked, 1e-6);
  tap(*books.score_var);
  loop->advance(0.5);
  EXPECT_NEAR(art.x() + art.width(), 1280, 1e-6);
  // A touch on the shelf counts the menu as out without moving it: the next tap slides it in again.
  const rt::Point book = centre(*shelf(0).listing[12].button);
  // 10 px of vertical travel is too much for a tap, so no book opens and covers the bar.
  press_and_release(book, {book.x, book.y + 10});
  EXPECT_FALSE(books.fly_toggle_var);
  tap(*books.score_var);
  loop->advance(0.5);
  EXPECT_NEAR(art.x() + art.width(), 1280, 1e-6);
  // The flag and the menu's position agree again, so a single tap parks it.
  tap(*books.score_var);
  loop->advance(0.5);
  EXPECT_NEAR(art.x(), parked, 1e-6);
}

TEST_F(bookshelf_top_bar, AnUpperPrimaryPupilKeepsTheScoresButtonOnEveryShelf) {
  ASSERT_TRUE(open_bookshelf_and_wait("pupil2"));
  auto& books = *bookshelf();
  // This pupil's own shelf is the upper one, at index 1.
  EXPECT_EQ(books.cat_chose, 1);
  // The order covers both changes, from lower to upper and back. The side menu's category has to
  // follow the shelf each time.
  for (std::size_t tab : {0u, 1u, 0u}) {
    tap(*shelf(tab).button);
    EXPECT_TRUE(books.score_var->visible());
    EXPECT_EQ(books.side_menu_var->category_level_var, tab == 0 ? "lowerP" : "upperP");
  }
}

TEST_F(bookshelf_top_bar, LevelButtonsReadTheirLevelsAndOneIsChosenAtATime) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto& books = *bookshelf();
  books.init_performance_level_button_function(starter_and_two_levels());
  ASSERT_EQ(books.level_buttons_var.size(), 3u);
  // Frame 1 is the chosen look and frame 2 the other. The first level is chosen from the start.
  auto frames = [&] {
    std::vector<int> shown;
    for (const auto& button : books.level_buttons_var) shown.push_back(button->current_frame());
    return shown;
  };
  std::vector<std::string> texts;
  for (const auto& button : books.level_buttons_var) texts.push_back(text_of(*button, "labling_text_var"));
  EXPECT_EQ(texts, (std::vector<std::string>{"Starter", "Level 1", "Level 2"}));
  EXPECT_EQ(frames(), (std::vector<int>{1, 2, 2}));
  tap(*books.level_buttons_var[2]);
  EXPECT_EQ(frames(), (std::vector<int>{2, 2, 1}));
  // The button's name keeps the raw level, while its text is made for reading: "0" reads Starter
  // and "2" reads Level 2.
  EXPECT_EQ(books.level_buttons_var[2]->name(), "2");
  // This copy keeps the button alive after the list is emptied, so that its removal from the
  // display can be checked.
  auto first = books.level_buttons_var[0];
  books.remove_performance_level_button_function();
  EXPECT_TRUE(books.level_buttons_var.empty());
  EXPECT_FALSE(first->parent());
}

// A level button whose art has no label still takes taps.
class bookshelf_unlabelled_level_buttons : public bookshelf_top_bar {
 protected:
  // A member is built with the fixture, before SetUp runs, so the changed art is in place when the
  // bookshelf is opened.
  changed_art_library art_{"bookshelf.json", [](nlohmann::json& classes) {
                             for (auto& frame : classes["btn_level_short_linkage"]["frames"]) {
                               auto& children = frame["children"];
                               // Counting down keeps the indices right, since erasing a child
                               // shifts only those already visited. The test before the decrement
                               // also ends the loop for an empty list without wrapping the
                               // unsigned index.
                               for (std::size_t i = children.size(); i-- > 0;) {
                                 // Children without a name yield the default here and are kept.
                                 if (children[i].value("name", "") == "labling_text_var") children.erase(i);
                               }
                             }
                           }};
};

TEST_F(bookshelf_unlabelled_level_buttons, TakeTaps) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto& books = *bookshelf();
  books.init_performance_level_button_function(starter_and_two_levels());
  ASSERT_EQ(books.level_buttons_var.size(), 3u);
  // Confirms that the label is really gone; otherwise the tap would prove nothing new.
  EXPECT_FALSE(books.level_buttons_var[2]->get_child_by_name("labling_text_var"));
  tap(*books.level_buttons_var[2]);
  EXPECT_EQ(books.level_buttons_var[0]->current_frame(), 2);
  EXPECT_EQ(books.level_buttons_var[2]->current_frame(), 1);
}

TEST_F(bookshelf_top_bar, TheBadgeShowsThePopScoreAndToggles) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto badge = bookshelf()->get_child_as<app::pop_score_display_class>("pop_score_var");
  ASSERT_TRUE(badge && badge->badge_var);
  EXPECT_EQ(text_of(*badge->badge_var, "pop_score_text_var"), "12");
  EXPECT_EQ(badge->badge_var->current_frame(), 1);
  tap(*badge->badge_var);
  EXPECT_EQ(badge->badge_var->current_frame(), 2);
  // A tap also moves the badge's holder to the end of the child list, which puts it in front of
  // the bar's other parts.
  EXPECT_EQ(bookshelf()->children().back(), badge);
  tap(*badge->badge_var);
  EXPECT_EQ(badge->badge_var->current_frame(), 1);
}

TEST_F(bookshelf_top_bar, TheAudioTabReplacesTheShelvesUntilACategoryTabIsTapped) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto& books = *bookshelf();
  tap(*books.audio_tab_var);
  // The player stops the loading overlay; the overlay fades before the next tap.
  loop->advance(1);
  ASSERT_TRUE(books.playlist_var);
  // Held so that the same player can be recognised after a second tap, and its removal checked
  // once the bookshelf has let go of it.
  auto player = books.playlist_var;
  EXPECT_FALSE(shelf(0).holder->visible());
  EXPECT_FALSE(books.logo_var->visible());
  EXPECT_TRUE(books.audio_tab_var->get_child_by_name("arrow_var")->visible());
  // Tapping the tab that is already open keeps the player and does not build another.
  tap(*books.audio_tab_var);
  EXPECT_EQ(books.playlist_var, player);
  tap(*shelf(1).button);
  EXPECT_FALSE(books.playlist_var);
  EXPECT_FALSE(player->parent());
  EXPECT_TRUE(books.logo_var->visible());
  EXPECT_TRUE(shelf(1).holder->visible());
  EXPECT_FALSE(books.audio_tab_var->get_child_by_name("arrow_var")->visible());
}

TEST_F(bookshelf_top_bar, ChoosingALevelFromOutsideHidesTheOtherTabsUntilTheyAreReset) {
  ASSERT_TRUE(open_bookshelf_and_wait("pupil2"));
  auto& books = *bookshelf();
  // This pupil starts on the upper shelf, so choosing the lower one is a real change of shelf.
  books.external_choose_level_function("lowerP", true);
  EXPECT_TRUE(shelf(0).button->visible());
  EXPECT_FALSE(shelf(1).button->visible());
  EXPECT_EQ(books.cat_chose, 0);
  EXPECT_TRUE(shelf(0).holder->visible());
  EXPECT_EQ(books.side_menu_var->category_level_var, "lowerP");
  // The reset brings the hidden tab back but does not choose it, so its arrow stays hidden.
  books.reset_tabs_function();
  EXPECT_TRUE(shelf(1).button->visible());
  EXPECT_FALSE(shelf(1).button->get_child_by_name("arrow_var")->visible());
}

}  // namespace
}  // namespace app_test
