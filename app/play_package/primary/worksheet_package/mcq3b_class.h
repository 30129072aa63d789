#pragma once
// "mcq3b": as "mcq3", with an answer sound per question, said after a right pick and after the reveal.

#include "app/play_package/primary/worksheet_package/mcq3_class.h"

namespace app {

class mcq3b_class : public mcq3_class {
 public:
  explicit mcq3b_class(int id_);

 protected:
  std::vector<media_item> question_media_function(int question) const override;
  std::shared_ptr<rt::Sound> reward_word_function(int question) const override;
  bool common_step_follows_reward_function() const override { return true; }
  void after_reveal_function() override;

  // The file of the question's sound.
  virtual std::string sound_file_function(int question) const;
};

}  // namespace app
