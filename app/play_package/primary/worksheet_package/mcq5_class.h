#pragma once
// "mcq5": as "mcq3b" with the question's own sound and a speaker: the sound is heard whenever a page
// without a pick shows and on every tap of the speaker, also after the question is finished.

#include "app/play_package/primary/worksheet_package/mcq3b_class.h"

namespace app {

class mcq5_class : public mcq3b_class {
 public:
  explicit mcq5_class(int id_);

  // The speaker: the shown question's sound from its start.
  void on_click_speaker_function();

 protected:
  void fill_page_function(int question, rt::Clip& page) override;
  void unpicked_page_function() override;
  std::string sound_file_function(int question) const override;
  int question_frame_function() const override { return 2; }
  // Its sound is due before the highlight and the common step.
  void before_reveal_function() override;
  void after_reveal_function() override {}
};

}  // namespace app
