#include "app/say_package/words_speech_class.h"

#include <algorithm>
#include <cctype>

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/say_package/say_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/anim/anim.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/display/utf8.h"
#include "runtime/media/channel.h"

namespace app {
namespace {

constexpr int stage_set_up_frame = 1;
constexpr int stage_frame = 2;
constexpr int word_layout_frame = 1;
constexpr int reward_right = 1;
constexpr int reward_try_again = 2;
constexpr int reward_wrong = 3;
constexpr int wrong_score = 4;
constexpr double reward_width_share = 4.4;
constexpr double card_slide_seconds = 1;
constexpr double half = 50;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int whole(const record& item, const std::string& key) {
  return static_cast<int>(read_whole_number(item.text(key)).value_or(0));
}

const std::string& done_state(const record& item) {
  return item.has(statics::SPEECH_LIST_DONE) ? item.text(statics::SPEECH_LIST_DONE)
                                             : statics::SPEECH_DONE_INCOMPLETE;
}

bool is_right(const record& item) { return item.text(statics::SPEECH_LIST_TAG) == say_class::CORRECT_SAY_TAG; }

// A control that is off is hidden, and so takes no taps.
void show(const std::shared_ptr<rt::DisplayObject>& control, bool on) {
  if (control) control->set_visible(on);
}

}  // namespace

words_speech_class::words_speech_class()
    : window_var(*this, SRGlobal::MODE_WORD,
                 {.on_download =
                      [this](double fraction) {
                        two_parts_download_var = true;
                        if (main::instance) {
                          main::instance->animate_progress_function(fraction * downloading_thrashold_var,
                                                                    statics::PROGRESS_TYPE_LOAD);
                        }
                      },
                  .on_initialized = [this] { load_voices(); },
                  .on_answer = [this](const std::string& answer) { judge(answer); },
                  .on_recognising = [this] { allow_click_navi_function(controls::all_off); }}) {
  set_name("words_speech_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

words_speech_class::~words_speech_class() = default;

void words_speech_class::build() {
  auto fill = std::make_shared<rt::Shape>();
  fill->set_name("white_fill_var");
  fill->begin_fill(0xFFFFFF);
  fill->draw_rect(0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  fill->end_fill();
  add_child(fill);
  say_bar_var = named_art_function("common_ui.say_bar_linkage", "say_bar_var");
  if (say_bar_var) {
    say_bar_var->set_scale(main::stage_fullScreenWidth / say_bar_var->width());
    say_bar_var->set_position(0, main::stage_fullScreenHeight - say_bar_var->height());
    show(say_bar_var->get_child_by_name("btn_next_var"), false);
    if (auto home = say_bar_var->get_child_by_name("btn_home_var")) {
      std::weak_ptr<rt::DisplayObject> self = weak_from_this();
      on_tap_function(*home, [self] {
        auto page = std::static_pointer_cast<words_speech_class>(self.lock());
        if (page && page->home_armed_var) {
          page->on_control(&words_speech_class::home_tapped);
        }
      });
    }
    add_child(say_bar_var);
  }
  window_var.start_manager_function();
}

void words_speech_class::load_voices() {
  list_var.clear();
  auto* manager = window_var.manager();
  if (!manager) return;
  queue_var = std::make_unique<rt::LoadQueue>(rt::Loop::current());
  const auto& words = manager->wordList();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const record& entry = *words[i];
    auto item = std::make_shared<record>(record{
        {statics::SPEECH_LIST_CONTENT, entry.text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME)},
        {statics::SPEECH_LIST_SCORE, entry.text(SRGlobal::OBJ_SCORE_PROPERTY_NAME)},
        {statics::SPEECH_LIST_ID, entry.text(SRGlobal::OBJ_ID_PROPERTY_NAME)},
        {statics::SPEECH_LIST_VOURL, entry.text(SRGlobal::OBJ_VODIR_PROPERTY_NAME)}});
    marking_tag_update_function(*item, whole(entry, SRGlobal::OBJ_SCORE_PROPERTY_NAME));
    list_var.push_back(item);
    queue_var->add_file("mp3_" + std::to_string(i), rt::LoadKind::sound,
                        entry.text(SRGlobal::OBJ_VODIR_PROPERTY_NAME));
  }
  queue_var->set_handlers(
      {.on_progress =
           [this](double fraction) {
             if (!main::instance) return;
             main::instance->animate_progress_function(
                 two_parts_download_var ? downloading_thrashold_var + (1 - downloading_thrashold_var) * fraction
                                        : fraction,
                 statics::PROGRESS_TYPE_LOAD);
           },
       .on_item_error = {},
       .on_complete = [this] { voices_loaded(); }});
  queue_var->start();
}

void words_speech_class::voices_loaded() {
  for (std::size_t i = 0; i < list_var.size(); ++i) {
    const auto name = "mp3_" + std::to_string(i);
    if (auto voice = queue_var->sound(name)) voices_var.emplace(list_var[i]->text(statics::SPEECH_LIST_CONTENT), voice);
    queue_var->release(name);
  }
  init_say_stage_function();
  if (show_list_var) {
    call_score_list_function(statics::SPEECH_NAVI_REPLAY);
    init_questioning_function(0, false);
    allow_click_navi_function(controls::open_score_only);
  } else {
    init_questioning_function(0);
  }
  if (main::instance) main::instance->stop_progress_function();
}

void words_speech_class::init_say_stage_function() {
  const double bar_top = say_bar_var ? say_bar_var->y() : main::stage_fullScreenHeight;
  reward_var = named_art_function("common_ui.reward_linkage", "reward_var");
  if (reward_var) {
    reward_var->go_to_and_stop(reward_right);
    reward_var->set_scale(main::stage_fullScreenWidth / reward_width_share / reward_var->width());
    reward_var->set_position(2 * statics::app_gap, bar_top - reward_var->height());
    add_child(reward_var);
  }
  say_stage_var = named_art_function("common_ui.say_stage_linkage", "say_stage_var");
  if (!say_stage_var) return;
  say_stage_var->go_to_and_stop(stage_set_up_frame);
  add_child(say_stage_var);
  init_score_list_function();
  say_stage_var->set_scale(bar_top / say_stage_var->height());
  say_stage_var->set_position((main::stage_fullScreenWidth - say_stage_var->width()) / 2,
                              bar_top - say_stage_var->height());
  allow_click_navi_function(controls::all_off);
  if (auto result = say_stage_var->get_child_as<rt::TextField>("result_var")) {
    result->set_text("");
    result->set_visible(false);
  }
  say_stage_var->go_to_and_stop(stage_frame);
  show(stage_child("glowing_var"), false);
  arm_controls();
}

void words_speech_class::arm_controls() {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  const auto arm = [&](const std::string& name, void (words_speech_class::*action)()) {
    auto control = stage_child(name);
    if (!control) return;
    on_tap_function(*control, [self, action] {
      if (auto page = std::static_pointer_cast<words_speech_class>(self.lock())) page->on_control(action);
    });
  };
  arm("btn_blue_speaker_var", &words_speech_class::speaker_tapped);
  arm("btn_next_var", &words_speech_class::prepare_next_function);
  arm("btn_compare_var", &words_speech_class::compare_tapped);
}

void words_speech_class::on_control(void (words_speech_class::*action)()) {
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  if (auto* manager = window_var.manager(); manager && stage_child("btn_compare_var")) {
    manager->StopPlayBackSound();
  }
  window_var.cancel_function();
  rt::anim::complete_all();
  (this->*action)();
}

void words_speech_class::init_score_list_function() {
  if (!say_stage_var) return;
  if (!score_list_var) {
    score_list_var = std::make_shared<score_list_class>();
    say_stage_var->add_child(score_list_var);
    const rt::Rect panel = say_stage_var->bounds_in(say_stage_var.get());
    score_list_var->set_position((panel.width - score_list_var->width()) / 2,
                                 (panel.height - score_list_var->height()) / 2);
    score_list_var->init_basic_function();
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    on_tap_function(*score_list_var, [self] {
      auto page = std::static_pointer_cast<words_speech_class>(self.lock());
      if (page && page->card_tap_armed_var) page->on_control(&words_speech_class::card_tapped);
    });
  }
  card_tap_armed_var = true;
}

void words_speech_class::init_questioning_function(int index, bool with_voice) {
  if (list_var.empty()) {
    // Nothing to practise: the empty card, and Home.
    call_score_list_function(statics::SPEECH_NAVI_PLAY);
    allow_click_navi_function(controls::open_score_only);
    return;
  }
  current_item_index_var = std::clamp(index, 0, static_cast<int>(list_var.size()) - 1);
  current_num_of_tries_var = 0;
  const record& item = *current_item();
  current_score_var = whole(item, statics::SPEECH_LIST_SCORE);
  show(stage_child("glowing_var"), false);
  if (auto* manager = window_var.manager()) manager->SwitchWord(item.text(statics::SPEECH_LIST_CONTENT));
  if (auto container = stage_child("question_container_var")) {
    container->go_to_and_stop(word_layout_frame);
    if (auto field = container->get_child_as<rt::TextField>("question_field_var")) {
      field->set_text(say_class::shown_word_function(item.text(statics::SPEECH_LIST_CONTENT)));
    }
  }
  if (auto record_clip = stage_child("btn_record_var")) record_clip->go_to_and_stop(1);
  show(reward_var, false);
  if (with_voice) voice_word_function();
  allow_click_navi_function(controls::all_off);
}

// A word without a voice goes straight to the count-in.
void words_speech_class::voice_word_function() {
  allow_click_navi_function(controls::all_off);
  show(reward_var, false);
  auto record_clip = stage_child("btn_record_var");
  auto voice = current_item() ? voice_of(*current_item()) : nullptr;
  if (!voice || !main::instance) return window_var.open_function(record_clip);
  main::instance->play_on_shared_channel_function(voice);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  std::weak_ptr<rt::Clip> clip = record_clip;
  main::instance->sound_channel_var->on_complete([self, clip] {
    auto page = std::static_pointer_cast<words_speech_class>(self.lock());
    if (page) page->window_var.open_function(clip.lock());
  });
}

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
    if (!every_word_done) current_item()->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_RETRY);
    show_reward(reward_try_again);
    if (main::instance) {
      main::instance->try_again_function([self] {
        if (auto page = std::static_pointer_cast<words_speech_class>(self.lock())) page->voice_word_function();
      });
    }
    return;
  }
  show_reward(reward_wrong);
  if (main::instance) main::instance->wrong_final_function();
  if (every_word_done) return drop_report_card_function();
  current_item()->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_RETRY);
  allow_click_navi_function(controls::all_on);
}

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
  const std::u32string letters = rt::utf8_to_code_points(lower(word));
  const std::u32string heard = rt::utf8_to_code_points(answer);
  if (letters.empty()) return false;
  const auto found = std::count_if(letters.begin(), letters.end(),
                                   [&](char32_t letter) { return heard.find(letter) != std::u32string::npos; });
  return 100.0 / static_cast<double>(letters.size()) * static_cast<double>(found) >= half;
}

