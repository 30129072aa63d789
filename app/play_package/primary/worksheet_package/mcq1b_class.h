#pragma once
// "mcq1b": as "mcq1", with the question's own sound: the word is said after a right pick and after the
// answer is revealed.

#include "app/play_package/primary/worksheet_package/mcq1_class.h"

namespace app {

class mcq1b_class : public mcq1_class {
 public:
  explicit mcq1b_class(int id_);

 protected:
  std::vector<media_item> question_media_function(int question) const override;
  std::shared_ptr<rt::Sound> reward_word_function(int question) const override;
  void after_reveal_function() override;
};

}  // namespace app
