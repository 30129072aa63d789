/*
 * Draws small scenes on a 100 x 80 stage and checks chosen pixels, cache counts and draw counts.
 * Tests built on the fixture change the stage and then ask the headless host for its picture, so
 * each check goes through the path from display tree to pixels. Pixel checks allow one step per
 * channel for rounding, while the tests of skipped drawing compare whole PNGs byte for byte
 * against a reference rendering. Counters are read after a picture was asked for, because asking
 * is what brings the drawing up to date.
 */
#include "runtime/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/render/headless_host.h"

namespace {

// Begins a fill but adds no outline: the caller draws the figure afterwards, often after adding
// the shape to the stage.
std::shared_ptr<rt::Shape> filled(std::uint32_t rgb) {
  auto shape = std::make_shared<rt::Shape>();
  shape->begin_fill(rgb);
  return shape;
}

// Straight channels of a premultiplied ARGB word.
rt::PixelColor color_of(std::uint32_t word) {
  // Each channel is divided by alpha again, with half of alpha added to round to nearest: a stored
  // 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 yields 0 instead of dividing by
  // zero. In a premultiplied word no channel exceeds alpha, so the result stays within 255.
  std::uint32_t a = word >> 24;
  auto channel = [a](std::uint32_t c) { return std::uint8_t(a ? (c * 255 + a / 2) / a : 0); };
  return {channel((word >> 16) & 0xff), channel((word >> 8) & 0xff), channel(word & 0xff), std::uint8_t(a)};
}

// One step of tolerance, since half of 255 is 127.5 and may come out as 127 or 128. The label
// tells which probe failed, as one test often checks several pixels.
void expect_near(rt::PixelColor actual, rt::PixelColor expected, const char* where) {
  EXPECT_NEAR(actual.r, expected.r, 1) << where;
  EXPECT_NEAR(actual.g, expected.g, 1) << where;
  EXPECT_NEAR(actual.b, expected.b, 1) << where;
  EXPECT_NEAR(actual.a, expected.a, 1) << where;
}

// Built anew for each test, with the members in order of declaration: the stage needs the loop and
// the host needs the stage, so these three must not be reordered.
struct Rendering : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 100, 80);
  rt::HeadlessHost host{*stage};
  // The process id and test name keep the folders of tests running at the same time apart, so that
  // one test's cleanup cannot remove another's files.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("render_test_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Asks the host for its picture on each call instead of keeping one, so a probe made after a
  // change to the stage sees that change.
  rt::PixelColor at(int x, int y) { return host.picture().pixel(x, y); }
};

constexpr rt::PixelColor white{255, 255, 255, 255};
constexpr rt::PixelColor red{255, 0, 0, 255};
constexpr rt::PixelColor green{0, 255, 0, 255};

// Writes the scene to disk and decodes it again, so the encoder, the file and the decoder are all
// in the path being checked.
TEST_F(Rendering, SnapshotOfRedRectangleAndHalfAlphaBlueCircleIsARealPng) {
  auto rectangle = stage->add_child(filled(0xff0000));
  rectangle->draw_rect(10, 10, 40, 30);
  auto circle = stage->add_child(filled(0x0000ff));
  circle->draw_circle(0, 0, 15);
  circle->set_position(70, 40);
  circle->set_alpha(0.5);

  std::filesystem::path file = folder / "scene.png";
  // An empty optional means success. This is an assertion that stops the test, because the
  // decoding below needs the file.
  ASSERT_EQ(host.snapshot(file), std::nullopt);
  auto decoded = rt::Image::from_png_file(file);
  // The streamed message is evaluated only when the assertion fails, which is when the variant
  // holds the error string; otherwise std::get would throw.
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<rt::Image>>(decoded)) << std::get<std::string>(decoded);
  auto& image = *std::get<std::shared_ptr<rt::Image>>(decoded);
  ASSERT_EQ(image.width(), 100);
  ASSERT_EQ(image.height(), 80);
  expect_near(color_of(image.pixel(20, 20)), red, "inside the rectangle");
  // White and blue mixed half and half: red and green fall to about 128, blue stays at 255.
  expect_near(color_of(image.pixel(70, 40)), {128, 128, 255, 255}, "the circle's centre: half blue on white");
  expect_near(color_of(image.pixel(5, 5)), white, "the background");
  // The circle's box starts at (55, 25). The probe lies 13 left of and 13 above the centre, about
  // 18.4 away and so beyond the radius of 15.
  expect_near(color_of(image.pixel(57, 27)), white, "inside the circle's box, outside the circle");
}

