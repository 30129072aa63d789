// A frame drawn only where the tree changed (and a moving group copied from its surface) is, pixel for
// pixel, the frame a renderer drawing the whole tree afresh makes: checked after every step of a script of
// changes of each kind, and the pixels away from a change are not drawn at all.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"
#include "runtime/render/headless_host.h"
#include "runtime/render/renderer.h"
#include "tests/runtime/render/scene_parts.h"

namespace {

using scene_parts::plain_image;
using scene_parts::sliding_clip;
using scene_parts::square;

// Copies the frame row by row into a packed array, since cairo's stride may be wider than width *
// 4 bytes and padding could make equal frames differ. The flush comes first so that pending
// drawing is in memory.
std::vector<std::uint32_t> pixels_of(const rt::Renderer& renderer) {
  cairo_surface_t* surface = renderer.surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint32_t> pixels(std::size_t(renderer.width()) * renderer.height());
  for (int y = 0; y < renderer.height(); ++y) {
    std::memcpy(&pixels[std::size_t(y) * renderer.width()], data + std::ptrdiff_t(y) * stride,
                std::size_t(renderer.width()) * 4);
  }
  return pixels;
}

// An 8 by 8 picture with a different colour in each pixel and an alpha from 128 to 191, so that
// both scaling and blending matter: pixel 63 is (252, 66, 90, 191).
std::shared_ptr<const rt::Image> striped_image() {
  std::vector<std::uint8_t> rgba;
  for (int pixel = 0; pixel < 64; ++pixel) {
    rgba.insert(rgba.end(),
                {std::uint8_t(pixel * 4), std::uint8_t(255 - pixel * 3), 90, std::uint8_t(128 + pixel)});
  }
  return std::get<std::shared_ptr<rt::Image>>(rt::Image::from_rgba(8, 8, rgba));
}

std::shared_ptr<rt::TextField> label(const std::string& text, double x, double y) {
  auto field = std::make_shared<rt::TextField>();
  field->set_size(50, 18);
  field->set_text(text);
  field->set_position(x, y);
  return field;
}

// A curved, translucent badge: cairo rounds its edge pixels by where a clip cuts it.
std::shared_ptr<rt::Shape> badge(double x, double y, std::uint32_t rgb) {
  auto shape = std::make_shared<rt::Shape>();
  shape->begin_fill(rgb, 0.7);
  shape->line_style(1.5, 0x202020);
  shape->draw_round_rect(0, 0, 30, 14, 6);
  shape->move_to(2, 16);
  shape->cubic_curve_to(12, -4, 20, 24, 34, 1);
  shape->set_position(x, y);
  return shape;
}

// A screen of every kind of object: a list of rows with curved badges scrolled under a mask in the tree, a
// faded group, a rotated shape, a ring, text, a scaled picture, a clip, and a square masked by a mask in no
// tree.
struct Screen {
  // Members are built in this order: the stage needs the loop and the host needs the stage. The
  // add_child calls also set the child order, from back at index 0 to ring at index 9, which the
  // steps that give an index rely on.
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 200, 150);
  rt::HeadlessHost host{*stage};
  std::shared_ptr<rt::Shape> back = stage->add_child(square(2, 2, 60, 0xffe0c0));
  std::shared_ptr<rt::TextField> text = stage->add_child(label("Hello", 4, 4));
  std::shared_ptr<rt::Bitmap> picture = stage->add_child(std::make_shared<rt::Bitmap>(striped_image()));
  std::shared_ptr<rt::Container> faded = stage->add_child(std::make_shared<rt::Container>());
  std::shared_ptr<rt::Shape> turned = stage->add_child(square(30, 100, 20, 0x2040a0));
  std::shared_ptr<rt::Clip> clip = stage->add_child(sliding_clip());
  std::shared_ptr<rt::Shape> list_mask = stage->add_child(square(110, 20, 80, 0));
  std::shared_ptr<rt::Container> list = stage->add_child(std::make_shared<rt::Container>());
  std::vector<std::shared_ptr<rt::Container>> rows;
  std::shared_ptr<rt::Shape> masked = stage->add_child(square(70, 110, 30, 0xff00ff));
  std::shared_ptr<rt::Shape> ring = stage->add_child(std::make_shared<rt::Shape>());
  // Not added to the stage, unlike list_mask, so a change to it has to be noticed through the
  // object it masks.
  std::shared_ptr<rt::Shape> loose_mask = square(75, 115, 12, 0);

