// The pop-score game on the manual clock with a seeded random source: items that cross untapped, the pop
// with its points, the pop score's gain and loss with their bounds, the score sent to the school server,
// the badge, the allowance of pops since the last reset, the end of a points clip that silences the
// sounds, and the game's way out when its art lacks a points field or an item class.

#include <gtest/gtest.h>

#include <functional>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/pop_score_package/pop_score_display_class.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/text_field.h"
#include "tests/app/changed_art_library.h"
#include "tests/app/scores/scores_fixture.h"

namespace app_test {
namespace {

using app::spawn_pop_main_class;
using app::statics;

class pop_game : public scores_fixture {
 protected:
  void SetUp() override {
    scores_fixture::SetUp();
    ASSERT_TRUE(open_bookshelf_and_wait());
  }

  std::string pop_score() { return hub->user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC); }
  void set_account(const std::string& key, const std::string& value) { hub->user_data_obj_var.set(key, value); }
  std::shared_ptr<spawn_pop_main_class> game() { return container().get_child_as<spawn_pop_main_class>("pop_item_var"); }

  // A game whose first item is one that `wanted` takes: the first seed from 1 that makes one.
  std::shared_ptr<spawn_pop_main_class> start_game(const std::function<bool(spawn_pop_main_class&)>& wanted) {
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
      app::main::seed_random_function(seed);
      container().init_pop_item_function(true);
      if (game() && game()->item_var && wanted(*game())) return game();
      container().destroy_pop_item_function();
    }
    ADD_FAILURE() << "no seed gives the item";
    return nullptr;
  }

  static bool gains(spawn_pop_main_class& g) { return g.item_gains_var; }
  static bool loses(spawn_pop_main_class& g) { return !g.item_gains_var; }

  // Presses the item where it is now, and lets its points clip play out.
  void pop() {
    auto item = game()->item_var;
    const rt::Point at = item->bounds_in(nullptr).centre();
    stage->pointer_down(at.x, at.y);
    stage->pointer_up(at.x, at.y);
  }

  // Moves a crossing item into the middle of the screen, where a finger can press it.
  void hold_in_view() {
    auto item = game()->item_var;
    rt::anim::stop_tweens_of(*item);
    item->set_position(600, 500);
  }

  std::string points_shown() {
    auto points = game()->item_var->get_child_as<rt::Clip>("points_container_var");
    auto holder = points->get_child_as<rt::Container>("points_field_container_var");
    return text_of(*holder, "points_field_var");
  }

  std::vector<std::string> sent_scores() {
    std::vector<std::string> sent;
    for (const auto& request : server->requests().to("savePopScore.php")) {
      sent.push_back(request.fields.find("popScore")->second);
    }
    return sent;
  }
};

TEST_F(pop_game, APopShowsItsPointsChangesThePopScoreAndSendsIt) {
  struct score_case {
    std::string before;
    bool gain;
    std::function<std::string(int points)> after;
    std::function<std::string(int points)> shown;
  };
  const auto plus = [](int points) { return std::string("+").append(std::to_string(points)); };
  const auto minus = [](int points) { return std::string("-").append(std::to_string(points)); };
  for (const auto& [before, gain, after, shown] : std::vector<score_case>{
           {"12", true, [](int p) { return std::to_string(12 + p); }, plus},
           // One below 9999 the gain is added in full.
           {"9998", true, [](int p) { return std::to_string(9998 + p); }, plus},
           // From 9999 on a gain adds nothing, though the clip still shows it.
           {"9999", true, [](int) { return std::string("9999"); }, plus},
           {"12000", true, [](int) { return std::string("12000"); }, plus},
           {"3", false, [](int p) { return std::to_string(std::max(0, 3 - p)); }, minus},
           // An empty stored score counts as 0.
           {"", true, [](int p) { return std::to_string(p); }, plus}}) {
    SCOPED_TRACE(before);
    set_account(statics::LOCAL_POPSCORE_STATIC, before);
    container().reset_current_num_of_pop_times_function();
    auto started = start_game(gain ? gains : loses);
    ASSERT_TRUE(started);
    hold_in_view();
    const int points = started->item_points_var;
    pop();
    EXPECT_EQ(container().current_num_of_pop_times_var, 1);
    EXPECT_EQ(started->item_var->current_frame(), started->item_var->total_frames());
    EXPECT_EQ(points_shown(), shown(points));
    EXPECT_EQ(pop_score(), after(points));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(sent_scores().empty());
    EXPECT_EQ(sent_scores().back(), after(points));
    EXPECT_EQ(text_of(*badge()->badge_var, "pop_score_text_var"), after(points));
    container().destroy_pop_item_function();
  }
}

TEST_F(pop_game, TheGameOffersItemsUntilTheAllowanceOfPopsSinceTheResetIsReached) {
  set_account(statics::LOCAL_HOWMANY_STATIC, "3");
  container().reset_current_num_of_pop_times_function();
  ASSERT_TRUE(start_game([](spawn_pop_main_class&) { return true; }));
  for (int popped = 1; popped <= 3; ++popped) {
    SCOPED_TRACE(popped);
    ASSERT_TRUE(game());
    hold_in_view();
    pop();
    loop->advance(1.3);
  }
  EXPECT_FALSE(game());
  EXPECT_EQ(container().current_num_of_pop_times_var, 3);
  // Without a reset the next game ends after one pop; a second start while it runs makes no second game.
  container().init_pop_item_function(true);
  auto next = game();
  ASSERT_TRUE(next);
  container().init_pop_item_function(true);
  EXPECT_EQ(game(), next);
  hold_in_view();
  pop();
  loop->advance(1.3);
  EXPECT_FALSE(game());
}

