/*
 * Fills a page's option buttons, judges each tap against the stored answer and leads on to the
 * reward, another try or the reveal. A right pick and the last wrong one both reach
 * common_function, at once or from the voice's callback. taking_taps_ holds the buttons that still
 * accept a tap. Derived classes change what a button shows and is compared by; option_of_function
 * and option_name_function must then yield the same form, or no pick matches.
 */
#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"

#include <algorithm>

#include "app/main.h"
#include "runtime/anim/anim.h"
#include "runtime/display/text_field.h"
#include "runtime/media/channel.h"

namespace app {
namespace {

std::shared_ptr<rt::Clip> option_button(const rt::Clip& page, int index) {
  auto set = page.get_child_as<rt::Clip>("option_set_var");
  return set ? set->get_child_as<rt::Clip>(mcq_worksheet_class::option_button_name_function(index)) : nullptr;
}

}  // namespace

void mcq_worksheet_class::fill_page_function(int question, rt::Clip& page) {
  const auto& quiz_question = question_function(question);
  const int k = static_cast<int>(quiz_question.options.size());
  // Three options allow two wrong picks, or max_tries if that is lower. No options give -1, which
  // unpicked_page_function replaces with 0.
  max_num_of_tries_array_var[question] = std::min(k - 1, max_tries);
  answer_array_var[question] = option_name_function(quiz_question.answer_option().value_or(""));
  auto set = page.get_child_as<rt::Clip>("option_set_var");
  if (!set) return;
  set->set_visible(k > 0);
  // Frames count from 1, so a question without options leaves the set on frame 1, hidden.
  set->go_to_and_stop(std::max(k, 1));
  std::vector<int> order(k);
  for (int j = 0; j < k; ++j) order[j] = j;
  // Maps button to option: an order of 2, 0, 1 puts option 2 on button 0. Picks are judged by
  // content, so the order need not be kept.
  if (quiz_question.random_options) order = main::randomize_array(order);
  for (int j = 0; j < k; ++j) {
    auto button = option_button(page, j);
    if (!button) continue;
    button->go_to_and_stop(1);
    button->set_button_mode(true);
    show_option_function(*button, question, order[j]);
    taking_taps_.insert(button.get());
    // The listener lives on the button itself; a shared pointer in it would keep the button alive
    // for good.
    std::weak_ptr<rt::Clip> tapped = button;
    button->add_listener(rt::event_type::click, [this, tapped](rt::Event&) { on_click_options_function(tapped.lock()); });
  }
}

void mcq_worksheet_class::show_option_function(rt::Clip& button, int question, int option) {
  if (auto text = button.get_child_as<rt::TextField>("option_text_var")) {
    text->set_text(question_function(question).options[option]);
  }
}

bool mcq_worksheet_class::holds_option_function(const rt::Clip& button) const {
  return button.get_child_by_name("option_text_var") != nullptr;
}

std::string mcq_worksheet_class::option_of_function(const rt::Clip& button) const {
  auto text = button.get_child_as<rt::TextField>("option_text_var");
  return text ? text->text() : "";
}

std::shared_ptr<rt::Sound> mcq_worksheet_class::reward_word_function(int) const { return nullptr; }

std::shared_ptr<rt::Sound> mcq_worksheet_class::answer_sound_function(int question) const {
  // A list shorter than the question number means there is no sound.
  return question < static_cast<int>(sound_array_var.size()) ? sound_array_var[question] : nullptr;
}

void mcq_worksheet_class::unpicked_page_function() {
  const int question = current_question_function();
  // A question without options offers no pick: it is revealed at once, so that the worksheet goes on.
  if (question_function(question).options.empty()) {
    main::allow_click_function(false, this);
    answered_array_var[question] = 2;
    max_num_of_tries_array_var[question] = 0;
    common_function();
    return;
  }
  worksheet_skeleton::unpicked_page_function();
}

void mcq_worksheet_class::on_click_options_function(const std::shared_ptr<rt::Clip>& button) {
  // Drops taps on a button that is gone, hidden, already picked or retired by
  // stress_correct_function.
  if (!button || !taking_taps_.contains(button.get()) || !button->visible()) return;
  // Drops a tap whose button belongs to a page other than the one shown.
  if (current_page_function()->get_child_as<rt::Clip>("option_set_var").get() != button->parent()) return;
  check_started_function();
  main::allow_click_function(false, this);
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  // A picked button leaves the set, so the same wrong option cannot use up a second try.
  taking_taps_.erase(button.get());
  const int question = current_question_function();
  // Content decides, so two buttons with the same option are both right.
  if (option_of_function(*button) == answer_array_var[question]) {
    answered_array_var[question] = 1;
    button->go_to_and_stop(2);
    right_function(question);
  } else {
    answered_array_var[question] = 2;
    wrong_function();
    button->go_to_and_stop(3);
  }
}

void mcq_worksheet_class::right_function(int question) {
  stress_correct_function();
  answer_shown_function(true);
  if (!main::instance) return;
  // Here the common step runs without waiting for the reward voice; otherwise the voice's callback
  // runs it.
  if (!common_step_follows_reward_function()) {
    main::instance->correct_vo_primary_function(nullptr, true, allows_pop_function(), reward_word_function(question));
    common_function();
    question_judged_function(true);
    return;
  }
  // Held weakly, so a callback that comes after the worksheet is gone does nothing.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  main::instance->correct_vo_primary_function(
      [self] {
        if (auto sheet = std::static_pointer_cast<mcq_worksheet_class>(self.lock())) sheet->common_function();
      },
      true, allows_pop_function(), reward_word_function(question));
  question_judged_function(true);
}

