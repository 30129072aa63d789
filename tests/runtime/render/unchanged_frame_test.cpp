// A frame in which nothing shown changed draws no pixel, and every kind of change draws the next one: the
// picture kept or drawn is always the one a fresh renderer would draw of the stage as it is.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/render/headless_host.h"
#include "runtime/render/renderer.h"
#include "tests/runtime/render/scene_parts.h"

namespace {

using scene_parts::plain_image;
using scene_parts::sliding_clip;
using scene_parts::square;

// One of every kind of object, overlapping where an order can show; the masked square's mask is in no tree.
struct Scene {
  // The initializers run in order of declaration, and so do the additions to the stage: that order
  // is also the drawing order, with the green square over the red one. Moving a member changes the
  // picture or uses a parent before it exists.
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 100, 80);
  rt::HeadlessHost host{*stage};
  std::shared_ptr<rt::Shape> back = stage->add_child(square(0, 0, 30, 0xff0000));
  std::shared_ptr<rt::Shape> front = stage->add_child(square(10, 10, 20, 0x00ff00));
  std::shared_ptr<rt::Container> group = stage->add_child(std::make_shared<rt::Container>());
  std::shared_ptr<rt::Shape> grouped = group->add_child(square(40, 30, 10, 0x00ffff));
  std::shared_ptr<rt::TextField> text = stage->add_child(std::make_shared<rt::TextField>());
  std::shared_ptr<rt::Bitmap> bitmap = stage->add_child(std::make_shared<rt::Bitmap>(plain_image(0, 0, 255)));
  std::shared_ptr<rt::Clip> clip = stage->add_child(sliding_clip());
  std::shared_ptr<rt::Shape> masked = stage->add_child(square(60, 0, 20, 0xff00ff));
  // Never added to the stage, so changes to it can be noticed only through the object it masks.
  std::shared_ptr<rt::Container> mask = std::make_shared<rt::Container>();
  // Covers 10 x 10 of the masked square's 20 x 20, which leaves room for moving or growing it to
  // show.
  std::shared_ptr<rt::Shape> mask_part = mask->add_child(square(0, 0, 10, 0));

  Scene() {
    text->set_position(35, 0);
    text->set_size(25, 20);
    text->set_text("Ab");
    bitmap->set_position(0, 50);
    mask->set_position(60, 0);
    masked->set_mask(mask);
  }

  // Several frames instead of one, so that a renderer drawing on each frame would be caught by the
  // count.
  void idle_frames() {
    for (int frame = 0; frame < 5; ++frame) loop.advance(loop.frame_interval());
  }

  // What a renderer that never skips draws of the stage now.
  std::vector<std::uint8_t> fresh_picture() const {
    // Takes the size from the stage at the time of the call, so the comparison also holds after
    // the stage was resized.
    rt::Renderer fresh(stage->stage_width(), stage->stage_height());
    fresh.render(*stage);
    return fresh.png();
  }
};

struct Change {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* what;
  std::function<void(Scene&)> make;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Change& change, std::ostream* out) { *out << change.what; }

class EveryChange : public ::testing::TestWithParam<Change> {};

TEST(UnchangedFrame, DrawsNoPixelAndKeepsTheLastPicture) {
  Scene scene;
  // The first picture has to be drawn before the counter is read, or its drawing would be mistaken
  // for one made by the idle frames.
  std::vector<std::uint8_t> first = scene.host.picture().png();
  long drawn = scene.host.picture().frames_drawn();
  scene.idle_frames();
  const rt::Renderer& picture = scene.host.picture();
  EXPECT_EQ(picture.frames_drawn(), drawn);
  // Compared inside EXPECT_TRUE so that a failure does not print both byte arrays.
  EXPECT_TRUE(picture.png() == first);
  EXPECT_TRUE(picture.png() == scene.fresh_picture());
}

