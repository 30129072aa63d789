// The scores side menu: its two panels, the charts it makes for the shelf of the account and of the tab,
// the slot it empties before every new chart, home, the classroom and switch-user buttons, and the shield
// that covers the buttons while the web server cannot be reached.

#include <gtest/gtest.h>

#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/category_chart_class.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"
#include "tests/app/scores/scores_fixture.h"

namespace app_test {
namespace {

using app::category_chart_class;
using app::quiz_score_chart_class;

class score_side_menu : public scores_fixture {};

// Each turn serves the school with the first account's level replaced, then opens the bookshelf
// afresh. Level 0 gets the panel without btn_performance_chart and level 2 the one with it; the
// six other buttons are looked up on both.
TEST_F(score_side_menu, AStarterAccountHasNoPerformanceButtonAndEveryButtonShowsItsOwnLabel) {
  struct account_case {
    int level;
    bool performance;
  };
  for (const auto [level, performance] : {account_case{0, false}, account_case{2, true}}) {
    SCOPED_TRACE(level);
    serve_demo_school([level](json&, json& accounts) { accounts["accounts"][0]["level"] = level; });
    ASSERT_TRUE(open_bookshelf());
    EXPECT_EQ(bool(panel_button("btn_performance_chart")), performance);
    for (const auto& [button, label] : std::vector<std::pair<std::string, std::string>>{
             {"btn_quiz_score", "frame_game_score"},
             {"btn_category_chart", "frame_chart_category"},
             {"btn_book_chart", "frame_chart_book"},
             {"btn_iplay", "frame_iplay"},
             {"btn_switchuser", "frame_switchuser"},
             {"btn_menu", "frame_home"}}) {
      auto shown = panel_button(button);
      ASSERT_TRUE(shown) << button;
      EXPECT_EQ(shown->get_child_as<rt::Clip>("label_var")->current_label(), label) << button;
    }
    // Lets go of this turn's stage, so that the next account starts without it.
    stage.reset();
  }
}

TEST_F(score_side_menu, ALowerAccountsChartsAreForTheLowerShelfWhoseTabAloneShowsUntilHome) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  slide_in();
  // fly_toggle_var is true while the panel is out; choosing a chart slides it back in, hence false
  // further down.
  EXPECT_TRUE(bookshelf()->fly_toggle_var);
  tap_chart("btn_quiz_score");
  auto list = open_chart_as<quiz_score_chart_class>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->level_var, "lower");
  EXPECT_EQ(side_menu().category_level_var, "lower");
  EXPECT_FALSE(bookshelf()->fly_toggle_var);
  EXPECT_TRUE(shelf(0).button->visible());
  EXPECT_FALSE(shelf(1).button->visible());
  // The list leaves the badge and logos shown; it fills the chart area's width below the top bar.
  EXPECT_TRUE(badge()->visible());
  // The chart area starts a tenth of the way into the 1280 wide stage, at 128, so it is 1152 wide
  // and its middle lies at 704. A list exactly 1152 wide has its x at 128.
  const double left = 1280 / 10.0;
  EXPECT_NEAR(list->width(), 1280 - left, 1);
  EXPECT_NEAR(list->x(), left + (1280 - left) / 2 - list->width() / 2, 1e-6);
  EXPECT_TRUE(input_open());

  slide_in();
  tap(*panel_button("btn_menu"));
  loop->advance(0.5);
  // Home empties the chart slot, takes the backdrop away and brings back the tab that the open
  // chart had hidden.
  EXPECT_FALSE(side_menu().score_info_var);
  EXPECT_FALSE(side_menu().get_child_by_name("bg_var"));
  EXPECT_TRUE(shelf(1).button->visible());
  EXPECT_FALSE(bookshelf()->fly_toggle_var);
}

TEST_F(score_side_menu, AnUpperAccountsOpenChartIsMadeAnewForTheTabItSwitchesTo) {
  ASSERT_TRUE(open_bookshelf_and_wait("pupil2"));
  // For this account the menu holds the shelf with a trailing P, "upperP" or "lowerP", while the
  // chart made from it carries plain "upper" or "lower". The lower account's menu holds plain
  // "lower".
  ASSERT_EQ(side_menu().category_level_var, "upperP");
  // A tab change with no chart open changes nothing in the side menu.
  tap(*shelf(0).button);
  loop->advance(0.6);
  EXPECT_EQ(side_menu().category_level_var, "lowerP");
  EXPECT_FALSE(side_menu().score_info_var);
  EXPECT_FALSE(side_menu().get_child_by_name("bg_var"));
  slide_in();
  tap_chart("btn_quiz_score");
  auto lower = open_chart_as<quiz_score_chart_class>();
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->level_var, "lower");
  EXPECT_TRUE(badge()->visible());
  tap(*shelf(1).button);
  // A tab tap does not go through tap_chart, so the new chart's reply and the overlay's fade are
  // waited for here.
  ASSERT_TRUE(settle());
  loop->advance(0.6);
  auto upper = open_chart_as<quiz_score_chart_class>();
  ASSERT_TRUE(upper);
  // Holding the old chart in lower keeps it alive, so the two pointers cannot share an address by
  // reuse and its missing parent can still be checked.
  EXPECT_NE(upper, lower);
  EXPECT_EQ(upper->level_var, "upper");
  EXPECT_FALSE(lower->parent());
  // The badge shows with the lower chart and is hidden with the upper one, while both tabs stay
  // visible for this account.
  EXPECT_FALSE(badge()->visible());
  EXPECT_TRUE(shelf(0).button->visible());
}

