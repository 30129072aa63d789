/*
 * Runs the word practice on list_var, whose records are rebuilt from the manager's word list each
 * time the card is filled, Next is tapped or play starts again. Loading fills the list and the
 * voices, init_questioning_function puts one word up, and judge scores the answer and leads to
 * another try, the next word or the card. Each record holds two separate states: the tag follows
 * from the score and says whether the word is right, while the done marker says whether it has had
 * its turn. Rebuilding matches old and new records by word text, so positions and record pointers
 * do not outlast it.
 */
#include "app/say_package/words_speech_class.h"

#include <algorithm>
#include <cctype>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/say_package/say_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/display/text_field.h"
#include "runtime/display/utf8.h"

namespace app {
namespace {

constexpr int word_layout_frame = 1;
// Has to stay above the highest try number, because marking_tag_update_function takes 1 to 3 as
// right and anything from 4 up as wrong.
constexpr int wrong_score = 4;
constexpr double half = 50;

// Works byte by byte: in the "C" locale only A to Z change, and the UTF-8 bytes of accented
// letters pass through. The unsigned char parameter is needed because std::tolower is undefined
// for negative values.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A record without a marker counts as not yet asked, so freshly loaded words need none.
const std::string& done_state(const record& item) {
  return item.has(statics::SPEECH_LIST_DONE) ? item.text(statics::SPEECH_LIST_DONE)
                                             : statics::SPEECH_DONE_INCOMPLETE;
}

// Goes by the tag, not the done marker: a word just missed can be marked complete and still not be
// right.
bool is_right(const record& item) { return item.text(statics::SPEECH_LIST_TAG) == say_class::CORRECT_SAY_TAG; }

}  // namespace

words_speech_class::words_speech_class() : say_practice_class("words_speech_class", SRGlobal::MODE_WORD) {}

words_speech_class::~words_speech_class() = default;

void words_speech_class::load_vo_function() {
  list_var.clear();
  auto* sr_manager = manager();
  if (!sr_manager) return;
  const auto& words = sr_manager->wordList();
  // voices_loaded takes the voices by position, so the list must keep one item per entry in this
  // order until then.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const record& entry = *words[i];
    auto item = std::make_shared<record>(record{
        {statics::SPEECH_LIST_CONTENT, entry.text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME)},
        {statics::SPEECH_LIST_SCORE, entry.text(SRGlobal::OBJ_SCORE_PROPERTY_NAME)},
        {statics::SPEECH_LIST_ID, entry.text(SRGlobal::OBJ_ID_PROPERTY_NAME)},
        {statics::SPEECH_LIST_VOURL, entry.text(SRGlobal::OBJ_VODIR_PROPERTY_NAME)}});
    // Also turns show_list_var on when a stored score is 1 to 3, which makes voices_loaded open
    // with the card.
    marking_tag_update_function(*item, read_whole_number(entry, SRGlobal::OBJ_SCORE_PROPERTY_NAME));
    list_var.push_back(item);
  }
  load_voices(words, [this] { voices_loaded(); });
}

void words_speech_class::voices_loaded() {
  for (std::size_t i = 0; i < list_var.size(); ++i) {
    if (auto voice = take_voice(i)) {
      // Keyed by text because the next rebuild may move the words; emplace keeps the first voice
      // if two entries share a text.
      voices_var.emplace(list_var[i]->text(statics::SPEECH_LIST_CONTENT), voice);
    }
  }
  init_say_stage_function();
  if (show_list_var) {
    // Filling the card rebuilds the list, so it comes before index 0 is put up. The controls come
    // last, because init_questioning_function ends by turning them all off.
    call_score_list_function(false);
    init_questioning_function(0, false);
    allow_click_navi_function(controls::open_score_only);
  } else {
    init_questioning_function(0);
  }
  if (main::instance) main::instance->stop_progress_function();
}

