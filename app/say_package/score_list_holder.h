#pragma once
// What the report card asks of the speaking activity on whose stage it lies (Say the Words, Read the
// Sentence): the card is the grandchild of the activity.

#include <string>

namespace app {

class score_list_holder {
 public:
  // The corner button was tapped: "scoreClose", "scoreReplay" or "scorePlay".
  virtual void replay_from_children_function(const std::string& mode) = 0;
  // A row was tapped: practise the item of that index.
  virtual void external_question_control_function(int index) = 0;
  // The card closed 0.5 s ago: the activity takes taps on the closed card again.
  virtual void init_score_list_function() = 0;

 protected:
  ~score_list_holder() = default;
};

}  // namespace app
