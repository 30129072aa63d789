/*
 * Drives clips built from hand-made keyframes and checks which children, labels and scripts each
 * frame brings. Children are compared by pointer to tell a kept instance from a new one. Playback
 * moves with the scene's manual clock, while the go_to calls change frames at once. The last test
 * has a clip lose its owners in the middle of its own frame script.
 */
#include "runtime/display/clip.h"

#include <gtest/gtest.h>

#include "scene.h"

namespace {

// The factory makes a new Container at each call, so a child made again has another address than
// the one it replaces. The key stands for the content: placements here that share a name also
// share a key.
rt::FramePlacement placed(const std::string& name, const std::string& key, double x = 0) {
  rt::FramePlacement placement;
  placement.name = name;
  placement.content_key = key;
  placement.x = x;
  placement.make = [] { return std::make_shared<rt::Container>(); };
  return placement;
}

// The span is how many frames the keyframe covers, so a label with span 2 starting on frame 2
// reaches through frame 3.
rt::ClipKeyframe keyframe(const std::string& label, std::vector<rt::FramePlacement> children, int span = 1) {
  rt::ClipKeyframe frame;
  frame.label = label;
  frame.span = span;
  frame.children = std::move(children);
  return frame;
}

// "idle" (frame 1), "active" (frames 2-3), "gone" (frame 4); the button is named, the glow is not.
std::shared_ptr<rt::Clip> button_clip() {
  return std::make_shared<rt::Clip>(std::vector<rt::ClipKeyframe>{
      keyframe("idle", {placed("btn", "Button"), placed("", "Glow")}),
      keyframe("active", {placed("btn", "Button", 10), placed("", "Glow")}, 2),
      keyframe("gone", {placed("", "Glow")}),
  });
}

struct Clips : ::testing::Test, scene::StageOnManualClock {};

TEST_F(Clips, LabelsKeepNamedChildrenAndReplaceUnnamedOnes) {
  auto clip = button_clip();
  // Holds the clip on its first frame, since a clip is made playing.
  clip->stop();
  auto button = clip->get_child_by_name("btn");
  // Holding the old glow keeps its address from being used again, so the pointer comparison after
  // the jump proves that a new child was made.
  auto glow = clip->child_at(1);
  int taps = 0;
  button->add_listener(rt::event_type::click, [&](rt::Event&) { ++taps; });

  ASSERT_TRUE(clip->go_to_and_stop("active"));
  EXPECT_EQ(clip->current_frame(), 2);
  EXPECT_EQ(clip->get_child_by_name("btn"), button) << "the same instance";
  EXPECT_EQ(button->x(), 10) << "takes the new keyframe's placement";
  EXPECT_NE(clip->child_at(1), glow) << "an unnamed child is made anew";
  EXPECT_EQ(clip->num_children(), 2u);
  button->dispatch(rt::event_type::click);
  EXPECT_EQ(taps, 1) << "and keeps its listeners";

  ASSERT_TRUE(clip->go_to_and_stop("gone"));
  EXPECT_EQ(clip->get_child_by_name("btn"), nullptr);
  ASSERT_TRUE(clip->go_to_and_stop("idle"));
  EXPECT_NE(clip->get_child_by_name("btn"), button) << "a name absent on a frame starts over";
  // An unknown label is refused and leaves the clip on the frame it was on, here frame 1.
  EXPECT_FALSE(clip->go_to_and_stop("nowhere"));
  EXPECT_EQ(clip->current_frame(), 1);
}

// Frame 3 is the second frame of the "active" keyframe: the current label is still "active", but
// the frame's own label is empty because the label sits on frame 2.
TEST_F(Clips, CurrentLabelIsTheNearestLabelAtOrBeforeTheFrame) {
  auto clip = button_clip();
  clip->go_to_and_stop(3);
  EXPECT_EQ(clip->current_label(), "active");
  EXPECT_EQ(clip->current_frame_label(), "");
  EXPECT_EQ(clip->total_frames(), 4);
  EXPECT_EQ(clip->frame_labels(), (std::vector<rt::Clip::FrameLabel>{{"idle", 1}, {"active", 2}, {"gone", 4}}));
  clip->go_to_and_stop(99);
  EXPECT_EQ(clip->current_frame(), 4) << "clamped to the last frame";
}

TEST_F(Clips, ChangesByCodeAndChildrenAddedByCodeSurviveFrameChanges) {
  std::vector<rt::ClipKeyframe> frames{keyframe("a", {placed("btn", "Button")}),
                                       keyframe("b", {placed("btn", "Button")})};
  auto clip = std::make_shared<rt::Clip>(std::move(frames));
  clip->stop();
  auto button = clip->get_child_by_name("btn");
  button->set_visible(false);
  // Added after the button, the badge is at index 1 and must stay there when a keyframe places its
  // own children.
  auto badge = clip->add_child(scene::rectangle(0, 0, 5, 5));
  clip->go_to_and_stop("b");
  EXPECT_FALSE(button->visible()) << "both keyframes place it alike, so the code's change stands";
  EXPECT_EQ(clip->child_at(1), badge);
  clip->go_to_and_stop("a");
  EXPECT_EQ(clip->child_at(1), badge);
}

// At 24 frames a second, 0.5 s is 12 frames, from 1 to 13. After 1.5 s it is 36 frames, and 37 in
// a clip of 30 wraps round to 7.
TEST_F(Clips, PlayingAdvancesAtTheFrameRateOnTheLoopClockAndLoops) {
  std::vector<rt::ClipKeyframe> frames(30);
  auto clip = stage->add_child(std::make_shared<rt::Clip>(std::move(frames)));
  EXPECT_TRUE(clip->playing());
  // The extra microsecond keeps rounding from leaving out the frame due at exactly 0.5 s.
  loop.advance(0.5 + 1e-6);
  EXPECT_EQ(clip->current_frame(), 13) << "12 frames at 24 frames a second";
  loop.advance(1.0);
  EXPECT_EQ(clip->current_frame(), 7) << "36 frames on: past the last one and round again";
  clip->stop();
  loop.advance(1.0);
  EXPECT_EQ(clip->current_frame(), 7);
}

TEST_F(Clips, FrameScriptsRunWhenTheirFrameIsEntered) {
  std::vector<rt::ClipKeyframe> frames(6);
  frames[0].script = [](rt::Clip& clip) { clip.stop(); };
  auto clip = stage->add_child(std::make_shared<rt::Clip>(std::move(frames)));
  EXPECT_FALSE(clip->playing()) << "the first frame's script ran as the clip was made";

  std::vector<int> entered;
  // Frame numbers count from 1, so 6 is the last of the six frames, while frames[0] above is frame
  // 1.
  clip->add_frame_script(6, [&](rt::Clip& self) {
    entered.push_back(self.current_frame());
    self.stop();
  });
  clip->go_to_and_play(4);
  // One second is time for 24 frames, but the script on frame 6 stops the clip after two. Had the
  // advance gone on regardless, the clip would have looped and left frame 6.
  loop.advance(1.0);
  EXPECT_EQ(clip->current_frame(), 6);
  EXPECT_FALSE(clip->playing());
  EXPECT_EQ(entered, (std::vector<int>{6}));
  clip->go_to_and_stop(6);
  EXPECT_EQ(entered.size(), 1u) << "staying on a frame does not enter it again";
}

}  // namespace