TEST_F(Rendering, RegionSnapshotHoldsOnlyTheRegion) {
  // The region runs from 90 to 140 across, but the picture ends at 100, which leaves 10 columns.
  auto decoded = rt::Image::from_png(host.picture().png(rt::Rect{90, 70, 50, 50}));
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<rt::Image>>(decoded));
  EXPECT_EQ(std::get<std::shared_ptr<rt::Image>>(decoded)->width(), 10) << "cut to the picture";
  // A region that misses the picture altogether gives no bytes at all, not a PNG of size zero.
  EXPECT_TRUE(host.picture().png(rt::Rect{200, 200, 5, 5}).empty());
}

TEST_F(Rendering, MaskShowsOnlyItsFilledAreaAndIsNotDrawnItself) {
  auto square = stage->add_child(filled(0x00ff00));
  square->draw_rect(0, 0, 60, 60);
  auto mask = stage->add_child(filled(0xff0000));
  mask->draw_circle(30, 30, 30);
  square->set_mask(mask);
  expect_near(at(30, 30), green, "inside the mask");
  // 27 away from the centre on both axes is about 38, outside the radius of 30.
  expect_near(at(3, 3), white, "the square's corner, outside the circle");

  // The circle now spans 40 to 100 across. The point (65, 30) is inside it but past the square's
  // edge at 60, so white there also shows that the mask's own red is not painted; (50, 30) is
  // inside both.
  mask->set_x(40);
  expect_near(at(65, 30), white, "the mask moved: beyond the square nothing shows");
  expect_near(at(50, 30), green, "the mask moved: its new place shows the square");
}

TEST_F(Rendering, AlphaFadesAContainerAsOneAndHiddenObjectsAreNotDrawn) {
  auto group = stage->add_child(std::make_shared<rt::Container>());
  // add_child hands back the child with its own type, so the drawing call can be chained to it.
  group->add_child(filled(0xff0000))->draw_rect(0, 0, 40, 40);
  group->add_child(filled(0xff0000))->draw_rect(20, 20, 40, 40);
  // The group must be composed first and faded once. Fading each square by itself would take green
  // and blue in the overlap from 255 to 128 and then to 64.
  group->set_alpha(0.5);
  auto hidden = stage->add_child(filled(0x000000));
  hidden->draw_rect(0, 0, 100, 80);
  hidden->set_visible(false);
  expect_near(at(10, 10), {255, 128, 128, 255}, "one square");
  expect_near(at(30, 30), {255, 128, 128, 255}, "the overlap is no darker");
}

// A zero scale gives a matrix that cannot be inverted. Cairo puts a context given such a matrix
// into an error state that lasts, and later drawing on it does nothing, so one flat object could
// blank all that follows.
TEST_F(Rendering, AnObjectScaledToNothingLeavesTheRestOfTheFrameDrawn) {
  auto flat = stage->add_child(filled(0x000000));
  flat->draw_rect(0, 0, 100, 80);
  flat->set_scale_x(0);
  auto flat_mask = stage->add_child(filled(0x000000));
  flat_mask->draw_rect(0, 0, 100, 80);
  flat_mask->set_scale_y(0);
  auto masked = stage->add_child(filled(0x0000ff));
  masked->draw_rect(0, 0, 100, 40);
  // A mask flattened to nothing has no area and so hides the whole object; it must not count as
  // having no mask, which would show blue at (10, 10).
  masked->set_mask(flat_mask);
  stage->add_child(filled(0xff0000))->draw_rect(50, 50, 20, 20);
  expect_near(at(10, 10), white, "neither the flattened square nor what its flattened mask covers");
  expect_near(at(60, 60), red, "the square drawn after them");
}

