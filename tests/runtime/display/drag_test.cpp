/*
 * Drives a stage with hand-made pointer calls and checks where a dragged object ends up. The stage
 * keeps the last pointer position and the current drag between calls, so the order of down,
 * start_drag and move decides the result. Pointer arguments are stage coordinates, while x, y and
 * the drag bounds are read in the space of the object's parent.
 */
#include <gtest/gtest.h>

#include "scene.h"

namespace {

struct Dragging : ::testing::Test, scene::StageOnManualClock {};

TEST_F(Dragging, MovesFollowThePointerClampedToTheBoundsInTheParentSpace) {
  auto board = stage->add_child(std::make_shared<rt::Container>());
  board->set_position(100, 100);
  board->set_scale(2);
  auto piece = board->add_child(scene::button("piece", 0, 0, 10, 10));
  piece->set_position(10, 10);

  stage->pointer_down(130, 130);  // piece-local (5, 5)
  stage->start_drag(piece, false, rt::Rect{0, 0, 50, 20});
  // The pointer moves by (20, 10) on the stage, which the board's scale of 2 halves to (10, 5),
  // taking the piece from (10, 10) to (20, 15).
  stage->pointer_move(150, 140);
  EXPECT_EQ(piece->x(), 20);
  EXPECT_EQ(piece->y(), 15) << "keeps its offset from the pointer, in the board's units";
  stage->pointer_move(400, 400);
  EXPECT_EQ(piece->x(), 50);
  EXPECT_EQ(piece->y(), 20);
  stage->pointer_move(0, 0);
  EXPECT_EQ(piece->x(), 0);
  EXPECT_EQ(piece->y(), 0);

  stage->stop_drag();
  stage->pointer_move(150, 140);
  EXPECT_EQ(piece->x(), 0);
}

TEST_F(Dragging, BoundsWithNegativeHeightSpanUpwards) {
  // A shelf scrolled by dragging: x fixed, y from 100 up to 100 - 300.
  auto shelf = stage->add_child(scene::button("shelf", 0, 0, 50, 50));
  shelf->set_position(20, 100);
  stage->pointer_down(30, 110);
  stage->start_drag(shelf, false, rt::Rect{20, 100, 0, -300});
  stage->pointer_move(90, 10);
  EXPECT_EQ(shelf->x(), 20);
  EXPECT_EQ(shelf->y(), 0);
  // The bounds run from y 100 - 300 = -200 to 100, so this far move stops at -200.
  stage->pointer_move(30, -500);
  EXPECT_EQ(shelf->y(), -200);
  stage->pointer_move(30, 500);
  EXPECT_EQ(shelf->y(), 100);
}

TEST_F(Dragging, LockedCentrePutsTheRegistrationPointUnderThePointer) {
  auto piece = stage->add_child(scene::button("piece", -5, -5, 10, 10));
  stage->pointer_down(0, 0);
  stage->pointer_move(70, 80);
  // No move follows: the drag takes up the pointer position the stage already knows.
  stage->start_drag(piece, true);
  EXPECT_EQ(piece->x(), 70);
  EXPECT_EQ(piece->y(), 80);
}

TEST_F(Dragging, PointerMovesWhileTheGateIsClosedDoNotDrag) {
  auto piece = stage->add_child(scene::button("piece", 0, 0, 10, 10));
  stage->start_drag(piece, true);
  stage->set_input_enabled(false);
  stage->pointer_move(50, 50);
  EXPECT_EQ(piece->x(), 0);
}

}  // namespace