TEST_F(pop_game, WithoutAnAllowanceEveryGameEndsAfterItsFirstPop) {
  for (const std::string allowance : {"", "0"}) {
    SCOPED_TRACE("[" + allowance + "]");
    set_account(statics::LOCAL_HOWMANY_STATIC, allowance);
    container().reset_current_num_of_pop_times_function();
    container().init_pop_item_function(true);
    ASSERT_TRUE(game());
    hold_in_view();
    pop();
    loop->advance(1.3);
    EXPECT_FALSE(game());
  }
}

TEST_F(pop_game, AnItemNobodyTapsIsFollowedAtOnceByAnotherAndNothingIsCounted) {
  auto started = start_game([](spawn_pop_main_class&) { return true; });
  ASSERT_TRUE(started);
  auto first = started->item_var;
  loop->advance(spawn_pop_main_class::longest_crossing_seconds + 0.05);
  ASSERT_TRUE(game());
  EXPECT_NE(game()->item_var, first);
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(container().current_num_of_pop_times_var, 0);
  EXPECT_TRUE(server->requests().to("savePopScore.php").empty());
}

TEST_F(pop_game, TheEndOfThePointsClipSilencesEverySound) {
  set_account(statics::LOCAL_HOWMANY_STATIC, "5");
  ASSERT_TRUE(start_game(gains));
  hold_in_view();
  pop();
  loop->advance(1.2);
  // A voice-over that starts just before the points clip ends never plays to its end.
  hub->play_on_shared_channel_function(app::main::built_in_sound_function("sound_correct_0"));
  bool completed = false;
  hub->sound_channel_var->on_complete([&] { completed = true; });
  loop->advance(0.1);
  const double stopped_at = hub->sound_channel_var->position();
  loop->advance(5);
  EXPECT_FALSE(completed);
  EXPECT_DOUBLE_EQ(hub->sound_channel_var->position(), stopped_at);
  // The next item comes.
  ASSERT_TRUE(game());
  EXPECT_EQ(game()->item_var->current_frame() < game()->item_var->total_frames(), true);
}

TEST_F(pop_game, TheBadgeExpandsOverAVeilAndHidesTheSwitchUserPanel) {
  auto& shown = *badge();
  tap(*shown.badge_var);
  EXPECT_EQ(shown.badge_var->current_frame(), 2);
  EXPECT_TRUE(shown.get_child_by_name("black_screen_var")->visible());
  // A tap on the veil collapses it again.
  stage->pointer_down(900, 700);
  stage->pointer_up(900, 700);
  EXPECT_EQ(shown.badge_var->current_frame(), 1);
  EXPECT_FALSE(shown.get_child_by_name("black_screen_var")->visible());
  // The switch-user panel, which covers the screen, is hidden while the badge is expanded.
  container().init_switch_user_function();
  auto panel = container().get_child_by_name("switch_user_var");
  rt::PointerEvent click(rt::event_type::click, {0, 0}, {0, 0});
  shown.badge_var->dispatch(click);
  EXPECT_FALSE(panel->visible());
  shown.badge_var->dispatch(click);
  EXPECT_TRUE(panel->visible());
}

// The library of the app with the pop items' art changed by `change`.
class pop_game_art : public pop_game {
 protected:
  void SetUp() override {
    art_ = std::make_unique<changed_art_library>("scores.json", [this](json& classes) { change(classes); });
    pop_game::SetUp();
  }

  void TearDown() override {
    pop_game::TearDown();
    art_.reset();
  }

  virtual void change(json& classes) = 0;

  template <class each>
  static void for_each_item(json& classes, each&& call) {
    for (auto& [name, description] : classes.items()) {
      if (name.starts_with("common_ui.") && name.ends_with("_class")) call(name, description);
    }
  }

 private:
  std::unique_ptr<changed_art_library> art_;
};

class pop_game_without_points : public pop_game_art {
  void change(json& classes) override {
    for_each_item(classes, [](const std::string&, json& item) {
      auto& popped = item["frames"].back()["children"];
      for (std::size_t i = popped.size(); i-- > 0;) {
        if (popped[i].value("name", "") == "points_container_var") popped.erase(i);
      }
    });
  }
};

TEST_F(pop_game_without_points, APopWithoutItsPointsClipEnds30FramesLater) {
  set_account(statics::LOCAL_HOWMANY_STATIC, "1");
  container().reset_current_num_of_pop_times_function();
  ASSERT_TRUE(start_game([](spawn_pop_main_class&) { return true; }));
  hold_in_view();
  pop();
  EXPECT_EQ(container().current_num_of_pop_times_var, 1);
  loop->advance(29.0 / 24);
  EXPECT_TRUE(game());
  loop->advance(2.0 / 24);
  EXPECT_FALSE(game());
}

class pop_game_without_items : public pop_game_art {
  void change(json& classes) override {
    std::vector<std::string> items;
    for_each_item(classes, [&](const std::string& name, json&) { items.push_back(name); });
    for (const auto& name : items) classes.erase(name);
  }
};

TEST_F(pop_game_without_items, AnItemClassTheLibraryLacksEndsTheGame) {
  container().init_pop_item_function(true);
  EXPECT_FALSE(game());
}

}  // namespace
}  // namespace app_test