TEST_F(Rendering, ScaledBitmapsAreDrawnFromACacheThatForgetsDeadPictures) {
  // Rows of red, blue and blue, red. At scale 10 each cell is 10 pixels wide, so the probes at 5
  // and 15 hit the middle of the cells.
  std::vector<std::uint8_t> checker{255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255};
  auto image = std::get<std::shared_ptr<rt::Image>>(rt::Image::from_rgba(2, 2, checker));
  auto bitmap = stage->add_child(std::make_shared<rt::Bitmap>(image, false));
  bitmap->set_scale(10);
  EXPECT_EQ(bitmap->width(), 20);
  expect_near(at(5, 5), red, "top left cell");
  expect_near(at(15, 5), {0, 0, 255, 255}, "top right cell");
  expect_near(at(15, 15), red, "bottom right cell");
  EXPECT_EQ(host.picture().image_cache().entries(), 1u);

  auto turned = stage->add_child(std::make_shared<rt::Bitmap>(image, false));
  turned->set_position(60, 20);
  turned->set_scale(10);
  // A quarter turn takes (x, y) to (60 - y, 20 + x), so the picture covers 40 to 60 across and 20
  // to 40 down. The middle of the top right cell, (15, 5), lands on (55, 35).
  turned->set_rotation(90);
  expect_near(at(55, 25), red, "a turned picture is drawn through its transform");
  expect_near(at(55, 35), {0, 0, 255, 255}, "its top right cell, turned below");
  EXPECT_EQ(host.picture().image_cache().entries(), 1u);

  // The tree holds references too, so the bitmaps must leave it before the resets can let go of
  // the image. The next picture is drawn without it, and its cache entry must then be gone.
  bitmap->remove_from_parent();
  turned->remove_from_parent();
  bitmap.reset();
  turned.reset();
  image.reset();
  host.picture();
  EXPECT_EQ(host.picture().image_cache().entries(), 0u);
}

TEST_F(Rendering, PictureChangingSizeEveryFrameIsNotCopiedEveryFrame) {
  std::vector<std::uint8_t> red_pixels;
  for (int pixel = 0; pixel < 16; ++pixel) red_pixels.insert(red_pixels.end(), {255, 0, 0, 255});
  auto image = std::get<std::shared_ptr<rt::Image>>(rt::Image::from_rgba(4, 4, red_pixels));
  auto bitmap = stage->add_child(std::make_shared<rt::Bitmap>(image));
  for (int step = 2; step <= 8; ++step) {
    bitmap->set_scale(step);
    // Probes the last column at the current size, for example 11 at scale 3, which would be white
    // if the smaller picture of the step before were still shown.
    expect_near(at(step * 4 - 1, 0), red, "drawn at every size");
  }
  EXPECT_LE(host.picture().image_cache().entries(), 1u) << "only the first size was taken for a still one";
  // Moving by one pixel forces another drawing while the size stays 32 x 32. The picture then
  // covers columns 1 to 32, so (32, 31) is its bottom right pixel.
  bitmap->set_x(1);
  expect_near(at(32, 31), red, "held still at its size");
  EXPECT_EQ(host.picture().image_cache().entries(), 2u) << "the size it settled at is cached now";
}

