/*
 * Runs the sentence reading exercise on a bag of items whose order doubles as the practice queue.
 * Loading decodes each stored score into flags, fraction and tag; then either the card opens or
 * the first sentence is asked. set_question_function shows a sentence and starts its voice, judge
 * records the answer, and update_listing_function sorts the bag and picks what comes next. Because
 * the bag is reordered along the way, current_id_var identifies the sentence in hand, and go_to
 * works out current_item_index_var from it again.
 */
#include "app/say_package/sente_speech_class_v1.h"

#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/say_package/say_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/display/text_field.h"
#include "runtime/display/utf8.h"

namespace app {
namespace {

constexpr int sentence_layout_frame = 2;
constexpr double field_height_share = 1.25;

// Empty flags count as not right; std::all_of by itself would answer true for them.
bool all_true(const std::vector<bool>& flags) {
  return !flags.empty() && std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}

double fraction_of(const std::vector<bool>& flags) {
  if (flags.empty()) return 0;
  return static_cast<double>(std::count(flags.begin(), flags.end(), true)) / static_cast<double>(flags.size());
}

std::int64_t score_of(const std::string& text) { return read_whole_number(text).value_or(0); }

long long id_of(const speech_sentence_item& item) { return read_whole_number(item.id).value_or(0); }

}  // namespace

sente_speech_class_v1::sente_speech_class_v1() : say_practice_class("sente_speech_class_v1", SRGlobal::MODE_SENTENCE) {}

sente_speech_class_v1::~sente_speech_class_v1() = default;

// The bag keeps the order of the manager's list, because voices_loaded later matches voices to
// items by index alone.
void sente_speech_class_v1::load_vo_function() {
  item_bag_array_var.clear();
  auto* sr_manager = manager();
  if (!sr_manager) return;
  const record_list sentences = sr_manager->sentenceList();
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    speech_sentence_item item;
    item.text = sentences[i]->text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME);
    item.id = sentences[i]->text(SRGlobal::OBJ_ID_PROPERTY_NAME);
    decode_score(item, sentences[i]->text(SRGlobal::OBJ_SCORE_PROPERTY_NAME));
    item_bag_array_var.push_back(std::move(item));
  }
  load_voices(sentences, [this] { voices_loaded(); });
}

// A score as stored: the manager decodes its word flags; its tag follows from them.
void sente_speech_class_v1::decode_score(speech_sentence_item& item, const std::string& score) {
  auto* sr_manager = manager();
  const auto value = score_of(score);
  item.score = std::to_string(value);
  item.flags = sr_manager ? sr_manager->DecodeSentenceScoreToBinaryArray(id_of(item), value) : std::vector<bool>{};
  // A negative share from the manager becomes 0, as does a missing manager, so such a sentence is
  // tagged not tried.
  item.fraction = sr_manager ? std::max(0.0, sr_manager->DecodeSentenceScoreToPercentageOfCorrectWords(id_of(item), value)) : 0;
  marking_tag_update_function(item);
}

// The tag follows the fraction alone: 1 is right, 0.75 is wrong, and 0 counts as not tried. One
// right sentence among the stored scores is enough to make the page start with the card.
void sente_speech_class_v1::marking_tag_update_function(speech_sentence_item& item) {
  if (item.fraction == 1) {
    item.tag = say_class::CORRECT_SAY_TAG;
    show_list_var = true;
  } else {
    item.tag = item.fraction > 0 ? say_class::WRONG_SAY_TAG : say_class::EMPTY_SAY_TAG;
  }
}