void words_speech_class::init_questioning_function(int index, bool with_voice) {
  if (list_var.empty()) {
    // Nothing to practise: the empty card, and Home.
    call_score_list_function(false);
    allow_click_navi_function(controls::open_score_only);
    return;
  }
  // Pulls an index outside the list back in; prepare_next_function can pass one past the end, so
  // with a single word index 1 becomes 0.
  current_item_index_var = std::clamp(index, 0, static_cast<int>(list_var.size()) - 1);
  // The count restarts only here. voice_word_function leaves it alone, so repeating the word after
  // a miss leads to the next, looser check.
  current_num_of_tries_var = 0;
  const record& item = *current_item();
  show(stage_child("glowing_var"), false);
  if (auto* sr_manager = manager()) sr_manager->SwitchWord(item.text(statics::SPEECH_LIST_CONTENT));
  if (auto container = stage_child("question_container_var")) {
    container->go_to_and_stop(word_layout_frame);
    if (auto field = container->get_child_as<rt::TextField>("question_field_var")) {
      field->set_text(say_class::shown_word_function(item.text(statics::SPEECH_LIST_CONTENT)));
    }
  }
  if (auto record = record_clip()) record->go_to_and_stop(1);
  hide_reward();
  if (with_voice) voice_word_function();
  allow_click_navi_function(controls::all_off);
}

void words_speech_class::voice_word_function() {
  voice_then_listen(current_item() ? voice_of(*current_item()) : nullptr);
}

// Checks and stores the try before choosing what follows. The check marks the current word
// complete whatever the result, so every_word_done really asks about the other words: with four of
// five right and the fifth missed for the last time, it is true and the card drops in.
void words_speech_class::judge(const std::string& answer) {
  if (!current_item()) return;
  const bool right = check_levels_selection_function(answer);
  process_score_function(right);
  const bool every_word_done = left_one_wrong_function();
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  if (right) {
    show_reward(reward_right);
    if (main::instance) main::instance->correct_vo_primary_function(nullptr, false, false);
    if (every_word_done) return drop_report_card_function();
    return allow_click_navi_function(controls::all_on);
  }
  if (current_num_of_tries_var < max_num_of_tries_var) {
    // Puts the marker back to retry while other words are open. If this is the only one left it
    // stays complete, and the next try marks it complete again anyway.
    if (!every_word_done) current_item()->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_RETRY);
    show_reward(reward_try_again);
    if (main::instance) {
      // The weak pointer lets the callback do nothing if the screen is gone by the time it runs.
      main::instance->try_again_function([self] {
        if (auto page = std::static_pointer_cast<words_speech_class>(self.lock())) page->voice_word_function();
      });
    }
    return;
  }
  show_reward(reward_wrong);
  if (main::instance) main::instance->wrong_final_function();
  if (every_word_done) return drop_report_card_function();
  // Marked only once the card is ruled out, so prepare_next_function passes this word over in
  // favour of those not yet asked.
  current_item()->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_RETRY);
  allow_click_navi_function(controls::all_on);
}

// Picks the check by the tries made before this one, then counts this try. process_score_function
// relies on the new count: a word right on its second try scores 2.
bool words_speech_class::check_levels_selection_function(const std::string& answer) {
  const int tries_before = current_num_of_tries_var;
  record& item = *current_item();
  ++current_num_of_tries_var;
  item.set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_COMPLETE);
  const auto& word = item.text(statics::SPEECH_LIST_CONTENT);
  if (tries_before == 0) return check_answer_level_1_function(answer, word);
  if (tries_before == 1) return check_answer_level_2_function(answer, word);
  return check_answer_level_3_function(answer);
}

bool words_speech_class::check_answer_level_1_function(const std::string& answer, const std::string& word) {
  return lower(answer) == lower(word);
}

// Each letter of the word counts once for every time it stands in the word; one character of the answer
// may serve several of them. The answer is taken as received.
bool words_speech_class::check_answer_level_2_function(const std::string& answer, const std::string& word) {
  // Compares code points rather than bytes, so an accented letter counts as one. For "apple", an
  // answer of "pl" covers both p's and the l, 3 of 5 or 60 percent, and passes; "a" gives 20
  // percent and fails.
  const std::u32string letters = rt::utf8_to_code_points(lower(word));
  const std::u32string heard = rt::utf8_to_code_points(answer);
  // An empty word cannot pass, and the division below never sees a zero.
  if (letters.empty()) return false;
  const auto found = std::count_if(letters.begin(), letters.end(),
                                   [&](char32_t letter) { return heard.find(letter) != std::u32string::npos; });
  return 100.0 / static_cast<double>(letters.size()) * static_cast<double>(found) >= half;
}

// Does not look at the word at all. A single accented letter fails even though it takes two bytes
// in UTF-8.
bool words_speech_class::check_answer_level_3_function(const std::string& answer) {
  return rt::utf8_to_code_points(answer).size() >= 2;
}

