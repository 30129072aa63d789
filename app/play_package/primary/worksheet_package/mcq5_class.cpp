/*
 * Makes the mcq3b sound the question's prompt by taking its file from ques_mp3, and plays it when
 * an unpicked page shows and when the speaker is tapped.
 */
#include "app/play_package/primary/worksheet_package/mcq5_class.h"

#include "app/main.h"
#include "app/misc_package/held_book_pack.h"
#include "runtime/loop/loop.h"
#include "runtime/media/channel.h"
#include "runtime/media/mixer.h"

namespace app {

mcq5_class::mcq5_class(int id_) : mcq3b_class(id_) { set_name("mcq5_class"); }

std::string mcq5_class::sound_file_function(int question) const { return question_function(question).ques_mp3; }

void mcq5_class::fill_page_function(int question, rt::Clip& page) {
  mcq3b_class::fill_page_function(question, page);
  // The base call has already sent the holder to frame 2, so the speaker is looked for there.
  auto holder = page.get_child_as<rt::Clip>("question_container_var");
  auto speaker = holder ? holder->get_child_as<rt::Clip>("btn_speaker_var") : nullptr;
  if (!speaker) return;
  speaker->set_button_mode(true);
  on_tap_function(*speaker, [this] { on_click_speaker_function(); });
}

void mcq5_class::unpicked_page_function() { voice_answer_function(); }

// With after_reveal_function empty in this class, a reveal schedules the sound just once.
void mcq5_class::before_reveal_function() { voice_answer_later_function(); }

void mcq5_class::on_click_speaker_function() {
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  voice_answer_function();
}

}  // namespace app