void sente_speech_class_v1::voices_loaded() {
  init_say_stage_function();
  number_of_sentences_var = static_cast<int>(item_bag_array_var.size());
  // The voices have to be taken before the branches below, since filling the card sorts the bag
  // and the indices would no longer match.
  for (std::size_t i = 0; i < item_bag_array_var.size(); ++i) {
    item_bag_array_var[i].voice = take_voice(i);
  }
  if (auto record = record_clip()) record->go_to_and_stop(1);
  if (item_bag_array_var.empty()) {
    // Nothing to read: the empty card, and Home.
    call_score_list_function(false, false);
    allow_click_navi_function(controls::open_score_only);
  } else if (show_list_var) {
    go_to(item_bag_array_var.front().id);
    // set_question_function ends by switching the controls off, so the state for the card is set
    // after it. The voice is left out because the card comes first.
    set_question_function(false);
    allow_click_navi_function(controls::open_score_only);
    call_score_list_function(false, true);
  } else {
    main::allow_click_function(false);
    go_to(item_bag_array_var.front().id);
    set_question_function();
  }
  if (main::instance) main::instance->stop_progress_function();
}

// With an id that is not in the bag the index becomes 0; with duplicates the first match wins.
void sente_speech_class_v1::go_to(const std::string& id) {
  current_id_var = id;
  const auto found = std::find_if(item_bag_array_var.begin(), item_bag_array_var.end(),
                                  [&](const speech_sentence_item& item) { return item.id == id; });
  current_item_index_var = found == item_bag_array_var.end() ? 0 : static_cast<int>(found - item_bag_array_var.begin());
}

// The index is looked up again on each call, so a reordered bag does no harm. The result is null
// for an empty bag and points into the vector, so it must not be kept across a reordering.
speech_sentence_item* sente_speech_class_v1::current_item() {
  go_to(current_id_var);
  if (static_cast<std::size_t>(current_item_index_var) >= item_bag_array_var.size()) return nullptr;
  return &item_bag_array_var[static_cast<std::size_t>(current_item_index_var)];
}

void sente_speech_class_v1::set_question_function(bool with_voice) {
  current_num_of_tries_var = 0;
  auto* item = current_item();
  if (!item) return;
  if (auto container = stage_child("question_container_var")) {
    container->go_to_and_stop(sentence_layout_frame);
    // Dividing by the scale gives the height in the box's own units, in which its field is placed.
    // With a box of 200 and text 40 high, the field becomes 50 high and its y is 100 - 25 = 75.
    const double box_height = container->height() / container->scale_y();
    if (auto field = container->get_child_as<rt::TextField>("question_field_var")) {
      field->set_text(item->text);
      field->set_height(field->text_height() * field_height_share);
      field->set_y(box_height / 2 - field->height() / 2);
    }
  }
  hide_reward();
  if (with_voice) voice_word_function();
  allow_click_navi_function(controls::all_off);
}

void sente_speech_class_v1::voice_word_function() {
  auto* item = current_item();
  voice_then_listen(item ? item->voice : nullptr);
}

void sente_speech_class_v1::judge(const std::string& answer) {
  auto* item = current_item();
  auto* sr_manager = manager();
  if (!item || !sr_manager) return;
  ++current_num_of_tries_var;
  const auto flags = sr_manager->UploadSentenceScoreAndGetCompareResult(id_of(*item), answer);
  const bool right = all_true(flags);
  // The unsigned cast keeps a minus sign out of the stored text when the highest bit is set.
  item->score = std::to_string(static_cast<std::uint32_t>(SRManager::ConvertBinaryArrayToInt(flags)));
  item->tag = right ? say_class::CORRECT_SAY_TAG : say_class::WRONG_SAY_TAG;
  item->flags = flags;
  item->fraction = fraction_of(flags);
  item->done = right ? statics::SPEECH_DONE_COMPLETE : statics::SPEECH_DONE_RETRY;
  if (auto field = say_stage_var ? say_stage_var->find_by_name("question_field_var") : nullptr) {
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(field)) colour_question_function(*text, flags);
  }
  // This can shift the entries under `item`, which points into the bag, so nothing below uses it
  // and go_to finds the index by id again.
  main::arraymove_function(item_bag_array_var, static_cast<std::size_t>(current_item_index_var),
                           item_bag_array_var.size() - 1);
  go_to(current_id_var);
  const bool all_finished = left_one_wrong_function();
  if (right) {
    show_reward(reward_right);
    if (main::instance) main::instance->correct_vo_primary_function(nullptr, false, false);
    if (all_finished) return drop_report_card_function();
    return allow_click_navi_function(controls::all_on);
  }
  // With three tries allowed, the first and second wrong answers play the voice again and the
  // third ends the sentence. The controls stay as they are here, because the page goes on to
  // listen again.
  if (current_num_of_tries_var < max_num_of_tries_var) {
    show_reward(reward_try_again);
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    if (main::instance) {
      main::instance->try_again_function([self] {
        if (auto page = std::static_pointer_cast<sente_speech_class_v1>(self.lock())) page->voice_word_function();
      });
    }
    return;
  }
  show_reward(reward_wrong);
  if (main::instance) main::instance->wrong_final_function();
  if (all_finished) return drop_report_card_function();
  allow_click_navi_function(controls::all_on);
}