// Runs on every try, so a later one overwrites the score: a miss stores 4, and a right second try
// then replaces it with 2. An id that is no whole number is sent as 0.
void words_speech_class::process_score_function(bool right) {
  record& item = *current_item();
  const int score = right ? current_num_of_tries_var : wrong_score;
  item.set(statics::SPEECH_LIST_SCORE, std::to_string(score));
  marking_tag_update_function(item, score);
  if (auto* sr_manager = manager()) {
    sr_manager->UploadWordScore(score, read_whole_number(item.text(statics::SPEECH_LIST_ID)).value_or(0));
  }
}

// True when no word is left to ask or retry, despite the name; an empty list also gives true.
bool words_speech_class::left_one_wrong_function() const {
  return std::none_of(list_var.begin(), list_var.end(), [](const record_ptr& item) {
    const auto& done = done_state(*item);
    return done == statics::SPEECH_DONE_INCOMPLETE || done == statics::SPEECH_DONE_RETRY;
  });
}

// Zero or less means no try yet. A right score also turns show_list_var on, and no score turns it
// off here.
void words_speech_class::marking_tag_update_function(record& item, int score) {
  if (score <= 0) {
    item.set(statics::SPEECH_LIST_TAG, say_class::EMPTY_SAY_TAG);
  } else if (score < wrong_score) {
    item.set(statics::SPEECH_LIST_TAG, say_class::CORRECT_SAY_TAG);
    show_list_var = true;
  } else {
    item.set(statics::SPEECH_LIST_TAG, say_class::WRONG_SAY_TAG);
  }
}

bool words_speech_class::every_word_right() const {
  // all_of is true for an empty list, so without the first test an empty unit would offer a
  // replay.
  return !list_var.empty() && std::all_of(list_var.begin(), list_var.end(),
                                          [](const record_ptr& item) { return is_right(*item); });
}

// Rebuilds the list first so the card shows the latest scores. The returned rows are kept because
// external_question_control_function receives a row number, not a position in list_var.
void words_speech_class::call_score_list_function(bool closing) {
  if (!score_list_var) return;
  update_listing_function();
  set_card_tap_armed(false);
  const auto& shown_mode = closing ? statics::SPEECH_NAVI_CLOSE
                           : every_word_right() ? statics::SPEECH_NAVI_REPLAY
                                                : statics::SPEECH_NAVI_PLAY;
  card_list_var = score_list_var->new_init_words_listing_function(list_var, shown_mode);
  score_list_var->show_loading_circle_function(false);
}

void words_speech_class::drop_report_card_function() {
  slide_card_in([this] { call_score_list_function(false); });
}

void words_speech_class::external_question_control_function(int index) {
  show(stage_child("glowing_var"), false);
  if (index < 0 || static_cast<std::size_t>(index) >= card_list_var.size()) return;
  // The card's word, wherever the list rebuilt since the card was filled now holds it.
  const auto& word = card_list_var[static_cast<std::size_t>(index)]->text(statics::SPEECH_LIST_CONTENT);
  // If two words share a text, the first one in the list is asked.
  const auto asked = std::find_if(list_var.begin(), list_var.end(), [&](const record_ptr& item) {
    return item->text(statics::SPEECH_LIST_CONTENT) == word;
  });
  if (asked == list_var.end()) return;
  init_questioning_function(static_cast<int>(asked - list_var.begin()));
}

// Scores are cleared before the rebuild, which reads them. The markers are reset after it, because
// the rebuild carries the old ones over; left complete, they would make the first right answer
// bring the card straight back.
void words_speech_class::replay_from_children_function(const std::string& mode) {
  show(stage_child("glowing_var"), false);
  if (mode == statics::SPEECH_NAVI_REPLAY) {
    if (auto* sr_manager = manager()) sr_manager->ClearWordScoreInThisUnit();
  }
  update_listing_function();
  init_questioning_function(0);
  reset_all_done_marker_function();
}

