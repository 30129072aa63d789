/*
 * Carries a worksheet's requests to the classroom screen and its link, so that worksheets hold no
 * pointer to either. The screen is looked up through the main instance on each request and may be
 * gone between two of them. A quiz ends by one of two routes, end_quiz after the last reply or
 * leave_quiz from Home.
 */
#include "app/iplay_package/worksheet_package/classroom_screen_calls.h"

#include "app/iplay_package/iplay_main_class.h"
#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/iplay_socket_main_class.h"
#include "runtime/anim/anim.h"

namespace app::iplay {

iplay_main_class* classroom_screen_calls::screen() {
  if (!main::instance || !main::instance->container_var) return nullptr;
  return main::instance->container_var->iplay_var.get();
}

void classroom_screen_calls::always_shuffled(quiz_document& quiz) {
  // Only flags are set here; the order of questions and options in the document stays as it was
  // read.
  quiz.random_questions = true;
  for (auto& question : quiz.questions) question.random_options = true;
}

// The worksheet calls this with true when a check starts and with false once the score reply is
// handled; a missed second call would leave the link ignoring the teacher.
void classroom_screen_calls::ignore_teacher(bool ignore) {
  auto* classroom = screen();
  if (!classroom || !classroom->socket_network_var) return;
  classroom->socket_network_var->currentTeacher_var =
      ignore ? statics::IPLAY_STATUS_IGNORE_TEACHER : statics::IPLAY_STATUS_HEED_TEACHER;
}

void classroom_screen_calls::report_answer(int quiz_id, bool correct) {
  if (auto* classroom = screen()) classroom->ping_iplay_socket_function(quiz_id, correct, statics::IPLAY_ANSWER);
}

void classroom_screen_calls::show_score(int right) {
  if (auto* classroom = screen()) classroom->get_score_function(right);
}

void classroom_screen_calls::show_item_count(int items) {
  if (auto* classroom = screen()) classroom->set_item_count_function(items);
}

void classroom_screen_calls::hold_until_quiz_ends() {
  rt::anim::complete_all();
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
}

void classroom_screen_calls::end_quiz() {
  auto* classroom = screen();
  if (!classroom) return;
  classroom->message_this_function(true, iplay_socket_main_class::QUIZ_ENDED_TEXT);
  classroom->remove_playlist_function(statics::IPLAY_STATUS_END);
}

void classroom_screen_calls::leave_quiz(int quiz_id) {
  auto* classroom = screen();
  if (!classroom) return;
  // The link closes the quiz once it has told the station; without a connection the quiz closes here.
  if (classroom->socket_network_var && classroom->socket_network_var->clientSocket) {
    // The false only fills the answer parameter; the command marks this as a leave, not a judged
    // answer.
    classroom->ping_iplay_socket_function(quiz_id, false, statics::IPLAY_STUDENTENDQUIZ);
  } else {
    classroom->remove_playlist_function(statics::IPLAY_STATUS_QUIT);
  }
}

}  // namespace app::iplay