// The script's event bubbles to the screen, whose listener removes the page from the tree and
// resets the last pointer the test holds. The script and go_to_and_stop are still running on the
// clip then, so the call itself has to keep the clip alive until it returns.
TEST(ClipFrameScripts, ScriptWhoseEventDropsTheClipRunsOnALiveClip) {
  scene::StageOnManualClock scene;
  auto screen = scene.stage->add_child(std::make_shared<rt::Container>());
  std::vector<rt::ClipKeyframe> frames(2);
  frames[1].script = [](rt::Clip& clip) {
    rt::Event reached("page_end", true);
    clip.dispatch(reached);
  };
  auto page = std::make_shared<rt::Clip>(std::move(frames));
  // Keeps the page from playing into frame 2, so its script first runs in the go_to_and_stop
  // below.
  page->stop();
  screen->add_child(page);
  // The screen lets go of its page when the page says it has ended; only the tree held it besides.
  screen->add_listener("page_end", [&](rt::Event&) {
    screen->remove_child(*page);
    page.reset();
  });
  // A plain pointer adds no owner, so the clip's life rests on the tree and page alone. Once the
  // call returns, the clip may be gone and playhead must not be used again.
  rt::Clip* playhead = page.get();
  EXPECT_TRUE(playhead->go_to_and_stop(2));
  EXPECT_EQ(page, nullptr);
}
