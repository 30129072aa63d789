#pragma once
// The typing engine of the "typing" worksheet kinds, on the worksheet skeleton: each page shows its sentence
// with every "#BLANK" as a run of underscores and an input field over the first run; the child types the
// missing word and marks it with Mark or Enter. Two tries per question; a right answer shows blue and
// locks, a wrong one red; after the second wrong try the answer is written in, red. The answer is compared
// without the white space around it, letter case and inner spaces counting.
//
// An Enter check leaves the input gate open, so a bar tap may cut its feedback short: a tap that finds the
// shown question's last try failed and its answer not yet written in reveals and saves it before it moves.
//
// A kind decides the page and box frames, what prompts an unanswered page and what the reward plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/play_package/primary/worksheet_package/worksheet_skeleton.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/key_event.h"
#include "runtime/display/text_field.h"

namespace app {

class typing_worksheet_class : public worksheet_skeleton {
 public:
  static constexpr std::uint32_t color_correct_var = 0x0099FF;
  static constexpr std::uint32_t color_wrong_var = 0xCC0000;
  static constexpr std::uint32_t color_default_var = 0x000000;
  static constexpr int tries_var = 2;
  // The underscores a blank shows; they also size the field and its width limit.
  static constexpr std::size_t underline_length = 20;
  static constexpr std::string_view BLANK = "#BLANK";
  static constexpr int question_prompt = 1;

  using worksheet_skeleton::worksheet_skeleton;

  void navigations_btn_toggle_function() override;

  // Per question number: the sentence field made for the page, and the page's input field.
  std::vector<std::shared_ptr<rt::TextField>> text_array_var;
  std::vector<std::shared_ptr<rt::TextField>> player_answer_array_var;
  std::shared_ptr<rt::Clip> btn_mark_var;
  // The width limit of every input field: the width of the field placed last.
  double input_max_width = 0;

 protected:
  std::string page_class_function() const override { return "pri_att_ui.typing_worksheets_class"; }
  std::string bar_class_function() const override { return "pri_att_ui.typing_sliver_bar_class"; }
  std::optional<quiz_document> read_quiz_function(const std::string& reply) const override;
  void bar_built_function() override;
  void fill_page_function(int question, rt::Clip& page) override;
  void unpicked_page_function() override;
  void settle_current_question_function() override;
  void remove_all_function() override;

  // The frames of the page and of its question box for this kind.
  virtual int page_frame_function() const { return 1; }
  virtual int box_frame_function() const { return 1; }
  // Whether the common step waits for the reward call's follow-up; else it runs at once after the call.
  virtual bool common_step_follows_reward_function() const { return !allows_pop_function(); }
  // The word sound handed to the reward call; none by default.
  virtual std::shared_ptr<rt::Sound> reward_word_function(int) const { return nullptr; }
  // Page q's question box is on its frame, before its sentence is placed.
  virtual void box_shown_function(int, rt::Clip&) {}
  // After the reveal's common step, when the answer voice led to it.
  virtual void after_reveal_function() {}

  // After the last try failed: the answer written in, then the common step.
  void play_answer_vo_from_wrong_function();

 private:
  struct field_listeners {
    rt::EventDispatcher::ListenerId focus_in = 0, focus_out = 0, change = 0, key_down = 0;
  };

  void placing_input_text_function(int question, rt::Clip& holder);
  rt::TextAlign alignment_input_function(const rt::TextField& sentence, std::size_t run, bool marked) const;
  void listen_field_function(int question);
  void unlisten_field_function(int question);
  void text_action_function(const rt::Event& event);
  void text_content_function(const rt::KeyEvent& key);
  // The focus-out trim; Mark shows while the field holds text.
  void remove_empty_function();
  void on_click_mark_function();
  void check_answer_function(rt::TextField& player_answer, const std::string& correct_answer);
  void reward_function(int question);
  void wrong_function();
  void stress_correct_function();
  void color_answer_function(rt::TextField& player_answer);
  bool reveal_pending_function(int question) const;
  // The answer written in and the common step, when the shown question waits for them; whether it did.
  bool reveal_function();
  std::shared_ptr<rt::TextField> current_field_function() const;

  std::uint32_t paint_color_var = color_default_var;
  std::vector<field_listeners> listeners_;
};

}  // namespace app
