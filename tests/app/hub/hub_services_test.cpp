/*
 * Times the hub's shared services on the manual clock: the feedback voices with their follow-ups,
 * the pop game after a reward, and the progress overlays that close the stage's input. The fixture
 * keeps one list of named moments, filled by a frame callback that watches the shared sound
 * channel and by the follow-ups that tests pass in. Tests start a service, advance the loop and
 * look the moments up with at().
 */
#include <gtest/gtest.h>

#include "app/misc_package/container_main_class.h"
#include "app/misc_package/progress_overlay.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "runtime/anim/anim.h"
#include "runtime/media/channel.h"
#include "tests/app/hub/hub_fixture.h"

namespace {

using app::main;
using app::statics;

class hub_services : public app_test::hub_fixture {
 protected:
  void SetUp() override {
    hub_fixture::SetUp();
    start();
    hub->user_data_obj_var.set(statics::LOCAL_USERID_STATIC, std::string("pupil1"));
    hub->init_container_function();
    // Each change of the shared channel is noted on the frame that follows it.
    shared_channel = hub->sound_channel_var;
    // Compares once per frame, so a change is noted up to one frame late, and two changes within
    // one frame count as one.
    loop->on_frame([this] {
      if (hub->sound_channel_var == shared_channel) return;
      shared_channel = hub->sound_channel_var;
      noted.emplace_back("channel", loop->now());
    });
  }

  // Runs `f` on the clock and notes when; the shared channel's changes are noted too.
  std::function<void()> noting(const std::string& what) {
    // The time is read inside the call itself, so follow-ups have no frame lag and can be held to
    // 1e-9.
    return [this, what] { noted.emplace_back(what, loop->now()); };
  }

  // When the current shared channel completes.
  double completion_of_shared_channel() {
    // Minus one means not completed yet. The channel must be one that will complete, since the
    // loop below ends only then. The clock stops on the frame of completion, so callers count
    // their further advances from about there.
    double completed = -1;
    hub->sound_channel_var->on_complete([&] { completed = loop->now(); });
    while (completed < 0) loop->advance(loop->frame_interval());
    return completed;
  }

  bool has_pop_game(const app::container_main_class& container) const {
    for (const auto& child : container.children()) {
      if (std::dynamic_pointer_cast<app::spawn_pop_main_class>(child)) return true;
    }
    return false;
  }

  std::vector<std::pair<std::string, double>> noted;
  std::shared_ptr<rt::Channel> shared_channel;
};

// nth counts matches from zero and goes down only when the name fits. For a feedback voice,
// "channel" 0 is the voice itself and "channel" 1 the sound that replaces it. The result is -1
// when there is no such entry, so tests use the sign to ask whether something ran.
double at(const std::vector<std::pair<std::string, double>>& noted, const std::string& what, int nth = 0) {
  for (const auto& [name, when] : noted) {
    if (name == what && nth-- == 0) return when;
  }
  return -1;
}

// One frame at sixty per second, plus a little for rounding.
constexpr double frame_tolerance = 1.0 / 60 + 1e-9;

TEST_F(hub_services, AWrongAnswerWithTriesLeftSaysTryAgainAndFollowsUpAThirdOfASecondLater) {
  hub->wrong_vo_function(1, noting("follow-up"), true);
  const double wrong_ended = completion_of_shared_channel();
  loop->advance(1);
  EXPECT_NEAR(at(noted, "follow-up"), wrong_ended + 0.3, 1e-9);
  EXPECT_NEAR(at(noted, "channel", 1), wrong_ended, frame_tolerance);  // the try-again voice
}

TEST_F(hub_services, NoTriesLeftGivesTheAnswerIsVoiceTheFollowUpAndThePling) {
  hub->wrong_vo_function(0, noting("follow-up"), true);
  const double wrong_ended = completion_of_shared_channel();
  // Two seconds reach past both the follow-up at 1.5 and the pling at 1.6 after the wrong sound's
  // end.
  loop->advance(2);
  EXPECT_NEAR(at(noted, "channel", 1), wrong_ended, frame_tolerance);  // the answer-is voice
  EXPECT_NEAR(at(noted, "follow-up"), wrong_ended + 1.5, 1e-9);
  EXPECT_NEAR(at(noted, "channel", 2), wrong_ended + 1.6, frame_tolerance);  // the pling
}

TEST_F(hub_services, NoTriesLeftWithoutTheAnswerFollowsUpAtOnce) {
  hub->wrong_vo_function(0, noting("follow-up"), false);
  const double wrong_ended = completion_of_shared_channel();
  // No further advance is needed, because the follow-up runs at the moment the wrong sound
  // completes.
  EXPECT_NEAR(at(noted, "follow-up"), wrong_ended, 1e-9);
}

// A pick in the frame that shows a page comes before that page's question voice is due.
TEST_F(hub_services, AFeedbackVoiceDropsAQuestionVoiceStillDueSoItsFollowUpsRun) {
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "reward" : "wrong sound");
    // Without this, the second round could find the first round's follow-up and pass on it.
    noted.clear();
    hub->question_vo_function(0, 0);
    if (right) {
      hub->correct_vo_primary_function(noting("follow-up"), true, false);
    } else {
      hub->wrong_vo_function(1, noting("follow-up"), true);
    }
    auto feedback = hub->sound_channel_var;
    // A question voice that still came due would take over the shared channel, so the pointer must
    // be unchanged after this advance.
    loop->advance(0.1);
    EXPECT_EQ(hub->sound_channel_var, feedback) << "the feedback voice plays on";
    loop->advance(5);
    EXPECT_GE(at(noted, "follow-up"), 0);
  }
}