  Screen() {
    picture->set_position(10, 60);
    picture->set_scale(2.5);
    faded->add_child(square(40, 20, 30, 0x00a0a0));
    faded->add_child(square(55, 30, 30, 0xa0a000));
    faded->set_alpha(0.6);
    turned->set_rotation(20);
    // Twelve rows 20 pixels apart reach 240 pixels, more than the stage's height of 150, so the
    // list can be scrolled a long way.
    for (int row = 0; row < 12; ++row) {
      auto line = list->add_child(std::make_shared<rt::Container>());
      line->add_child(square(0, 0, 16, 0x101010 * (row + 3)));
      line->add_child(label("Row " + std::to_string(row), 18, 0));
      // The fractional offset puts the badge's edges between pixels. Only the red byte changes
      // with the row: row 11 gives 0x30 + 0xb0 = 0xe0.
      line->add_child(badge(45.5, 2.3, 0x3060f0 + 0x100000 * row));
      line->set_y(row * 20);
      // Kept here as well, so a step can name a row by its first place even after the list has
      // lost one.
      rows.push_back(line);
    }
    list->set_position(112.5, 22);
    list->set_mask(list_mask);
    masked->set_mask(loose_mask);
    ring->begin_fill(0xf08020, 0.5);
    ring->line_style(2.5, 0x802000);
    ring->draw_circle(0, 0, 22);
    ring->set_position(52.3, 41.6);
  }

  void frame() { loop.advance(loop.frame_interval()); }

  // Moves the list `step` pixels down each frame, each frame shown.
  void drag_list(double step, int frames) {
    // Draws the starting position first, so the first move is already a change to a frame that was
    // shown.
    host.picture();
    for (int frame = 0; frame < frames; ++frame) {
      list->set_y(list->y() + step);
      this->frame();
      host.picture();
    }
  }

  // A new renderer has no earlier frame to build on, so it draws the whole tree; this is the
  // picture that the host's frames are held against.
  std::vector<std::uint32_t> fresh() const {
    rt::Renderer renderer(stage->stage_width(), stage->stage_height());
    renderer.render(*stage);
    return pixels_of(renderer);
  }
};

struct Step {
  std::string what;
  std::function<void(Screen&)> make;
};

std::vector<Step> script() {
  // The steps run on one screen and build on each other, so their order matters: show undoes hide,
  // mask_set undoes mask_removed, and child_removed takes out index 1, where child_added put its
  // square.
  std::vector<Step> steps{
      {"move", [](Screen& s) { s.back->set_x(7); }},
      {"move_by_a_fraction", [](Screen& s) { s.text->set_position(5.3, 6.7); }},
      {"curve_moved_under_others", [](Screen& s) { s.ring->set_position(57.9, 38.2); }},
      {"something_small_over_a_curve", [](Screen& s) { s.stage->add_child(square(60, 30, 3, 0x000080)); }},
      {"resize", [](Screen& s) { s.back->set_width(45.5); }},
      {"scale_a_picture", [](Screen& s) { s.picture->set_scale(3); }},
      {"alpha", [](Screen& s) { s.faded->set_alpha(0.3); }},
      {"alpha_of_a_part", [](Screen& s) { s.faded->children()[1]->set_alpha(0.5); }},
      {"rotation", [](Screen& s) { s.turned->set_rotation(35); }},
      {"hide", [](Screen& s) { s.turned->set_visible(false); }},
      {"show", [](Screen& s) { s.turned->set_visible(true); }},
      {"frame_of_a_clip", [](Screen& s) { s.clip->go_to_and_stop(2); }},
      {"text", [](Screen& s) { s.text->set_text("Hi there"); }},
      {"text_field_size", [](Screen& s) { s.text->set_size(30, 18); }},
      {"graphics", [](Screen& s) { s.back->draw_rect(10, 40, 10, 10); }},
      {"mask_in_the_tree_moved", [](Screen& s) { s.list_mask->set_y(25); }},
      {"mask_in_the_tree_resized", [](Screen& s) { s.list_mask->set_height(70); }},
      {"mask_in_no_tree_moved", [](Screen& s) { s.loose_mask->set_x(80); }},
      {"mask_removed", [](Screen& s) { s.masked->set_mask(nullptr); }},
      {"mask_set", [](Screen& s) { s.masked->set_mask(s.loose_mask); }},
      {"child_added", [](Screen& s) { s.stage->add_child_at(square(150, 5, 30, 0x00ff00), 1); }},
      {"child_removed", [](Screen& s) { s.stage->remove_child_at(1); }},
      {"children_reordered", [](Screen& s) { s.stage->set_child_index(*s.back, 6); }},
      {"row_added", [](Screen& s) { s.rows[3]->add_child(square(40, 2, 8, 0xff0000)); }},
      {"row_removed", [](Screen& s) { s.list->remove_child(*s.rows[5]); }},
  };
  // A drag down the list by whole pixels, far enough to outrun a copy of it, and back by a fraction.
  for (int frame = 0; frame < 70; ++frame) {
    // 70 steps of 3 pixels take the list's y from 22 to 22 - 210 = -188.
    steps.push_back(
        {"list_scrolled_" + std::to_string(frame), [](Screen& s) { s.list->set_y(s.list->y() - 3); }});
  }
  steps.push_back({"row_text_while_scrolled", [](Screen& s) {
                     // Child 1 is the label, because Screen adds square, label and badge in that
                     // order. The cast is unchecked, so a new order there must be followed here.
                     std::static_pointer_cast<rt::TextField>(s.rows[9]->children()[1])->set_text("Changed");
                   }});
  for (int frame = 0; frame < 5; ++frame) {
    steps.push_back(
        {"list_scrolled_on_" + std::to_string(frame), [](Screen& s) { s.list->set_y(s.list->y() + 2); }});
  }
  steps.push_back({"row_hidden_while_scrolled", [](Screen& s) { s.rows[10]->set_visible(false); }});
  // A quarter pixel puts the rows off their former grid, so pixels copied from a whole-pixel
  // position would no longer match.
  steps.push_back({"list_scrolled_by_a_fraction", [](Screen& s) { s.list->set_y(s.list->y() + 0.25); }});
  steps.push_back({"list_moved_sideways", [](Screen& s) { s.list->set_x(s.list->x() - 4); }});
  // Two changes fall in one frame, so handling the list's move must not lose its new alpha; the
  // next step pairs a move with a change of the mask.
  steps.push_back({"list_faded_while_moving", [](Screen& s) {
                     s.list->set_alpha(0.7);
                     s.list->set_y(s.list->y() + 1);
                   }});
  steps.push_back({"list_mask_moved_while_list_moves", [](Screen& s) {
                     s.list_mask->set_x(105);
                     s.list->set_y(s.list->y() + 1);
                   }});
  steps.push_back({"list_scaled", [](Screen& s) { s.list->set_scale(1.1); }});
  // Comes last, because it takes away what the other steps change; what was drawn before has to be
  // cleared.
  steps.push_back({"stage_emptied", [](Screen& s) { s.stage->remove_children(); }});
  return steps;
}