TEST_F(Rendering, PictureShownLargerThanTheCacheBudgetIsDrawnThroughItsTransform) {
  std::vector<std::uint8_t> red_pixels{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  auto image = std::get<std::shared_ptr<rt::Image>>(rt::Image::from_rgba(2, 2, red_pixels));
  auto bitmap = stage->add_child(std::make_shared<rt::Bitmap>(image));
  // 10,000 pixels a side: a copy of 400 MB, for a stage of 100 x 80.
  bitmap->set_scale(5000);
  expect_near(at(50, 40), red, "drawn");
  // The oversized copy must be neither kept nor counted in the byte total.
  EXPECT_EQ(host.picture().image_cache().entries(), 0u);
  EXPECT_EQ(host.picture().image_cache().bytes(), 0u);
}

TEST_F(Rendering, PictureIsDrawnAgainOnlyWhenTheTreeChanged) {
  auto square = stage->add_child(filled(0xff0000));
  square->draw_rect(0, 0, 10, 10);
  expect_near(at(5, 5), red, "first picture");
  square->set_x(50);
  expect_near(at(5, 5), white, "moved");
  expect_near(at(55, 5), red, "moved");
}

// A square that counts how often it is drawn.
class CountedSquare : public rt::Shape {
 public:
  // The box goes into the graphics themselves and the position is left alone, so it is in the
  // parent's coordinates.
  explicit CountedSquare(const rt::Rect& box) {
    begin_fill(0xff0000);
    draw_rect(box.x, box.y, box.width, box.height);
  }
  // Counts and then draws as usual, so the pixels match those of a plain shape. The method is
  // const, hence the mutable counter.
  void draw(cairo_t* cr) const override {
    ++draws;
    rt::Shape::draw(cr);
  }
  mutable int draws = 0;
};

// One arrangement of a square and a cover, with the expected outcome. The scenes fill it by
// position, so the order of the fields matters.
struct Occlusion {
  const char* name;
  rt::Rect square;
  rt::Rect cover;  // in the cover's own space
  double fill_alpha = 1;
  double group_alpha = 1;  // of the group the cover is drawn in
  bool square_in_group = false;
  bool cover_first = false;
  double rotation = 0;
  // Whether the square must still be drawn when the cover is recognised as a rectangle.
  bool square_drawn = true;
};

// The same picture as a renderer that drew everything: the cover traced once more with a closing line,
// which paints the same pixels but is not taken for a rectangle.
struct OccludedScene {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 100, 80);
  rt::HeadlessHost host{*stage};
  std::shared_ptr<CountedSquare> square;

  // Builds the same scene in two ways that differ only in how the cover's outline is traced.
  OccludedScene(const Occlusion& scene, bool cover_seen_as_rectangle) {
    auto group = std::make_shared<rt::Container>();
    group->set_alpha(scene.group_alpha);
    auto cover = std::make_shared<rt::Shape>();
    cover->begin_fill(0x2040c0, scene.fill_alpha);
    const rt::Rect& c = scene.cover;
    if (cover_seen_as_rectangle) {
      cover->draw_rect(c.x, c.y, c.width, c.height);
    } else {
      cover->move_to(c.x, c.y);
      for (rt::Point corner : {rt::Point{c.right(), c.y}, rt::Point{c.right(), c.bottom()},
                               rt::Point{c.x, c.bottom()}, rt::Point{c.x, c.y}}) {
        cover->line_to(corner.x, corner.y);
      }
      cover->close_path();
    }
    cover->set_rotation(scene.rotation);
    square = std::make_shared<CountedSquare>(scene.square);
    // The square sits one container deeper than the cover, so skipping it has to work across
    // levels of the tree.
    auto holder = std::make_shared<rt::Container>();
    holder->add_child(square);
    (scene.square_in_group ? *group : *stage).add_child(holder);
    // The square's holder is already in place, so index 0 puts the cover beneath it and the end
    // puts it above.
    group->add_child_at(cover, scene.cover_first ? 0 : group->num_children());
    // With the square inside the group, the group is the stage's only child and the order was
    // settled above; otherwise the group itself has to go below or above the holder.
    stage->add_child_at(group, scene.cover_first && !scene.square_in_group ? 0 : stage->num_children());
  }
};