bool words_speech_class::check_answer_level_3_function(const std::string& answer) {
  return rt::utf8_to_code_points(answer).size() >= 2;
}

void words_speech_class::process_score_function(bool right) {
  record& item = *current_item();
  current_score_var = right ? current_num_of_tries_var : wrong_score;
  item.set(statics::SPEECH_LIST_SCORE, std::to_string(current_score_var));
  marking_tag_update_function(item, current_score_var);
  if (auto* manager = window_var.manager()) {
    manager->UploadWordScore(current_score_var, read_whole_number(item.text(statics::SPEECH_LIST_ID)).value_or(0));
  }
}

bool words_speech_class::left_one_wrong_function() const {
  return std::none_of(list_var.begin(), list_var.end(), [](const record_ptr& item) {
    const auto& done = done_state(*item);
    return done == statics::SPEECH_DONE_INCOMPLETE || done == statics::SPEECH_DONE_RETRY;
  });
}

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
  return !list_var.empty() && std::all_of(list_var.begin(), list_var.end(),
                                          [](const record_ptr& item) { return is_right(*item); });
}

void words_speech_class::call_score_list_function(const std::string& mode) {
  if (!score_list_var) return;
  update_listing_function();
  card_tap_armed_var = false;
  std::string shown_mode = mode;
  if (mode != statics::SPEECH_NAVI_CLOSE) {
    shown_mode = every_word_right() ? statics::SPEECH_NAVI_REPLAY : statics::SPEECH_NAVI_PLAY;
  }
  card_list_var = score_list_var->new_init_words_listing_function(list_var, shown_mode);
  score_list_var->show_loading_circle_function(false);
}