TEST(DamagedFrames, EqualAFreshWholeFrameAfterEveryKindOfChange) {
  Screen screen;
  screen.host.picture();
  for (const Step& step : script()) {
    step.make(screen);
    screen.frame();
    // Compared with == so that a failure names the step and does not print 30,000 pixels twice.
    // ASSERT stops there, since the later steps build on this frame.
    ASSERT_TRUE(pixels_of(screen.host.picture()) == screen.fresh()) << "after " << step.what;
  }
}

TEST(DamagedFrames, LeavePixelsAwayFromTheChangeAsTheyWere) {
  Screen screen;
  cairo_surface_t* surface = screen.host.picture().surface();
  // A mark no frame draws: it stays only where the next frame draws nothing.
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // A 4 by 4 mark in the far corner, while the text field spans only x 4 to 54 and y 4 to 22.
  cairo_rectangle(cr, 180, 130, 4, 4);
  cairo_fill(cr);
  cairo_destroy(cr);
  screen.text->set_text("Bye");
  screen.frame();
  const rt::Renderer& picture = screen.host.picture();
  EXPECT_EQ(picture.pixel(181, 131), (rt::PixelColor{0, 0, 0, 255})) << "the far corner was drawn again";
  screen.host.picture();
  std::vector<std::uint32_t> fresh = screen.fresh();
  std::vector<std::uint32_t> drawn = pixels_of(picture);
  // Only the 60 by 30 corner around the text is compared, as the mark makes the whole frame differ
  // from a fresh one; 200 is the stage's width.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) ASSERT_EQ(drawn[y * 200 + x], fresh[y * 200 + x]) << "at " << x << "," << y;
  }
}

struct ListDrag {
  const char* what;
  double step;
  std::size_t surfaces;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter, not its
// raw bytes.
void PrintTo(const ListDrag& drag, std::ostream* out) {
  *out << drag.what;
}

class ListDrags : public ::testing::TestWithParam<ListDrag> {};

TEST_P(ListDrags, CopyTheListFromOneSurfaceOnlyWhileItMovesByWholePixels) {
  Screen screen;
  // Ten steps of -2 take y from 22 to 2 and leave one surface; steps of -1.5 land on a half pixel
  // every other frame and leave none.
  screen.drag_list(GetParam().step, 10);
  EXPECT_EQ(screen.host.picture().moving_groups().surfaces(), GetParam().surfaces);
  EXPECT_TRUE(pixels_of(screen.host.picture()) == screen.fresh());
}

INSTANTIATE_TEST_SUITE_P(Steps, ListDrags,
                         ::testing::Values(ListDrag{"whole_pixels", -2, 1}, ListDrag{"a_fraction", -1.5, 0}),
                         [](const ::testing::TestParamInfo<ListDrag>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so what has to keep to them.
                           return std::string(info.param.what);
                         });

TEST(DamagedFrames, AListWhoseRowsChangeIsNoLongerCopied) {
  Screen screen;
  screen.drag_list(-2, 3);
  screen.rows[6]->set_alpha(0.5);
  // One more whole-pixel step after a row's alpha has changed: a surface made earlier would show
  // the old row, so none may be left while the frame stays right.
  screen.drag_list(-2, 1);
  EXPECT_EQ(screen.host.picture().moving_groups().surfaces(), 0u);
  EXPECT_TRUE(pixels_of(screen.host.picture()) == screen.fresh());
}

}  // namespace
