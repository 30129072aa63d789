#pragma once
// The demo school's typing quizzes with media under "The Red Hen" (level 1 unit 1), as the typing media
// tests open them: the row's name, the quiz id, the type key and what the quiz queues, in queue order; and
// what those tests read of the overlay, the sound channel and the server's log.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/misc_package/progress_overlay.h"
#include "app/play_package/primary/worksheet_package/typing_worksheet_class.h"
#include "runtime/media/channel.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/typing_taps.h"

namespace e2e {

struct typing_media_quiz {
  const char* name;
  int id;
  const char* type_key;
  std::vector<std::string> files;  // below the media address
};

inline const typing_media_quiz hear_the_answer{
    "Hear the Answer", 5121, "typing1b",
    {"mp3/5121_1_answer.mp3", "mp3/5121_2_answer.mp3", "mp3/5121_3_answer.mp3"}};
inline const typing_media_quiz farm_pictures{
    "Farm Pictures to Type", 5122, "typing2",
    {"pic/green_square_wide.png", "pic/orange_circle.png", "pic/yellow_triangle_tall.png", "pic/orange_circle.png"}};
inline const typing_media_quiz picture_and_sound{
    "Picture and Sound", 5123, "typing2b",
    {"mp3/5123_1_answer.mp3", "pic/green_square.png", "mp3/5123_2_answer.mp3", "pic/orange_circle.png",
     "mp3/5123_3_answer.mp3", "pic/blue_circle.png"}};
inline const typing_media_quiz listen_and_type{
    "Listen and Type", 5124, "typing3",
    {"mp3/5124_1_question.mp3", "mp3/5124_2_question.mp3", "mp3/5124_3_question.mp3"}};
inline const typing_media_quiz* const typing_media_quizzes[] = {&hear_the_answer, &farm_pictures,
                                                                &picture_and_sound, &listen_and_type};

// Where the server's log names the media files.
inline const std::string media_prefix = "files/media/";

// The media files the server was asked for, in the order they came, below its media address.
template <class request_list>
std::vector<std::string> media_asked(const request_list& requests) {
  std::vector<std::string> asked;
  for (const auto& request : requests) {
    if (request.script.starts_with(media_prefix)) asked.push_back(request.script.substr(media_prefix.size()));
  }
  return asked;
}

// The share of the quiz's items that have ended while every item of the file `stalled` waits.
inline double ended_share(const typing_media_quiz& quiz, const std::string& stalled) {
  const auto waiting = std::count(quiz.files.begin(), quiz.files.end(), stalled);
  return double(quiz.files.size() - waiting) / double(quiz.files.size());
}

inline void expect_asked_for_its_files(const std::vector<std::string>& asked, const typing_media_quiz& quiz) {
  EXPECT_EQ(std::multiset<std::string>(asked.begin(), asked.end()),
            std::multiset<std::string>(quiz.files.begin(), quiz.files.end()));
}

// The loading overlay's fill, 0 to 1; -1 while it is not shown.
inline double overlay_fill(app_driver& driver) {
  auto overlay = std::dynamic_pointer_cast<app::progress_overlay>(driver.find("loading_var"));
  if (!overlay || !overlay->visible() || !overlay->bar_fill_var) return -1;
  return overlay->bar_fill_var->width() / overlay->full_length_var;
}

// Whether a playing has stopped or ended: its position stays over the next 0.1 s.
inline bool still(app_driver& driver, const rt::Channel& channel) {
  const double before = channel.position();
  driver.wait(0.1);
  return channel.position() == before;
}

// Both tries wrong by Enter; true once the answer voice has begun, within the last 0.05 s.
inline bool wrong_twice(app_driver& driver, const app::typing_worksheet_class& sheet) {
  enter(driver, sheet, "xyz");
  enter(driver, sheet, "xyzw");
  const auto wrong_sound = app::main::instance->sound_channel_var;
  for (int step = 0; step < 400; ++step) {
    if (app::main::instance->sound_channel_var != wrong_sound) return true;
    driver.wait(0.05);
  }
  return false;
}

}  // namespace e2e
