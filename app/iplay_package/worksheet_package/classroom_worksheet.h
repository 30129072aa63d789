#pragma once
// The classroom form of a worksheet kind: the solo kind as it is, with what a live quiz changes. It is
// handed the quiz reply that the classroom link fetched, always shuffles the questions and the options,
// starts no pop-score game and shows no score panel, reports every finished question to the teacher's
// station and keeps the running score on the classroom score board. From each pick until that question's
// score-save reply the teacher's stop is ignored, so that a stop cannot cut a judged answer short. The
// last question's score-save reply hands back to the classroom screen; Home tells the station.
//
// A kind adopts it by deriving from classroom_worksheet<its solo class>, as the classes beside this one do.

#include <optional>
#include <string>
#include <utility>

#include "app/iplay_package/worksheet_package/classroom_screen_calls.h"
#include "app/misc_package/still_art.h"
#include "app/play_package/primary/worksheet_package/quiz_document.h"
#include "app/play_package/primary/worksheet_package/worksheet_skeleton.h"
#include "runtime/anim/anim.h"
#include "runtime/net/web_outcome.h"

namespace app::iplay {

template <class solo_kind>
class classroom_worksheet : public solo_kind {
 public:
  classroom_worksheet(int id_, rt::WebOutcome e_status) : solo_kind(id_), e_status_var(std::move(e_status)) {}

  const rt::WebOutcome e_status_var;

 protected:
  void request_quiz_function() override { this->loading_questions_function(e_status_var); }

  void init_background_function() override {
    if (auto background = still_art_function("menu_0_bg_linkage")) this->place_background_function(std::move(background));
  }

  std::optional<quiz_document> read_quiz_function(const std::string& reply) const override {
    auto quiz = solo_kind::read_quiz_function(reply);
    if (quiz) classroom_screen_calls::always_shuffled(*quiz);
    return quiz;
  }

  bool allows_pop_function() const override { return false; }

  // A failed save in a live quiz is always the score-upload note with its error number, whatever the solo
  // kind shows.
  worksheet_skeleton::failure_note save_failure_note_function() const override {
    return this->worksheet_skeleton::save_failure_note_function();
  }

  void check_started_function() override { classroom_screen_calls::ignore_teacher(true); }

  void question_judged_function(bool correct) override { classroom_screen_calls::report_answer(this->id_var, correct); }

  void question_saved_function() override {
    classroom_screen_calls::show_score(this->right_count_function());
    if (!this->is_last_position_function()) return;
    classroom_screen_calls::hold_until_quiz_ends();
  }

  void score_reply_handled_function() override {
    classroom_screen_calls::ignore_teacher(false);
    if (this->is_last_position_function()) classroom_screen_calls::end_quiz();
  }

  void home_function() override {
    rt::anim::complete_all();
    this->settle_current_question_function();
    classroom_screen_calls::leave_quiz(this->id_var);
  }

  void remove_all_function() override {
    rt::anim::complete_all();
    solo_kind::remove_all_function();
  }
};

}  // namespace app::iplay
