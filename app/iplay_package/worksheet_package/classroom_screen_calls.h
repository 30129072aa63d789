#pragma once
// What a classroom worksheet asks of the classroom screen it runs in (the screen container's classroom
// slot) and of that screen's link; each call does nothing while there is no screen or no link.


#include "app/play_package/primary/worksheet_package/quiz_document.h"

namespace app {

class iplay_main_class;

namespace iplay {

class classroom_screen_calls {
 public:
  // A live quiz shuffles its questions and every question's options, whatever the document says.
  static void always_shuffled(quiz_document& quiz);
  // The teacher_state: "IgnoreTeacher" from a pick until its score-save reply, "HeedTeacher" after it.
  static void ignore_teacher(bool ignore);
  static void report_answer(int quiz_id, bool correct);
  // The newest board entry's score: the items answered right.
  static void show_score(int right);
  // The newest board entry's item count, for a kind that counts other items than questions.
  static void show_item_count(int items);
  // After the last question's save: what is pending runs now, and the loading overlay stays until the
  // screen takes the worksheet away.
  static void hold_until_quiz_ends();
  // After the last question's score-save reply: the waiting message and the quiz closed as "Ended".
  static void end_quiz();
  // Home: the quiz closed as "Quit"; the station is told when a connection stands.
  static void leave_quiz(int quiz_id);

 private:
  static iplay_main_class* screen();
};

}  // namespace iplay
}  // namespace app