TEST_F(score_side_menu, AnotherChartButtonRemovesTheOpenChartAtOnceAndMakesItsOwn04sLater) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  slide_in();
  tap_chart("btn_quiz_score");
  auto first = chart_object();
  ASSERT_TRUE(first);
  slide_in();
  // A bare tap, because tap_chart would advance 0.5 s and pass over the gap in which no chart
  // exists.
  tap(*panel_button("btn_category_chart"));
  EXPECT_FALSE(first->parent());
  EXPECT_FALSE(side_menu().score_info_var);
  // The backdrop stays at the bottom of the menu through the gap; only the chart on it is gone.
  EXPECT_EQ(side_menu().child_at(0)->name(), "bg_var");
  // 0.39 s and then 0.02 s more put the two checks on either side of the 0.4 s delay.
  loop->advance(0.39);
  EXPECT_FALSE(side_menu().score_info_var);
  loop->advance(0.02);
  auto category = open_chart_as<category_chart_class>();
  ASSERT_TRUE(category);
  EXPECT_EQ(category->level_var, "lower");
  // The chart is already in the slot, but input stays closed until its reply has come and the
  // overlay has faded.
  EXPECT_FALSE(input_open());
  ASSERT_TRUE(settle());
  loop->advance(0.6);
  EXPECT_TRUE(input_open());
  const auto asked = server->requests().to("primary_getAllUnitsCategories.php");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].fields.contains("categoryid"));
  // The category chart fits the chart area's height below the top bar, squeezed to its width.
  EXPECT_LE(category->width(), 1280 - 128 + 1e-6);
  // A higher index is drawn in front, so the panel can still slide over the open chart.
  EXPECT_TRUE(panel().parent() && side_menu().index_of(panel()) > side_menu().index_of(*category));
}

TEST_F(score_side_menu, AChartReplyAfterHomeFindsTheSlotEmptyAndChangesNothing) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  // The reply must be held back before the tap, or the chart could be filled before the menu
  // closes it.
  server->switches().stall("primary_getAllScoresVer2.php");
  slide_in();
  tap(*panel_button("btn_quiz_score"));
  loop->advance(0.5);
  // This pointer keeps the chart alive after the menu drops it, so the late reply's effect on it
  // can be looked at.
  auto waiting = chart_object();
  ASSERT_TRUE(waiting);
  side_menu().close_side_score_function();
  server->switches().release_all();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(side_menu().score_info_var);
  EXPECT_FALSE(waiting->parent());
  // No children means that the late reply built no rows in the removed chart.
  EXPECT_EQ(std::dynamic_pointer_cast<quiz_score_chart_class>(waiting)->num_children(), 0u);
}

TEST_F(score_side_menu, TheClassroomButtonOpensTheClassroomAndSwitchUserSlidesTheMenuOut) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  slide_in();
  tap(*panel_button("btn_iplay"));
  EXPECT_TRUE(container().iplay_var);
  // The classroom button leaves the panel out, which is why btn_switchuser can be tapped below
  // without another slide_in.
  EXPECT_TRUE(bookshelf()->fly_toggle_var);
  // The classroom screen's join prompt stands and fades the loading overlay out.
  loop->advance(1);
  container().remove_iplay_function();
  tap(*panel_button("btn_switchuser"));
  EXPECT_TRUE(container().get_child_by_name("switch_user_var"));
  EXPECT_FALSE(bookshelf()->fly_toggle_var);
}

TEST_F(score_side_menu, WhileTheRootIsSilentTheShieldCoversTheButtonsUntilACheckSucceeds) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto shield = panel_button("btn_shield_var");
  ASSERT_TRUE(shield);
  EXPECT_FALSE(shield->visible());
  server->switches().set_root_mode(school::ServerSwitches::RootMode::silent);
  tap(*bookshelf()->score_var);
  // The shield stands on frame 2 while a check of the root runs and on frame 1 once the check has
  // failed. Advancing 21 s outlasts the wait for a root that stays silent.
  EXPECT_EQ(shield->current_frame(), 2);
  loop->advance(21);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(shield->visible());
  EXPECT_EQ(shield->current_frame(), 1);
  // The shield takes the tap meant for the button under it, and checks again.
  tap(*panel_button("btn_quiz_score"));
  EXPECT_EQ(shield->current_frame(), 2);
  loop->advance(0.5);
  // After 0.5 s a chart button's tap would have filled the slot, so an empty slot shows that the
  // tap never reached the button.
  EXPECT_FALSE(side_menu().score_info_var);
  loop->advance(21);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(shield->visible());
  EXPECT_EQ(shield->current_frame(), 1);
  server->switches().set_root_mode(school::ServerSwitches::RootMode::answer);
  tap(*shield);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(shield->visible());
  // The same button that the shield had covered now opens its chart.
  tap_chart("btn_quiz_score");
  EXPECT_TRUE(open_chart_as<quiz_score_chart_class>());
}

}  // namespace
}  // namespace app_test
