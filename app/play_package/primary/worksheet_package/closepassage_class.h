#pragma once
// "clozepassage", on the worksheet skeleton: one passage a page, never shuffled, with several blanks, each
// a run of underscores with an input field laid over it a second after the pages are made (the loading
// overlay stays until then). Mark judges every open blank of the page at once; each blank has two tries,
// and one still wrong after its second is filled with its answer, red. A passage is saved once, when its
// last open blank is settled, with the blanks right over all the blanks of the worksheet. A help button,
// offered on every page when the first passage has helping words, opens a panel of the shown passage's words.
//
// A Mark that finds a blank wrong keeps the input gate closed until its try-again voice or its reveal, so no
// tap cuts that feedback short. Only blanks with an answer get a field and count; a passage without one is
// settled from the start.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/play_package/primary/worksheet_package/worksheet_skeleton.h"
#include "runtime/anim/tweener.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/text_field.h"

namespace app {

class closepassage_class : public worksheet_skeleton {
 public:
  static constexpr std::string_view BLANK = "#BLANK";
  static constexpr std::string_view NewLine = "<newline>";
  // The underscores a blank shows; they also size its field and the width limit of what is typed.
  static constexpr std::size_t underline_length = 18;
  static constexpr int tries_var = 2;
  static constexpr std::uint32_t color_correct_var = 0x0099FF;
  static constexpr std::uint32_t color_wrong_var = 0xCC0000;
  static constexpr std::uint32_t color_default_var = 0x000000;
  static constexpr double placing_delay = 1;
  static constexpr double help_rearm_delay = 0.1;
  static constexpr int question_prompt = 1;

  explicit closepassage_class(int id_);

  void navigations_btn_toggle_function() override;

  // Per passage number; the inner lists per blank, in the order of the blanks in the passage.
  std::vector<std::shared_ptr<rt::TextField>> text_array_var;
  // Where each blank's first underscore stands in the shown passage, in characters.
  std::vector<std::vector<std::size_t>> index_of_blank_array;
  std::vector<std::vector<std::string>> answer_array_var;
  std::vector<std::vector<std::shared_ptr<rt::TextField>>> player_answer_array_var;
  std::vector<std::vector<int>> answered_array_var;  // 0 not yet marked, 1 right, 2 wrong
  std::vector<std::vector<int>> max_num_of_tries_array_var;
  std::vector<std::vector<std::string>> aid_words_array;
  // The blanks of the shown passage found wrong at the latest Mark.
  std::vector<int> wrong_answers_var;
  // The width limit of every field: the width of the field placed last.
  double input_max_width = 0;
  std::shared_ptr<rt::Clip> btn_mark_var;
  std::shared_ptr<rt::Clip> btn_help_var;

 protected:
  std::string page_class_function() const override { return "pri_att_ui.closepassage_worksheet_class"; }
  std::string bar_class_function() const override { return "pri_att_ui.closepassage_sliver_bar_class"; }
  std::optional<quiz_document> read_quiz_function(const std::string& reply) const override;
  void bar_built_function() override;
  void fill_page_function(int question, rt::Clip& page) override;
  void pages_loaded_function() override;
  void pages_shown_function() override;
  void unpicked_page_function() override;
  void question_saved_function() override {}
  int right_count_function() const override;
  int item_count_function() const override;
  void settle_current_question_function() override;
  void remove_all_function() override;

  // How a mode differs; each default is the solo form's.
  // Whether a field wraps its text over lines.
  virtual bool multiline_fields_function() const { return false; }
  // Whether a wrong blank with no try left still asks for the keyboard.
  virtual bool keyboard_at_last_try_function() const { return false; }
  // At the last position once every blank is settled: the score panel, once.
  virtual void init_score_panel_function();

 private:
  void toggle_aid_btn_function();
  void placing_input_text_function();
  void place_passage_function(int passage);
  void text_action_function(const rt::Event& event, int blank);
  void remove_empty_function(int blank);
  void color_answer_function(rt::TextField& field);
  void on_click_function(const std::shared_ptr<rt::Clip>& button);
  void on_click_help_function();
  void on_click_close_function();
  void listen_help_function();
  void process_answer_function();
  void check_answer_function(int passage, int blank);
  void correct_function(rt::TextField& field);
  void play_answer_vo_from_wrong_function(int passage);
  void save_score_call_function(int passage);
  bool reveal_pending_function(int passage) const;
  bool settled_function(int passage) const;
  int current_passage_function() const;

  std::uint32_t paint_color_var = color_default_var;
  rt::EventDispatcher::ListenerId help_listener_ = 0;
  rt::Tweener::Id placing_call_ = 0;
  rt::Tweener::Id rearm_call_ = 0;
};

}  // namespace app