void sente_speech_class_v1::colour_question_function(rt::TextField& field, const std::vector<bool>& flags) {
  const std::u32string text = rt::utf8_to_code_points(field.text());
  if (all_true(flags)) {
    say_class::colour_text_function(field, say_class::text_color_correct, 0, text.size());
  } else {
    std::size_t begin = 0;
    for (std::size_t k = 0; begin <= text.size(); ++k) {
      const auto blank = std::min(text.find(U' ', begin), text.size());
      const bool heard = k < flags.size() && flags[k];
      if (blank > begin) {
        say_class::colour_text_function(field, heard ? say_class::text_color_correct : say_class::text_color_wrong,
                                        begin, blank);
      }
      begin = blank + 1;
    }
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!say_class::is_plain_character_function(text[i])) {
      say_class::colour_text_function(field, say_class::text_color_neutral, i, i + 1);
    }
  }
}

// Each sentence must be right or have had a wrong answer judged; one tagged wrong only by its
// stored score still has to be read. A first wrong try already sets the retry mark, so this can be
// true while tries remain, and judge acts on it only after a right answer or the last try.
bool sente_speech_class_v1::left_one_wrong_function() const {
  return std::all_of(item_bag_array_var.begin(), item_bag_array_var.end(), [](const speech_sentence_item& item) {
    return item.tag == say_class::CORRECT_SAY_TAG || item.done == statics::SPEECH_DONE_RETRY;
  });
}

bool sente_speech_class_v1::every_sentence_right() const {
  return !item_bag_array_var.empty() &&
         std::all_of(item_bag_array_var.begin(), item_bag_array_var.end(),
                     [](const speech_sentence_item& item) { return item.tag == say_class::CORRECT_SAY_TAG; });
}

// Groups the bag into not tried, wrong and right, keeping the order within each group: A not
// tried, B right, C wrong, D not tried becomes A, D, C, B, and A is next. When nothing is untried
// the first wrong one is next, and when all are right the last entry. An item with a fourth kind
// of tag would be dropped, so tags must stay within these three.
void sente_speech_class_v1::update_listing_function() {
  std::vector<speech_sentence_item> reordered;
  for (const auto* tag : {&say_class::EMPTY_SAY_TAG, &say_class::WRONG_SAY_TAG, &say_class::CORRECT_SAY_TAG}) {
    for (const auto& item : item_bag_array_var) {
      if (item.tag == *tag) reordered.push_back(item);
    }
  }
  item_bag_array_var = std::move(reordered);
  if (item_bag_array_var.empty()) return;
  const auto first_with = [&](const std::string& tag) {
    return std::find_if(item_bag_array_var.begin(), item_bag_array_var.end(),
                        [&](const speech_sentence_item& item) { return item.tag == tag; });
  };
  auto next = first_with(say_class::EMPTY_SAY_TAG);
  if (next == item_bag_array_var.end()) next = first_with(say_class::WRONG_SAY_TAG);
  if (next == item_bag_array_var.end()) next = item_bag_array_var.end() - 1;
  go_to(next->id);
}

