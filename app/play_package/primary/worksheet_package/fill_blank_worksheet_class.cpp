/*
 * Runs multiple-choice pages whose question is a sentence, steered by the row that the type key
 * selects. Filling a page stores its sentence field and the row's sounds under the question
 * number, and the prompt, the speaker, the answer fill and the reveal voice later read them by the
 * question shown. The base class judges the taps and calls back through answer_shown_function and
 * after_reveal_function. Once the worksheet leaves the stage the lists are empty, so a late
 * callback finds neither field nor sound.
 */
#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"

#include "app/main.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "runtime/media/channel.h"

namespace app {

// The key must have a row, as the lookup's result is dereferenced at once. kind_var has to stay
// declared before sentence_, which reads its layout during construction.
fill_blank_worksheet_class::fill_blank_worksheet_class(int id_, const std::string& type_key)
    : mcq_worksheet_class(id_), kind_var(*fill_blank_kind::of_function(type_key)), sentence_(kind_var.layout) {
  set_name(type_key + "_class");
  listen_once(*this, rt::event_type::removed_from_stage, [this] { release_function(); });
}

std::string fill_blank_worksheet_class::page_class_function() const {
  return "pri_att_ui.mcq_text_options_worksheets_class";
}

std::vector<worksheet_skeleton::media_item> fill_blank_worksheet_class::question_media_function(
    int question) const {
  std::vector<media_item> items;
  const auto& asked = question_function(question);
  for (const auto& medium : kind_var.media) {
    const bool picture = medium.kind == rt::LoadKind::picture;
    // The item's name is the prefix and the question number, so a prefix "s" gives "s2" for
    // question 2; fill_page_function builds the names of its sounds in the same way. The member
    // pointer in the row picks which field of the question holds the file name.
    items.push_back({medium.prefix + std::to_string(question), medium.kind,
                     picture ? question_xml_var->pic_path : question_xml_var->mp3_path, asked.*medium.file});
  }
  return items;
}

void fill_blank_worksheet_class::fill_page_function(int question, rt::Clip& page) {
  mcq_worksheet_class::fill_page_function(question, page);
  const std::size_t n = question_xml_var->questions.size();
  // Each page repeats the resize to the same count, which keeps the entries that earlier pages
  // stored.
  text_array_var.resize(n);
  q_sound_array_var.resize(n);
  a_sound_array_var.resize(n);
  const std::string number = std::to_string(question);
  // A row that names no sound leaves a null entry, which sound_of hands on as no sound.
  if (!kind_var.question_sound.empty())
    q_sound_array_var[question] = queued_sound_function(kind_var.question_sound + number);
  if (!kind_var.answer_sound.empty())
    a_sound_array_var[question] = queued_sound_function(kind_var.answer_sound + number);
  auto holder = page.get_child_as<rt::Clip>("question_container_var");
  if (!holder) return;
  text_array_var[question] = sentence_.set_up_function(*holder, question_function(question).question_text);
  // Looked up only after set_up_function has sent the holder to its layout's frame.
  if (auto speaker = holder->get_child_as<rt::Clip>("btn_speaker_var")) {
    speaker->set_button_mode(true);
    on_tap_function(*speaker, [this] { on_click_speaker_function(); });
  }
  // A page without a sentence shows no picture either.
  if (text_array_var[question] && sentence_.layout_var == fill_blank_sentence::layout::picture_above) {
    sentence_.place_picture_function(*holder, image_array_var[question]);
  }
}

std::shared_ptr<rt::Sound> fill_blank_worksheet_class::sound_of(
    const std::vector<std::shared_ptr<rt::Sound>>& list, int question) {
  // An index outside the list gives null, which also covers the lists emptied by release_function.
  return question >= 0 && question < static_cast<int>(list.size()) ? list[question] : nullptr;
}

void fill_blank_worksheet_class::unpicked_page_function() {
  const int question = current_question_function();
  auto prompt = sound_of(q_sound_array_var, question);
  // A question without options goes to the base class even when it has a prompt, because there it
  // is revealed at once.
  if (!prompt || question_function(question).options.empty())
    return mcq_worksheet_class::unpicked_page_function();
  if (main::instance) main::instance->play_over_shared_channel_function(prompt);
}

void fill_blank_worksheet_class::on_click_speaker_function() {
  if (!main::instance || q_index_array_var.empty()) return;
  if (auto sound = sound_of(q_sound_array_var, current_question_function())) {
    main::instance->play_on_shared_channel_function(sound);
  }
}

// The answer's sound is the reward word too.
std::shared_ptr<rt::Sound> fill_blank_worksheet_class::reward_word_function(int question) const {
  return answer_sound_function(question);
}

std::shared_ptr<rt::Sound> fill_blank_worksheet_class::answer_sound_function(int question) const {
  return sound_of(a_sound_array_var, question);
}

void fill_blank_worksheet_class::answer_shown_function(bool right_pick) {
  const int question = current_question_function();
  // Ends the call when the lists have already been released.
  if (question >= static_cast<int>(text_array_var.size())) return;
  const auto& field = text_array_var[question];
  auto holder = work_sheet_array_var[question]->get_child_as<rt::Clip>("question_container_var");
  if (!field || !holder) return;
  const std::uint32_t paint =
      right_pick ? fill_blank_sentence::color_correct_var : fill_blank_sentence::color_wrong_var;
  sentence_.fill_function(*field, *holder, answer_array_var[question], paint);
}

void fill_blank_worksheet_class::after_reveal_function() {
  // A right pick does not pass here: it voices the same sound through reward_word_function.
  if (!kind_var.answer_sound.empty()) voice_answer_later_function();
}

worksheet_skeleton::failure_note fill_blank_worksheet_class::save_failure_note_function() const {
  return {kind_var.solo_save_failure_note, kind_var.solo_save_failure_code};
}

void fill_blank_worksheet_class::release_function() {
  text_array_var.clear();
  q_sound_array_var.clear();
  a_sound_array_var.clear();
}

}  // namespace app
