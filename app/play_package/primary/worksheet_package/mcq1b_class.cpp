/*
 * Queues each question's sound ahead of the mcq1 picture and uses that one sound twice: as the
 * reward word of a right pick and, after a delay, once the answer has been revealed.
 */
#include "app/play_package/primary/worksheet_package/mcq1b_class.h"

namespace app {

mcq1b_class::mcq1b_class(int id_) : mcq1_class(id_) { set_name("mcq1b_class"); }

std::vector<worksheet_skeleton::media_item> mcq1b_class::question_media_function(int question) const {
  auto items = mcq1_class::question_media_function(question);
  items.insert(items.begin(), {sound_item_function(question), rt::LoadKind::sound, question_xml_var->mp3_path,
                               question_function(question).ques_mp3});
  return items;
}

std::shared_ptr<rt::Sound> mcq1b_class::reward_word_function(int question) const { return sound_array_var[question]; }

void mcq1b_class::after_reveal_function() { voice_answer_later_function(); }

}  // namespace app
