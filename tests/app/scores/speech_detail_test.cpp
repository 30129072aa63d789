// The speech-score detail of the game score list: a speaking bar fetches its unit's word or sentence scores
// from the school server in the request's own order of arguments, shows them on a report card over the
// dimmed list (which then takes no taps or drags), stores them in the user's speech score file, and a
// failed fetch ends the overlay on the connection note with the job's code.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"
#include "app/say_package/score_list_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/display/text_field.h"
#include "tests/app/scores/scores_fixture.h"

namespace app_test {
namespace {

using app::quiz_score_chart_class;
using app::statics;

class speech_detail : public scores_fixture {
 protected:
  void SetUp() override {
    hub_fixture::SetUp();
    // Book 103 (level 1 unit 2) with a speech unit of three words and four sentences.
    serve_demo_school([this](json&, json& accounts) {
      accounts["accounts"][0]["speech_scores"].push_back(
          {{"id", "10354"}, {"score", 3}, {"percent", 50}, {"sentence", true}});
      const json words = {{"prefix", "w1_2_"},
                          {"zip", "speech/w1_2.zip"},
                          {"items", {{{"id", 10301}, {"text", "big"}},
                                     {{"id", 10302}, {"text", "small"}},
                                     {{"id", 10303}, {"text", "tall"}}}}};
      const json sentences = {{"prefix", "s1_2_"},
                              {"zip", "speech/s1_2.zip"},
                              {"items", {{{"id", 10351}, {"text", "A big ball."}},
                                         {{"id", 10352}, {"text", "Small red cup."}},
                                         {{"id", 10353}, {"text", "Tall green tree."}},
                                         {{"id", 10354}, {"text", "The cat is big."}}}}};
      write_text(folder_ / "files/speech/units.json",
                 json{{"units", {{{"book_id", "103"}, {"unit_key", "1_2"}, {"version", 1},
                                  {"words", words}, {"sentences", sentences}}}}}
                     .dump(2));
    });
  }

  // The bar of the unit's speaking row of that name.
  static std::shared_ptr<rt::Clip> speaking_bar(quiz_score_chart_class& list, const std::string& name) {
    return bar_where(list, [&](const quiz_score_chart_class::unit_scores& unit, const app::record& entry) {
      return unit.level + "_" + unit.unit == "1_2" && entry.text(statics::QUIZ_NAME_STATICS) == name;
    });
  }

  std::shared_ptr<app::score_list_class> card(quiz_score_chart_class& list) {
    return list.get_child_as<app::score_list_class>("score_list_class");
  }

  // The rows of the open card, as its list shows them: the text and the marker's frame.
  static std::vector<std::pair<std::string, int>> rows_of(app::score_list_class& card, const std::string& field) {
    std::vector<std::pair<std::string, int>> rows;
    auto list = card.btn_list_var->get_child_as<rt::Clip>("say_list_var");
    for (const auto& child : list->children()) {
      auto row = std::dynamic_pointer_cast<rt::Clip>(child);
      if (!row || !child->name().starts_with("list_object_")) continue;
      rows.emplace_back(text_of(*row, field), row->get_child_as<rt::Clip>("marker_var")->current_frame());
    }
    return rows;
  }

  // Drags the list until the bar's name shows in the middle of the screen, and taps the name.
  void tap_name_field_only(quiz_score_chart_class& list, rt::Clip& bar) {
    auto name = bar.get_child_by_name("quiz_name_field_var");
    const rt::Point grip = list.local_to_global({640, 150});
    const double off_by = name->bounds_in(nullptr).centre().y - 400;
    if (std::abs(off_by) > 200) press_and_release(grip, {grip.x, grip.y - off_by});
    loop->advance(0.1);
    tap(*name);
  }