void words_speech_class::drop_report_card_function() {
  if (!score_list_var) init_score_list_function();
  if (!score_list_var || !say_stage_var) return;
  card_tap_armed_var = false;
  const double resting_y = score_list_var->y();
  score_list_var->set_y(-2 * main::stage_fullScreenHeight / say_stage_var->scale_y());
  call_score_list_function(every_word_right() ? statics::SPEECH_NAVI_REPLAY : statics::SPEECH_NAVI_PLAY);
  rt::anim::to(score_list_var, card_slide_seconds, {{"y", resting_y}});
  allow_click_navi_function(controls::open_score_with_existing);
}

void words_speech_class::external_question_control_function(int index) {
  show(stage_child("glowing_var"), false);
  if (index < 0 || static_cast<std::size_t>(index) >= card_list_var.size()) return;
  const auto asked = std::find(list_var.begin(), list_var.end(), card_list_var[static_cast<std::size_t>(index)]);
  if (asked == list_var.end()) return;
  init_questioning_function(static_cast<int>(asked - list_var.begin()));
}

void words_speech_class::replay_from_children_function(const std::string& mode) {
  show(stage_child("glowing_var"), false);
  if (mode == statics::SPEECH_NAVI_REPLAY) {
    if (auto* manager = window_var.manager()) manager->ClearWordScoreInThisUnit();
  }
  update_listing_function();
  init_questioning_function(0);
  reset_all_done_marker_function();
}