// Sorting comes first, so the rows and the copied ids show the new order. `closing` decides the
// corner before the results do: a card opened by a tap offers close even when every sentence is
// right.
void sente_speech_class_v1::call_score_list_function(bool closing, bool take_copy) {
  if (!score_list_var) return;
  update_listing_function();
  set_card_tap_armed(false);
  const auto& shown_mode = closing ? statics::SPEECH_NAVI_CLOSE
                           : every_sentence_right() ? statics::SPEECH_NAVI_REPLAY
                                                    : statics::SPEECH_NAVI_PLAY;
  const auto listed =
      score_list_var->init_sentences_listing_function(item_bag_array_var, number_of_sentences_var, shown_mode);
  // The ids behind the rows are kept so that a tapped row still leads to its sentence if the bag
  // is reordered later.
  card_ids_var.clear();
  for (const auto& item : listed) card_ids_var.push_back(item.id);
  if (take_copy) item_reset_bag_array_var = card_ids_var;
  score_list_var->show_loading_circle_function(false);
}

// No copy of the order is taken here, so a replay restores the one from the last opening that took
// it.
void sente_speech_class_v1::drop_report_card_function() {
  slide_card_in([this] { call_score_list_function(false, false); });
}

void sente_speech_class_v1::replay_from_children_function(const std::string& mode_var) {
  auto* sr_manager = manager();
  if (mode_var == statics::SPEECH_NAVI_PLAY) {
    update_listing_function();
    set_question_function();
  } else if (mode_var == statics::SPEECH_NAVI_REPLAY && sr_manager) {
    sr_manager->ClearSentenceScoreInThisUnit();
    // Scores are decoded into the existing items instead of filling the bag anew, which keeps the
    // voices already loaded.
    for (auto& item : item_bag_array_var) {
      for (const auto& entry : sr_manager->sentenceList()) {
        if (entry->text(SRGlobal::OBJ_ID_PROPERTY_NAME) == item.id) {
          decode_score(item, entry->text(SRGlobal::OBJ_SCORE_PROPERTY_NAME));
        }
      }
    }
    if (item_reset_bag_array_var) {
      std::vector<speech_sentence_item> reset;
      for (const auto& id : *item_reset_bag_array_var) {
        for (const auto& item : item_bag_array_var) {
          if (item.id == id) reset.push_back(item);
        }
      }
      // Shared or absent ids can change the count: two items with the same id, listed twice, give
      // four entries. The current order then stays. The copy serves a single replay.
      if (reset.size() == item_bag_array_var.size()) item_bag_array_var = std::move(reset);
      item_reset_bag_array_var.reset();
    }
    if (item_bag_array_var.empty()) return;
    go_to(item_bag_array_var.front().id);
    set_question_function();
  }
}

void sente_speech_class_v1::external_question_control_function(int index_var) {
  if (index_var < 0 || static_cast<std::size_t>(index_var) >= card_ids_var.size()) return;
  go_to(card_ids_var[static_cast<std::size_t>(index_var)]);
  set_question_function();
}

void sente_speech_class_v1::next_tapped() {
  if (auto* container = current_container_function()) container->reset_current_num_of_pop_times_function();
  // The sort picks the next sentence, so it has to run before the question is set.
  update_listing_function();
  set_question_function();
}

void sente_speech_class_v1::speaker_tapped() {
  if (auto* item = current_item()) play_voice(item->voice);
}

void sente_speech_class_v1::card_tapped() { call_score_list_function(true, true); }

void sente_speech_class_v1::forget_items() {
  item_bag_array_var.clear();
  item_reset_bag_array_var.reset();
  card_ids_var.clear();
}

}  // namespace app