  // The tap, and the fetch's replies.
  void tap_name_field(quiz_score_chart_class& list, rt::Clip& bar) {
    tap_name_field_only(list, bar);
    ASSERT_TRUE(settle());
    loop->advance(0.6);
  }
};

TEST_F(speech_detail, SayTheWordsShowsTheUnitsWordsMarkedByTheirStoredScores) {
  auto list = open_list();
  ASSERT_TRUE(list);
  auto words = speaking_bar(*list, "Say the Words");
  ASSERT_TRUE(words);
  // One of three words said right, on a speaking bar of the category "Speaking".
  EXPECT_EQ(text_of(*words->get_child_as<rt::Clip>("percentage_var"), "percentage_field_var"), "33%");
  EXPECT_EQ(text_of(*words, "quiz_type_field_var"), "Speaking");
  tap_name_field(*list, *words);
  auto shown = card(*list);
  ASSERT_TRUE(shown);
  // Scores 0, 2 and 4: not tried, right, wrong.
  EXPECT_EQ(rows_of(*shown, "word_text_var"),
            (std::vector<std::pair<std::string, int>>{{"big", 1}, {"small", 2}, {"tall", 3}}));
  // Five sixths of the list's shown width, centred on the list's frame.
  EXPECT_NEAR(shown->width(), 5.0 / 6 * (1280 - 128), 5);
  EXPECT_NEAR(shown->bounds_in_parent().centre().x, 640, 1);
  EXPECT_NEAR(shown->bounds_in_parent().centre().y, 400, 1);
  const auto asked = server->requests().to("getSpeechWords.php");
  ASSERT_EQ(asked.size(), 1u);
  const auto& fields = asked[0].fields;
  auto field = [&](const std::string& name) {
    auto found = fields.find(name);
    return found == fields.end() ? std::string("<none>") : found->second;
  };
  EXPECT_EQ(field("userID"), "pupil1");
  EXPECT_EQ(field("uid"), "1001");
  EXPECT_EQ(field("userType"), "student");
  EXPECT_EQ(field("teacherOrStudent"), "S");
  EXPECT_EQ(field("bookID"), "103");
  EXPECT_EQ(field("activityid"), "1");
  EXPECT_EQ(server->requests().to("getSpeechSentences.php").size(), 1u);
  // The fetched scores of both kinds replace what the score file held for the unit.
  std::ifstream file(app::SRGlobal::GetScoreXMLFileDir("student", "S", 1001));
  const std::string scores((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(scores.find("10302"), std::string::npos);
  EXPECT_NE(scores.find("10354"), std::string::npos);
  EXPECT_TRUE(input_open());
}

TEST_F(speech_detail, ReadTheSentenceShowsEachSentenceByItsWordFlags) {
  auto list = open_list();
  ASSERT_TRUE(list);
  auto sentences = speaking_bar(*list, "Read the Sentence");
  ASSERT_TRUE(sentences);
  // The mean of 50, 75, 0 and 50.
  EXPECT_EQ(text_of(*sentences->get_child_as<rt::Clip>("percentage_var"), "percentage_field_var"), "43%");
  tap_name_field(*list, *sentences);
  auto shown = card(*list);
  ASSERT_TRUE(shown);
  // 5 is 101: wrong; 7 is 111: right; 0: not tried; 3 on four words is 0011: wrong.
  EXPECT_EQ(rows_of(*shown, "sentence_text_var"),
            (std::vector<std::pair<std::string, int>>{
                {"A big ball.", 3}, {"Small red cup.", 2}, {"Tall green tree.", 1}, {"The cat is big.", 3}}));
}

TEST_F(speech_detail, UnderAnOpenCardTheListTakesNoTapsOrDragsUntilTheCardCloses) {
  auto list = open_list();
  ASSERT_TRUE(list);
  auto words = speaking_bar(*list, "Say the Words");
  auto sentences = speaking_bar(*list, "Read the Sentence");
  ASSERT_TRUE(words && sentences);
  tap_name_field(*list, *words);
  auto shown = card(*list);
  ASSERT_TRUE(shown);
  EXPECT_DOUBLE_EQ(list->scroll_container_var->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(list->pointer_var->alpha(), 0.5);
  const double list_y = list->scroll_container_var->y();
  const double pointer_y = list->pointer_var->y();
  // A drag on the list beside the card, a tap on the slider base and a press on the pointer do nothing.
  const rt::Point beside = list->local_to_global({40, 700});
  press_and_release(beside, {beside.x, beside.y - 300});
  const rt::Point base = list->base_var->bounds_in(nullptr).centre();
  stage->pointer_down(base.x, base.y + 200);
  stage->pointer_up(base.x, base.y + 200);
  const rt::Point grip = list->pointer_var->bounds_in(nullptr).centre();
  press_and_release(grip, {grip.x, grip.y + 300});
  loop->advance(2.5);
  EXPECT_DOUBLE_EQ(list->scroll_container_var->y(), list_y);
  EXPECT_DOUBLE_EQ(list->pointer_var->y(), pointer_y);
  EXPECT_EQ(server->requests().to("getSpeechSentences.php").size(), 1u);
  // The card's close gives the list back.
  tap(*shown->btn_list_var->get_child_by_name("btn_cross_var"));
  EXPECT_FALSE(card(*list));
  EXPECT_DOUBLE_EQ(list->scroll_container_var->alpha(), 1);
  tap_name_field(*list, *sentences);
  EXPECT_TRUE(card(*list));
}

TEST_F(speech_detail, AFailedFetchStopsTheOverlayOnTheConnectionNoteWithItsCode) {
  auto list = open_list();
  ASSERT_TRUE(list);
  server->switches().answer_http_status("getSpeechWords.php", 500);
  tap_name_field_only(*list, *speaking_bar(*list, "Say the Words"));
  ASSERT_TRUE(loop->pump_until([&] { return hub->error_var->shown(); }, 10));
  EXPECT_FALSE(card(*list));
  // The connection note (which its own re-test of the root then turns into the server-stream note).
  EXPECT_EQ(hub->error_var->error_type_var, statics::ERROR_TYPE_CONNECTION);
  auto code = std::dynamic_pointer_cast<rt::TextField>(hub->error_var->error_messages_var->find_by_name("error_id_var"));
  ASSERT_TRUE(code);
  EXPECT_NE(code->text().find("101"), std::string::npos) << code->text();
  EXPECT_TRUE(input_open());
}

}  // namespace
}  // namespace app_test
