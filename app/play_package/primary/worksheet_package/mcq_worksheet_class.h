#pragma once
// The multiple-choice engine of the "mcq" worksheet kinds, on the worksheet skeleton: it fills each page's
// option set from the question's options, keeps the answer and the tries (one less than the options, at
// most 2), judges a tap on an option by what it shows, highlights the answer, drives the hub's reward and
// wrong voices and hands each finished question to the skeleton's common step.
//
// A kind decides what an option button shows and how it is told apart (a word here), the word sound of the
// reward call, and what follows the reveal.

#include <memory>
#include <set>
#include <string>

#include "app/play_package/primary/worksheet_package/worksheet_skeleton.h"

namespace app {

class mcq_worksheet_class : public worksheet_skeleton {
 public:
  static constexpr int max_tries = 2;
  static constexpr int option_buttons = 4;
  static constexpr double dimmed_alpha = 0.3;
  static constexpr double answer_sound_delay_seconds = 0.5;

  using worksheet_skeleton::worksheet_skeleton;

  // The pick: a tap on an option button of the shown question.
  void on_click_options_function(const std::shared_ptr<rt::Clip>& button);
  // The answer's buttons right, the others dimmed; no button takes taps any more.
  void stress_correct_function();
  void wrong_function();
  // After the last wrong pick: the highlight, then the common step.
  void play_answer_vo_from_wrong_function();
  // Plays the shown question's answer sound on the shared channel, over what plays there.
  void voice_answer_function();

  static std::string option_button_name_function(int index) { return "btn_option_" + std::to_string(index) + "_var"; }

 protected:
  void fill_page_function(int question, rt::Clip& page) override;
  void unpicked_page_function() override;

  // Shows option `option` (document order) of the question on its button.
  virtual void show_option_function(rt::Clip& button, int question, int option);
  // What identifies the option a button shows, as compared with the answer.
  virtual std::string option_of_function(const rt::Clip& button) const;
  // What identifies an option of the quiz, as compared with what a button shows.
  virtual std::string option_name_function(const std::string& option) const { return option; }
  // Whether the highlight judges this button: a word button only when it has its word field.
  virtual bool holds_option_function(const rt::Clip& button) const;
  // Whether the common step is the reward call's follow-up; else it runs at once after the call.
  virtual bool common_step_follows_reward_function() const { return true; }
  // The word sound handed to the reward call; none by default.
  virtual std::shared_ptr<rt::Sound> reward_word_function(int question) const;
  // What `voice_answer_function` plays for the question: its own sound by default.
  virtual std::shared_ptr<rt::Sound> answer_sound_function(int question) const;
  // Once the answer is highlighted, before the voice step: after a right pick, or as the reveal.
  virtual void answer_shown_function(bool right_pick) { (void)right_pick; }
  // What a kind does at the reveal before the highlight, and after the reveal's common step.
  virtual void before_reveal_function() {}
  virtual void after_reveal_function() {}
  // The shown question's own sound, 0.5 s from now.
  void voice_answer_later_function();

 private:
  void right_function(int question);
  std::set<const rt::DisplayObject*> taking_taps_;
};

}  // namespace app