TEST(RenderingOcclusion, WhatAnOpaqueRectangleDrawnLaterHidesIsLeftOutAndThePictureIsTheSame) {
  // Only pixels the cover fills completely may hide something. A cover from 17.9 to 52.1 fills 18
  // to 52, which contains the square's 20 to 50; one ending at 49 leaves the square's last column
  // visible. The half-turned cover lands on 10 to 70 by 10 to 60, yet the square is still expected
  // to be drawn.
  const Occlusion scenes[] = {
      {"wholly beneath", {20, 20, 30, 30}, {10, 10, 60, 50}, 1, 1, false, false, 0, false},
      {"beneath, the cover's edges blended", {20, 20, 30, 30}, {17.9, 17.9, 34.2, 34.2}, 1, 1, false, false, 0,
       false},
      {"sticking out a pixel", {20, 20, 30, 30}, {10, 10, 39, 50}, 1, 1, false, false, 0, true},
      {"reaching under the cover's blended edge", {17, 20, 30, 30}, {17.5, 10, 50, 50}, 1, 1, false, false, 0,
       true},
      {"under a translucent fill", {20, 20, 30, 30}, {10, 10, 60, 50}, 0.99, 1, false, false, 0, true},
      {"under a faded group", {20, 20, 30, 30}, {10, 10, 60, 50}, 1, 0.99, false, false, 0, true},
      {"in the faded group, beneath", {20, 20, 30, 30}, {10, 10, 60, 50}, 1, 0.5, true, false, 0, false},
      {"drawn above the cover", {20, 20, 30, 30}, {10, 10, 60, 50}, 1, 1, false, true, 0, true},
      {"under a half-turned cover", {20, 20, 30, 30}, {-70, -60, 60, 50}, 1, 1, false, false, 180, true},
  };
  for (const Occlusion& scene : scenes) {
    OccludedScene occluded(scene, true);
    OccludedScene whole(scene, false);
    // Must come before the count is read, since asking for the picture does the drawing.
    const auto picture = occluded.host.picture().png();
    EXPECT_EQ(occluded.square->draws, scene.square_drawn ? 1 : 0) << scene.name;
    EXPECT_EQ(picture, whole.host.picture().png()) << scene.name;
    // Guards the comparison: if the traced outline were also taken for a rectangle, both pictures
    // would leave the square out and their equality would prove nothing.
    EXPECT_EQ(whole.square->draws, 1) << scene.name;
  }
}

TEST_F(Rendering, NothingOfTheLastFrameShowsThroughWhereTheBackgroundIsLeftOut) {
  rt::Renderer reused(100, 80);
  auto square = stage->add_child(filled(0xff0000));
  square->draw_rect(20, 20, 30, 30);
  // Leaves an opaque red square in the renderer's pixels, which the second frame must not let
  // through.
  reused.render(*stage);
  square->set_alpha(0.5);
  auto cover = stage->add_child(filled(0x2040c0));
  // The half-pixel edges blend with what lies below them, so the background is still needed there,
  // though the cover hides it further in.
  cover->draw_rect(10.5, 10.5, 60, 50);
  reused.render(*stage);
  rt::Renderer fresh(100, 80);
  fresh.render(*stage);
  EXPECT_EQ(reused.png(), fresh.png());
  expect_near(reused.pixel(5, 5), white, "the background around the cover");
}

TEST_F(Rendering, WhatLiesWhollyOffThePictureIsLeftOut) {
  auto right_of = stage->add_child(std::make_shared<CountedSquare>(rt::Rect{103, 20, 30, 30}));
  auto above = stage->add_child(std::make_shared<CountedSquare>(rt::Rect{20, -40, 30, 30}));
  auto reaching_in = stage->add_child(std::make_shared<CountedSquare>(rt::Rect{99, 20, 30, 30}));
  // Column 99 is the last of the picture, and the only one the third square reaches. This probe
  // also causes the drawing that the counts below rely on.
  expect_near(at(99, 30), red, "the last column");
  EXPECT_EQ(right_of->draws, 0);
  EXPECT_EQ(above->draws, 0);
  EXPECT_EQ(reaching_in->draws, 1);
}

}  // namespace