TEST_F(hub_services, AWrongSoundStoppedBeforeItsEndLetsItsChannelGo) {
  hub->wrong_vo_function(1, noting("follow-up"), true);
  std::weak_ptr<rt::Channel> wrong = hub->sound_channel_var;
  hub->sound_channel_var->stop();
  // Drops the hub's own reference to the stopped channel.
  hub->sound_channel_var = rt::Channel::idle();
  // During this advance the frame callback also moves its reference to the idle channel. The weak
  // pointer can then expire only if nothing else, such as a pending completion handler, still
  // holds the stopped one.
  loop->advance(2);
  EXPECT_TRUE(wrong.expired());
  // A negative time means the follow-up never ran: stopping a sound isn't completing it.
  EXPECT_LT(at(noted, "follow-up"), 0);
}

TEST_F(hub_services, ARewardSaysTheWordStartsThePopGameAndFollowsUpOnItsTimeline) {
  const double began = loop->now();
  auto word = main::built_in_sound_function("sound_correct");
  hub->correct_vo_primary_function(noting("follow-up"), true, true, word);
  // Stops just short of the two seconds at which the pop game is made. The next advance goes to
  // 3.49, past the word at 1.5, the game at 2 and the follow-up at 3.
  loop->advance(1.99);
  EXPECT_FALSE(has_pop_game(*hub->container_var));
  loop->advance(1.5);
  EXPECT_NEAR(at(noted, "channel", 1), began + 1.5, frame_tolerance);  // the word, after the reward voice
  EXPECT_TRUE(has_pop_game(*hub->container_var));
  EXPECT_NEAR(at(noted, "follow-up"), began + 3, 1e-9);
}

TEST_F(hub_services, WithoutThePopGameTheCounterResetAtTwoSecondsRunsTheFollowUpThen) {
  const double began = loop->now();
  // A count other than zero makes the reset visible. The same reset completes pending delayed
  // calls at once, which is why the follow-up comes at two seconds and not at three.
  hub->container_var->current_num_of_pop_times_var = 4;
  hub->correct_vo_primary_function(noting("follow-up"), false, false);
  loop->advance(2.5);
  EXPECT_NEAR(at(noted, "follow-up"), began + 2, 1e-9);
  EXPECT_EQ(hub->container_var->current_num_of_pop_times_var, 0);
  EXPECT_FALSE(has_pop_game(*hub->container_var));
}

TEST_F(hub_services, AMissingSoundIsSilentAndKeepsTheTimeline) {
  auto earlier = statics::misc_wrong_sound_var;
  statics::misc_wrong_sound_var = {"sound_that_is_not_there"};
  hub->wrong_vo_function(0, noting("follow-up"), false);
  loop->advance(0.1);
  // The sound list is static and shared with other tests, so it is put back before the check.
  statics::misc_wrong_sound_var = earlier;
  EXPECT_GE(at(noted, "follow-up"), 0);
}

TEST_F(hub_services, TapsAreRefusedUntilTheFadingVeilIsHidden) {
  auto loading = stage->find_by_name("loading_var");
  hub->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  EXPECT_FALSE(stage->input_enabled());
  EXPECT_EQ(hub->children().back(), loading);
  hub->stop_progress_function();
  // The gate opens as soon as progress stops, but the veil still covers the stage and takes the
  // hits until its fade ends, between 0.4 and 0.55 seconds.
  EXPECT_TRUE(stage->input_enabled());
  EXPECT_EQ(stage->hit_target(500, 500), loading);
  loop->advance(0.4);
  EXPECT_EQ(stage->hit_target(500, 500), loading);
  loop->advance(0.15);
  EXPECT_NE(stage->hit_target(500, 500), loading);
  EXPECT_FALSE(loading->visible());
  // The fade must leave the alpha at one, or the next show would bring up a transparent overlay.
  EXPECT_DOUBLE_EQ(loading->alpha(), 1);
}

TEST_F(hub_services, AShowDuringTheFadeKeepsTheOverlayWholeAndVisible) {
  auto loading = std::dynamic_pointer_cast<app::progress_overlay>(stage->find_by_name("loading_var"));
  hub->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  hub->stop_progress_function();
  loop->advance(0.25);
  hub->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  // Runs well past the end of the interrupted fade, which must no longer hide the overlay or open
  // the input.
  loop->advance(1);
  EXPECT_TRUE(loading->visible());
  EXPECT_DOUBLE_EQ(loading->alpha(), 1);
  EXPECT_FALSE(stage->input_enabled());
}

TEST_F(hub_services, AnimatingTheSavingOverlayShowsAQuarterBarAboveEveryLayer) {
  auto saving = std::dynamic_pointer_cast<app::progress_overlay>(stage->find_by_name("saving_var"));
  hub->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  // The loading overlay is already on top, so the saving one has to be moved above it.
  hub->animate_progress_function(0.25, statics::PROGRESS_TYPE_SAVE);
  EXPECT_EQ(hub->children().back(), saving);
  EXPECT_TRUE(saving->visible());
  ASSERT_TRUE(saving->bar_fill_var);
  EXPECT_NEAR(saving->bar_fill_var->width(), saving->full_length_var / 4, 1e-6);
  // Another type only closes the gate.
  hub->stop_progress_function();
  hub->show_progress_function("elsewhere");
  EXPECT_FALSE(stage->input_enabled());
}

}  // namespace
