/*
 * Adds one sound per question to the mcq3 pictures, queued ahead of them, and voices it after a
 * right pick and after a reveal. A derived class changes the file by overriding
 * sound_file_function alone.
 */
#include "app/play_package/primary/worksheet_package/mcq3b_class.h"

namespace app {

mcq3b_class::mcq3b_class(int id_) : mcq3_class(id_) { set_name("mcq3b_class"); }

std::string mcq3b_class::sound_file_function(int question) const { return question_function(question).ans_mp3; }

std::vector<worksheet_skeleton::media_item> mcq3b_class::question_media_function(int question) const {
  auto items = mcq3_class::question_media_function(question);
  items.insert(items.begin(),
               {sound_item_function(question), rt::LoadKind::sound, question_xml_var->mp3_path, sound_file_function(question)});
  return items;
}

std::shared_ptr<rt::Sound> mcq3b_class::reward_word_function(int question) const { return sound_array_var[question]; }

void mcq3b_class::after_reveal_function() { voice_answer_later_function(); }

}  // namespace app
