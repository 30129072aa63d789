#pragma once
// "mcq3": a written question and up to four pictures; the child taps the picture that fits. A picture is
// known by its name, the option's file name without its first ".png", so two options of one name are one
// picture and both are right when it is the answer.

#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"

namespace app {

class mcq3_class : public mcq_worksheet_class {
 public:
  explicit mcq3_class(int id_);

  // The option's file name with its first ".png" removed.
  static std::string picture_name_function(const std::string& option);

 protected:
  std::string page_class_function() const override;
  std::vector<media_item> question_media_function(int question) const override;
  void fill_page_function(int question, rt::Clip& page) override;
  void show_option_function(rt::Clip& button, int question, int option) override;
  std::string option_of_function(const rt::Clip& button) const override;
  std::string option_name_function(const std::string& option) const override;
  bool holds_option_function(const rt::Clip&) const override { return true; }
  // The score is sent while the reward voice plays.
  bool common_step_follows_reward_function() const override { return false; }

  // The question holder's frame: 1, the text alone.
  virtual int question_frame_function() const { return 1; }
  // The question text sized to its words, aligned by its line count and centred in the holder's height.
  void edit_text_field_function(rt::Clip& holder) const;

  static std::string option_item_function(int question, int option) {
    return "pic" + std::to_string(question) + "_" + std::to_string(option);
  }
};

}  // namespace app