void mcq_worksheet_class::stress_correct_function() {
  const int question = current_question_function();
  max_num_of_tries_array_var[question] = 0;
  const auto page = current_page_function();
  for (int j = 0; j < option_buttons; ++j) {
    auto button = option_button(*page, j);
    if (!button) continue;
    // Every button found stops taking taps, even one that holds no option and is therefore neither
    // highlighted nor dimmed.
    taking_taps_.erase(button.get());
    if (!holds_option_function(*button)) continue;
    if (option_of_function(*button) == answer_array_var[question]) {
      button->go_to_and_stop(2);
    } else {
      button->set_alpha(dimmed_alpha);
    }
  }
}

void mcq_worksheet_class::wrong_function() {
  const int question = current_question_function();
  // Starting from 2, the first wrong pick leaves 1 and only plays the voice, while the second
  // leaves 0 and leads to the reveal.
  const int tries = --max_num_of_tries_array_var[question];
  if (!main::instance) return;
  if (tries > 0) {
    main::instance->wrong_vo_function(tries, nullptr, true);
    return;
  }
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  main::instance->wrong_vo_function(
      0,
      [self] {
        if (auto sheet = std::static_pointer_cast<mcq_worksheet_class>(self.lock())) {
          sheet->play_answer_vo_from_wrong_function();
        }
      },
      true);
  question_judged_function(false);
}

void mcq_worksheet_class::play_answer_vo_from_wrong_function() {
  // With no questions left in the index there is no current one to reveal.
  if (q_index_array_var.empty()) return;
  // The order matters to derived classes: the first hook runs before the highlight and the common
  // step, the last one after both.
  before_reveal_function();
  stress_correct_function();
  answer_shown_function(false);
  common_function();
  after_reveal_function();
}

void mcq_worksheet_class::voice_answer_later_function() {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::delayed_call(answer_sound_delay_seconds, [self] {
    // The question is read when the delay ends, so the sound is that of the page shown then.
    if (auto sheet = std::static_pointer_cast<mcq_worksheet_class>(self.lock())) sheet->voice_answer_function();
  });
}

void mcq_worksheet_class::voice_answer_function() {
  if (!main::instance || q_index_array_var.empty()) return;
  if (auto sound = answer_sound_function(current_question_function())) {
    main::instance->play_over_shared_channel_function(sound);
  }
}

}  // namespace app
