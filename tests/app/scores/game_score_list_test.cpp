// The game score list of the demo pupil from the school server's document: the records grouped by level
// and unit in the order of their first appearance, each bar's percent and blocks by its score text, the
// unit's book icon and title, and the list's drag range, the slider's jump and its slide.

#include <gtest/gtest.h>

#include <cmath>

#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"
#include "runtime/display/text_field.h"
#include "tests/app/scores/scores_fixture.h"

namespace app_test {
namespace {

using app::quiz_score_chart_class;
using app::statics;

class game_score_list : public scores_fixture {
 protected:
  // The first bar whose record's score is `score`.
  static std::shared_ptr<rt::Clip> bar_of(quiz_score_chart_class& list, const std::string& score) {
    return bar_where(list, [&](const auto&, const app::record& entry) {
      return entry.text(statics::QUIZ_SCORE_STATICS) == score;
    });
  }

  // The colours of the bar's blocks, left to right.
  static std::vector<int> block_colours(const rt::Clip& bar) {
    std::vector<int> colours;
    const std::string art = "att_ui.bar_color_";
    for (const auto& child : bar.children()) {
      if (child->name().starts_with(art)) colours.push_back(std::stoi(child->name().substr(art.size())));
    }
    return colours;
  }

  rt::Point on_stage(const quiz_score_chart_class& list, double x, double y) {
    return list.local_to_global({x, y});
  }
};

TEST_F(game_score_list, EachScoreTextGivesItsPercentAndBlocks) {
  auto list = open_list();
  ASSERT_TRUE(list);
  struct score_case {
    std::string score;
    std::string shown;
    std::vector<int> colours;
  };
  const std::vector<int> up_to_seven{1, 2, 3, 4, 5, 6, 7};
  const std::vector<int> full{8, 8, 8, 8, 8, 8, 8, 8, 9, 10};
  for (const auto& [score, shown, colours] : std::vector<score_case>{
           {"2/3", "66%", up_to_seven},
           {"75", "75%", std::vector<int>(8, 8)},
           {"71", "71%", std::vector<int>(7, 8)},
           {"70", "70%", up_to_seven},
           {"97/97", "100%", full},
           {"0", "0%", {}},
           {"100", "100%", full},
           {"85.5", "85.5%", std::vector<int>{8, 8, 8, 8, 8, 8, 8, 8, 9}},
           {"-1", "-1%", {}}}) {
    SCOPED_TRACE(score);
    auto bar = bar_of(*list, score);
    ASSERT_TRUE(bar);
    auto percentage = bar->get_child_as<rt::Clip>("percentage_var");
    EXPECT_EQ(percentage->current_frame(), 1);
    EXPECT_EQ(text_of(*percentage, "percentage_field_var"), shown);
    EXPECT_FALSE(bar->get_child_by_name("attempt_var")->visible());
    EXPECT_EQ(block_colours(*bar), colours);
  }
  struct unscored_case {
    std::string score;
    int frame;
  };
  for (const auto& [score, frame] : std::vector<unscored_case>{
           {"Attempted", 3}, {"NOT DONE", 2}, {"", 2}, {" ", 2}}) {
    SCOPED_TRACE("[" + score + "]");
    auto bar = bar_of(*list, score);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->get_child_as<rt::Clip>("percentage_var")->current_frame(), frame);
    EXPECT_EQ(bar->get_child_by_name("attempt_var")->visible(), score == "Attempted");
    EXPECT_TRUE(block_colours(*bar).empty());
  }
}

TEST_F(game_score_list, UnitsStandInTheOrderOfTheirFirstAssessmentWithTheirBookIconAndTitle) {
  auto list = open_list();
  ASSERT_TRUE(list);
  std::vector<std::string> levels;
  for (const auto& level : list->assessment_bag_var) levels.push_back(level.front().level);
  // The catalogue lists a level 1 worksheet first, then level 2, then the Starter; level 3 is above the
  // pupil's level 2.
  EXPECT_EQ(levels, (std::vector<std::string>{"1", "2", "0"}));
  const auto& first_unit = list->assessment_bag_var[0][0];
  std::vector<std::string> names;
  for (const auto& score : first_unit.records) names.push_back(score->text(statics::QUIZ_NAME_STATICS));
  EXPECT_EQ(names, (std::vector<std::string>{"Farm Words", "Fill the Gap", "Farm Colours", "Word Match",
                                             "Read and Fill", "More Gaps", "Class Quiz", "Hear and Fill",
                                             "Picture Gaps", "Sound Gaps", "Say the Gap", "Picture Sounds",
                                             "Hear the Answer", "Farm Pictures to Type", "Picture and Sound",
                                             "Listen and Type"}));
  EXPECT_EQ(first_unit.records[1]->text(statics::QUIZ_CATEGORY_STATICS), "Grammar_2_1-1");
  EXPECT_EQ(text_of(*first_unit.bars[1], "quiz_type_field_var"), "Grammar");
  EXPECT_EQ(first_unit.bars[1]->name(), "1_1");
  auto block = list->unit_container_array[0];
  EXPECT_EQ(block->name(), "The Red Hen");
  EXPECT_EQ(block->get_child_as<rt::Clip>("icon_var")->current_frame(), 6);
  // Level 2 unit 1's book "A Day at the Farm" has icon frame 16.
  EXPECT_EQ(list->unit_container_array[10]->get_child_as<rt::Clip>("icon_var")->current_frame(), 16);
}

TEST_F(game_score_list, TheListDragsWithinItsRangeAndTheSliderJumpsAndSlidesToAUnit) {
  auto list = open_list();
  ASSERT_TRUE(list);
  const double g = statics::app_gap;
  auto& rows = *list->scroll_container_var;
  ASSERT_GT(list->scroll_amount_var, 0);
  const rt::Point start = on_stage(*list, 640, 150);
  press_and_release(start, {start.x, start.y - 50000});
  EXPECT_NEAR(rows.y(), g - list->scroll_amount_var, 1e-6);
  press_and_release(start, {start.x, start.y + 50000});
  EXPECT_NEAR(rows.y(), g, 1e-6);

  // A tap on the base a third of the way down jumps to the unit a third of the way through the list.
  auto& base = *list->base_var;
  auto& pointer = *list->pointer_var;
  const double n = static_cast<double>(list->unit_container_array.size());
  const std::size_t third = static_cast<std::size_t>(std::floor(n / 3));
  const double y = base.y() + base.height() / n * (static_cast<double>(third) + 0.5);
  const rt::Point jump = on_stage(*list, base.x() + base.width() / 2, y);
  stage->pointer_down(jump.x, jump.y);
  stage->pointer_up(jump.x, jump.y);
  EXPECT_NEAR(pointer.y(), y, 1e-6);
  EXPECT_EQ(pointer.current_frame(), 3);
  EXPECT_EQ(text_of(*pointer.get_child_as<rt::Clip>("label_var"), "index_var"),
            list->unit_container_array[third]->name());
  loop->advance(1.31);
  EXPECT_NEAR(rows.y(), -list->unit_container_array[third]->y(), 1e-6);
  loop->advance(1.0);
  EXPECT_EQ(pointer.current_frame(), 4);

  // Sliding the pointer to the bottom brings the last unit up; the release rests the pointer.
  const rt::Point grip = pointer.bounds_in(nullptr).centre();
  stage->pointer_down(grip.x, grip.y);
  stage->pointer_move(grip.x, grip.y + 2000);
  loop->advance(1.6);
  EXPECT_NEAR(pointer.y(), base.y() + base.height(), 1e-6);
  EXPECT_EQ(text_of(*pointer.get_child_as<rt::Clip>("label_var"), "index_var"),
            list->unit_container_array.back()->name());
  EXPECT_NEAR(rows.y(), -list->unit_container_array.back()->y(), 1e-6);
  stage->pointer_up(grip.x, grip.y + 2000);
  EXPECT_EQ(pointer.current_frame(), 1);
}

TEST_F(game_score_list, AnAccountOfLevelFiveSeesNoLevelSixScore) {
  auto list = open_list("pupil2");
  ASSERT_TRUE(list);
  // pupil2's lower shelf list: no level above 5 and levels by first appearance.
  for (const auto& level : list->assessment_bag_var) EXPECT_LE(std::stoi(level.front().level), 5);
  tap(*shelf(1).button);
  ASSERT_TRUE(settle());
  loop->advance(0.6);
  auto upper = open_chart_as<quiz_score_chart_class>();
  ASSERT_TRUE(upper);
  std::vector<std::string> levels;
  for (const auto& level : upper->assessment_bag_var) levels.push_back(level.front().level);
  EXPECT_EQ(levels, (std::vector<std::string>{"4", "5"}));
  ASSERT_TRUE(bar_of(*upper, "3/4"));
  EXPECT_FALSE(bar_of(*upper, "1/2"));
}

}  // namespace
}  // namespace app_test