void words_speech_class::prepare_next_function() {
  // The first n places are taken to hold the words not yet right, which relies on the order
  // SortWordList gives.
  const auto n = std::min(update_listing_function(), list_var.size());
  std::size_t index = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (done_state(*list_var[i]) == statics::SPEECH_DONE_INCOMPLETE) {
      index = i;
      break;
    }
  }
  const bool all_retry = n >= 1 && std::all_of(list_var.begin(), list_var.begin() + static_cast<std::ptrdiff_t>(n),
                                               [](const record_ptr& item) {
                                                 return done_state(*item) == statics::SPEECH_DONE_RETRY;
                                               });
  // With every open word already missed, asking starts from the second one instead of the first.
  if (all_retry) ++index;
  init_questioning_function(static_cast<int>(index));
  // Near the end of the open words their markers start afresh. With n = 5, picking index 3 resets
  // them (3 + 2 >= 5) and picking index 2 does not; with three words all on retry, index 1 is
  // asked and all three reset.
  if (index + 2 >= n) {
    for (std::size_t i = 0; i < n; ++i) list_var[i]->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_INCOMPLETE);
  }
}

// Builds new records from the manager's scores and takes over the old voice address and done
// marker by text. The count goes by the tag, so a missed word is counted whatever its marker.
// Without a manager the list stays as it is and the count is 0.
std::size_t words_speech_class::update_listing_function() {
  std::size_t not_complete = 0;
  auto* sr_manager = manager();
  if (!sr_manager) return not_complete;
  sr_manager->SortWordList();
  record_list relisted;
  for (const auto& entry : sr_manager->wordList()) {
    auto item = std::make_shared<record>(record{
        {statics::SPEECH_LIST_CONTENT, entry->text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME)},
        {statics::SPEECH_LIST_SCORE, entry->text(SRGlobal::OBJ_SCORE_PROPERTY_NAME)},
        {statics::SPEECH_LIST_ID, entry->text(SRGlobal::OBJ_ID_PROPERTY_NAME)}});
    marking_tag_update_function(*item, read_whole_number(*entry, SRGlobal::OBJ_SCORE_PROPERTY_NAME));
    if (is_right(*item)) {
      item->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_COMPLETE);
    } else {
      item->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_INCOMPLETE);
      ++not_complete;
    }
    const auto earlier = std::find_if(list_var.begin(), list_var.end(), [&](const record_ptr& old) {
      return old->text(statics::SPEECH_LIST_CONTENT) == item->text(statics::SPEECH_LIST_CONTENT);
    });
    if (earlier != list_var.end()) {
      item->set(statics::SPEECH_LIST_VOURL, (*earlier)->text(statics::SPEECH_LIST_VOURL));
      if ((*earlier)->has(statics::SPEECH_LIST_DONE)) {
        item->set(statics::SPEECH_LIST_DONE, (*earlier)->text(statics::SPEECH_LIST_DONE));
      } else {
        // Keeps the state of a word that had no marker, which done_state reads as not yet asked.
        item->erase(statics::SPEECH_LIST_DONE);
      }
    }
    // Has the last word over the carried marker, so a right word is never asked again as open.
    if (is_right(*item)) item->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_COMPLETE);
    relisted.push_back(item);
  }
  list_var = std::move(relisted);
  return not_complete;
}

void words_speech_class::reset_all_done_marker_function() {
  for (const auto& item : list_var) {
    item->set(statics::SPEECH_LIST_DONE,
              is_right(*item) ? statics::SPEECH_DONE_COMPLETE : statics::SPEECH_DONE_INCOMPLETE);
  }
}

void words_speech_class::speaker_tapped() {
  show(stage_child("glowing_var"), false);
  if (current_item()) play_voice(voice_of(*current_item()));
}

void words_speech_class::next_tapped() { prepare_next_function(); }

void words_speech_class::card_tapped() { call_score_list_function(true); }

// The pointer belongs to a record in list_var; fetch it again after update_listing_function, which
// replaces the records.
record* words_speech_class::current_item() const {
  if (current_item_index_var < 0 || static_cast<std::size_t>(current_item_index_var) >= list_var.size()) {
    return nullptr;
  }
  return list_var[static_cast<std::size_t>(current_item_index_var)].get();
}

// Null when no voice was loaded for the word's text.
std::shared_ptr<rt::Sound> words_speech_class::voice_of(const record& item) const {
  const auto found = voices_var.find(item.text(statics::SPEECH_LIST_CONTENT));
  return found == voices_var.end() ? nullptr : found->second;
}

void words_speech_class::forget_items() {
  list_var.clear();
  card_list_var.clear();
  voices_var.clear();
}

}  // namespace app