void words_speech_class::prepare_next_function() {
  update_listing_function();
  const auto n = static_cast<std::size_t>(std::min<std::size_t>(num_not_complete, list_var.size()));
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
  if (all_retry) ++index;
  init_questioning_function(static_cast<int>(index));
  if (index + 2 >= n) {
    for (std::size_t i = 0; i < n; ++i) list_var[i]->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_INCOMPLETE);
  }
}

void words_speech_class::update_listing_function() {
  num_not_complete = 0;
  auto* manager = window_var.manager();
  if (!manager) return;
  manager->SortWordList();
  record_list relisted;
  for (const auto& entry : manager->wordList()) {
    auto item = std::make_shared<record>(record{
        {statics::SPEECH_LIST_CONTENT, entry->text(SRGlobal::OBJ_CONTENT_PROPERTY_NAME)},
        {statics::SPEECH_LIST_SCORE, entry->text(SRGlobal::OBJ_SCORE_PROPERTY_NAME)},
        {statics::SPEECH_LIST_ID, entry->text(SRGlobal::OBJ_ID_PROPERTY_NAME)}});
    marking_tag_update_function(*item, whole(*entry, SRGlobal::OBJ_SCORE_PROPERTY_NAME));
    if (is_right(*item)) {
      item->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_COMPLETE);
    } else {
      item->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_INCOMPLETE);
      ++num_not_complete;
    }
    const auto earlier = std::find_if(list_var.begin(), list_var.end(), [&](const record_ptr& old) {
      return old->text(statics::SPEECH_LIST_CONTENT) == item->text(statics::SPEECH_LIST_CONTENT);
    });
    if (earlier != list_var.end()) {
      item->set(statics::SPEECH_LIST_VOURL, (*earlier)->text(statics::SPEECH_LIST_VOURL));
      if ((*earlier)->has(statics::SPEECH_LIST_DONE)) {
        item->set(statics::SPEECH_LIST_DONE, (*earlier)->text(statics::SPEECH_LIST_DONE));
      } else {
        item->erase(statics::SPEECH_LIST_DONE);
      }
    }
    if (is_right(*item)) item->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_COMPLETE);
    relisted.push_back(item);
  }
  list_var = std::move(relisted);
}

