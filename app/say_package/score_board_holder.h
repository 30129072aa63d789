#pragma once
// What the report card asks of the game score list's chart that shows it as its child.

namespace app {

class score_board_holder {
 public:
  // Removes the card and gives the chart back its own list and scrolling.
  virtual void remove_score_board_funciton() = 0;

 protected:
  ~score_board_holder() = default;
};

}  // namespace app