TEST_P(EveryChange, DrawsTheNextFrameAsAFreshRendererWould) {
  Scene scene;
  std::vector<std::uint8_t> before = scene.host.picture().png();
  long drawn = scene.host.picture().frames_drawn();
  GetParam().make(scene);
  scene.idle_frames();
  const rt::Renderer& picture = scene.host.picture();
  // Exactly one more: none would mean that the change was missed, and more that the idle frames
  // drew again.
  EXPECT_EQ(picture.frames_drawn(), drawn + 1);
  std::vector<std::uint8_t> after = picture.png();
  // Without this, a change that alters no pixel would pass the next check even if the renderer had
  // ignored it.
  EXPECT_TRUE(after != before) << "the change shows";
  EXPECT_TRUE(after == scene.fresh_picture()) << "the picture is not stale";
  EXPECT_EQ(scene.host.picture().frames_drawn(), drawn + 1) << "and is drawn once";
}

TEST(UnchangedFrame, EachHostOfOneStageDrawsTheChangesItHasNotShown) {
  Scene scene;
  rt::HeadlessHost second{*scene.stage};
  scene.host.picture();
  // Both hosts are now up to date, so the move below is the only change either has left to show.
  second.picture();
  scene.back->set_x(5);
  // The first host takes up the change here. Were it recorded in a single flag cleared by whoever
  // draws first, the second host would keep its old picture.
  scene.host.picture();
  EXPECT_TRUE(second.picture().png() == scene.fresh_picture()) << "the first host's look did not use up the change";
}

rt::TextFormat red_text() {
  rt::TextFormat format;
  format.color = 0xff0000;
  return format;
}

// Each entry must alter visible pixels. Clip frames count from 1, so going to 2 moves the slider
// from x 60 to 80; index 0 puts the green square under the larger red one, which hides it; and the
// mask at x 60 does not touch the red square at 0 to 30, so setting it makes that square vanish.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryChange,
    ::testing::Values(
        Change{"position", [](Scene& s) { s.back->set_x(5); }},
        Change{"size", [](Scene& s) { s.back->set_width(40); }},
        Change{"scale", [](Scene& s) { s.front->set_scale(1.5); }},
        Change{"rotation", [](Scene& s) { s.front->set_rotation(30); }},
        Change{"alpha", [](Scene& s) { s.front->set_alpha(0.5); }},
        Change{"visibility", [](Scene& s) { s.front->set_visible(false); }},
        Change{"inside_a_container", [](Scene& s) { s.grouped->set_y(35); }},
        Change{"container_moved", [](Scene& s) { s.group->set_x(3); }},
        Change{"frame_of_a_clip", [](Scene& s) { s.clip->go_to_and_stop(2); }},
        Change{"text", [](Scene& s) { s.text->set_text("Cd"); }},
        Change{"text_format", [](Scene& s) { s.text->set_format(red_text()); }},
        Change{"text_field_size", [](Scene& s) { s.text->set_size(10, 20); }},
        Change{"graphics_of_a_shape",
               [](Scene& s) {
                 // Adds to the graphics already there, so a small blue square appears on top of
                 // the red one without any change to position or tree.
                 s.back->begin_fill(0x0000ff);
                 s.back->draw_rect(0, 0, 5, 5);
               }},
        Change{"picture_of_a_bitmap", [](Scene& s) { s.bitmap->set_image(plain_image(255, 255, 0)); }},
        Change{"mask_set", [](Scene& s) { s.back->set_mask(s.mask); }},
        Change{"mask_removed", [](Scene& s) { s.masked->set_mask(nullptr); }},
        Change{"mask_in_no_tree_moved", [](Scene& s) { s.mask->set_x(65); }},
        Change{"part_of_a_mask_in_no_tree_moved", [](Scene& s) { s.mask_part->set_x(5); }},
        Change{"graphics_of_a_mask_in_no_tree", [](Scene& s) { s.mask_part->draw_rect(10, 0, 10, 10); }},
        Change{"child_added", [](Scene& s) { s.stage->add_child(square(85, 65, 10, 0)); }},
        Change{"child_removed", [](Scene& s) { s.front->remove_from_parent(); }},
        Change{"children_reordered", [](Scene& s) { s.stage->set_child_index(*s.front, 0); }},
        Change{"stage_size", [](Scene& s) { s.stage->set_size(120, 90); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.what); });

}  // namespace