void words_speech_class::reset_all_done_marker_function() {
  for (const auto& item : list_var) {
    item->set(statics::SPEECH_LIST_DONE,
              is_right(*item) ? statics::SPEECH_DONE_COMPLETE : statics::SPEECH_DONE_INCOMPLETE);
  }
}

void words_speech_class::allow_click_navi_function(controls state) {
  controls_var = state;
  const bool all = state == controls::all_on;
  if (state != controls::open_score_with_existing) {
    show(stage_child("btn_blue_speaker_var"), all);
    show(stage_child("btn_next_var"), all);
    show(stage_child("btn_compare_var"), all);
  }
  const bool card_and_home = state != controls::all_off;
  show(score_list_var, card_and_home);
  home_armed_var = card_and_home;
  if (say_bar_var) show(say_bar_var->get_child_by_name("btn_home_var"), card_and_home);
}

void words_speech_class::speaker_tapped() {
  show(stage_child("glowing_var"), false);
  auto voice = current_item() ? voice_of(*current_item()) : nullptr;
  if (voice && main::instance) main::instance->play_on_shared_channel_function(voice);
}

void words_speech_class::card_tapped() { call_score_list_function(statics::SPEECH_NAVI_CLOSE); }

void words_speech_class::compare_tapped() {
  if (auto* manager = window_var.manager()) manager->PlayPlayBackSound();
}

void words_speech_class::home_tapped() { window_var.leave_function(); }

void words_speech_class::show_reward(int frame) {
  if (!reward_var) return;
  reward_var->go_to_and_stop(frame);
  reward_var->set_visible(true);
}

record* words_speech_class::current_item() const {
  if (current_item_index_var < 0 || static_cast<std::size_t>(current_item_index_var) >= list_var.size()) {
    return nullptr;
  }
  return list_var[static_cast<std::size_t>(current_item_index_var)].get();
}

std::shared_ptr<rt::Sound> words_speech_class::voice_of(const record& item) const {
  const auto found = voices_var.find(item.text(statics::SPEECH_LIST_CONTENT));
  return found == voices_var.end() ? nullptr : found->second;
}

std::shared_ptr<rt::Clip> words_speech_class::stage_child(const std::string& name) const {
  return say_stage_var ? say_stage_var->get_child_as<rt::Clip>(name) : nullptr;
}

void words_speech_class::tear_down() {
  window_var.close_function();
  card_tap_armed_var = false;
  home_armed_var = false;
  if (queue_var) {
    queue_var->set_handlers({});
    queue_var->unload();
    queue_var = nullptr;
  }
  remove_children();
  score_list_var = nullptr;
  say_stage_var = nullptr;
  say_bar_var = nullptr;
  reward_var = nullptr;
  list_var.clear();
  card_list_var.clear();
  voices_var.clear();
  main::allow_click_function(true);
}

}  // namespace app
