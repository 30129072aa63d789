#pragma once
// A fill-the-blank worksheet: the multiple-choice engine over pages whose question is a sentence with a
// blank. A right pick writes the answer into the first blank in blue, the reveal after the last wrong pick
// in red; the kind's row says where the sentence stands, what each question loads and which sounds it
// voices. A page's sentence, once filled, stays filled. Each kind is a class of its own name on its row.

#include <memory>
#include <string>
#include <vector>

#include "app/play_package/primary/worksheet_package/fill_blank_kind.h"
#include "app/play_package/primary/worksheet_package/fill_blank_sentence.h"
#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"
#include "runtime/display/text_field.h"

namespace app {

class fill_blank_worksheet_class : public mcq_worksheet_class {
 public:
  // The speaker: the shown question's sound from its start.
  void on_click_speaker_function();

  const fill_blank_kind& kind_var;
  // Per question number: the page's sentence field (none where the page art lacks it), and the sounds the
  // row names.
  std::vector<std::shared_ptr<rt::TextField>> text_array_var;
  std::vector<std::shared_ptr<rt::Sound>> q_sound_array_var;
  std::vector<std::shared_ptr<rt::Sound>> a_sound_array_var;

 protected:
  // On the row of a fill-the-blank type key.
  fill_blank_worksheet_class(int id_, const std::string& type_key);

  std::string page_class_function() const override;
  std::vector<media_item> question_media_function(int question) const override;
  // The picture is placed with the sentence, under its layout.
  void put_picture_function(int, rt::Clip&) override {}
  void fill_page_function(int question, rt::Clip& page) override;
  void unpicked_page_function() override;
  bool common_step_follows_reward_function() const override { return !kind_var.answer_sound.empty(); }
  std::shared_ptr<rt::Sound> reward_word_function(int question) const override;
  std::shared_ptr<rt::Sound> answer_sound_function(int question) const override;
  void answer_shown_function(bool right_pick) override;
  void after_reveal_function() override;
  failure_note save_failure_note_function() const override;

 private:
  static std::shared_ptr<rt::Sound> sound_of(const std::vector<std::shared_ptr<rt::Sound>>& list,
                                             int question);
  void release_function();

  fill_blank_sentence sentence_;
};

}  // namespace app
