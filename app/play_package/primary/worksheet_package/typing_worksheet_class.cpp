/*
 * Runs the pages on which a child types the missing word: it lays the input field over the
 * sentence's blank, judges the word and moves the question on to its reward, another try or the
 * reveal. Filling a page appends to lists that are indexed by question number, so pages must be
 * filled in question order. Enter and the mark button both lead to check_answer_function, which
 * goes on to reward_function or wrong_function. The answered state (0 open, 1 right, 2 wrong), the
 * tries left and the field's text together decide what a reveal, a bar tap or a page change may
 * do.
 */
#include "app/play_package/primary/worksheet_package/typing_worksheet_class.h"

#include "app/main.h"
#include "app/play_package/primary/worksheet_package/underline_input_field.h"
#include "runtime/display/stage.h"
#include "runtime/media/channel.h"

namespace app {
namespace {

std::shared_ptr<rt::Clip> question_box(const rt::Clip& page) {
  return page.get_child_as<rt::Clip>("question_container_var");
}

}  // namespace

// This reading lets a quiz without questions through, so the methods here that need the shown
// question first test whether q_index_array_var is empty.
std::optional<quiz_document> typing_worksheet_class::read_quiz_function(const std::string& reply) const {
  return quiz_document::read_function(reply);
}

void typing_worksheet_class::bar_built_function() {
  btn_mark_var = silver_bar_var->get_child_as<rt::Clip>("btn_mark_var");
  // A bar without a mark button is allowed; later uses of btn_mark_var test it for null, and Enter
  // still submits the answer.
  if (!btn_mark_var) return;
  btn_mark_var->set_visible(false);
  btn_mark_var->add_listener(rt::event_type::click, [this](rt::Event&) { on_click_mark_function(); });
}

void typing_worksheet_class::fill_page_function(int question, rt::Clip& page) {
  const auto& quiz_question = question_function(question);
  max_num_of_tries_array_var[question] = tries_var;
  // The expected word is trimmed once here, because the later comparison is exact.
  answer_array_var[question] = underline_input_field::trim_white_space_function(quiz_question.typed_answer);
  const bool marked = quiz_question.question_text.find(BLANK) != std::string::npos;
  std::string sentence = quiz_document::blank_function(quiz_question.question_text, underline_length);
  // A sentence without a blank gets one on a line of its own below it.
  if (!marked) sentence += "\n" + std::string(underline_length, '_');
  auto sentence_field = std::make_shared<rt::TextField>();
  sentence_field->set_name("sentence_text_var");
  sentence_field->set_text(sentence);
  text_array_var.push_back(sentence_field);
  // The entry must exist before placing_input_text_function runs, since that registers the field's
  // listeners in it.
  listeners_.emplace_back();
  page.go_to_and_stop(page_frame_function());
  auto holder = question_box(page);
  if (holder) holder->go_to_and_stop(box_frame_function());
  // A page without a box or field still gets a null entry, so that the index of later questions
  // stays right.
  player_answer_array_var.push_back(holder ? holder->get_child_as<rt::TextField>("input_field_var")
                                           : nullptr);
  if (!holder) return;
  // The box's extras go in before the sentence, whose height on the page is taken from the box's
  // bounds.
  box_shown_function(question, *holder);
  placing_input_text_function(question, *holder);
}

// Styles the sentence after the box's dummy field, centres it vertically and puts the input field
// on its run of underscores. Format, wrapping and width have to be set before the height is read
// and the run is located, as both depend on how the text breaks into lines.
void typing_worksheet_class::placing_input_text_function(int question, rt::Clip& holder) {
  auto dummy = holder.get_child_as<rt::TextField>("dummy_text_var");
  auto sentence = text_array_var[question];
  auto field = player_answer_array_var[question];
  rt::TextFormat format = dummy ? dummy->default_format() : rt::TextFormat{};
  format.align = rt::TextAlign::left;
  sentence->set_default_format(format);
  sentence->set_format(format);
  sentence->set_multiline(true);
  sentence->set_word_wrap(true);
  sentence->set_auto_size(rt::AutoSize::left);
  sentence->set_mouse_enabled(false);
  if (dummy) {
    dummy->set_visible(false);
    sentence->set_width(dummy->field_width());
    sentence->set_x(dummy->x());
  }
  sentence->set_y(holder.local_bounds().height / 2 - sentence->field_height() / 2);
  holder.add_child(sentence);
  const auto run = underline_input_field::run_index_function(*sentence, underline_length);
  // Without a field or a run of underscores the sentence stays on view, but nothing is hooked up
  // for typing.
  if (!field || !run) return;
  underline_input_field::place_function(*sentence, *run, underline_length, *field);
  const bool marked = question_function(question).question_text.find(BLANK) != std::string::npos;
  format.align = alignment_input_function(*sentence, *run, marked);
  field->set_default_format(format);
  field->set_format(format);
  listen_field_function(question);
  // The field's width at this point is kept as the limit that text_action_function passes on when
  // it fits the field to the typed text.
  input_max_width = field->field_width();
}

rt::TextAlign typing_worksheet_class::alignment_input_function(const rt::TextField& sentence, std::size_t run,
                                                               bool marked) const {
  // The blank added below a sentence without one stands free.
  if (!marked) return rt::TextAlign::center;
  return underline_input_field::alignment_function(sentence, run, underline_length);
}

// The change id doubles as the sign that all four listeners are on, so a second call adds none.
// wrong_function relies on this to hook the field up again for another try.
void typing_worksheet_class::listen_field_function(int question) {
  auto field = player_answer_array_var[question];
  auto& ids = listeners_[question];
  if (!field || ids.change) return;
  auto action = [this](rt::Event& event) { text_action_function(event); };
  ids.focus_in = field->add_listener(rt::event_type::focus_in, action);
  ids.focus_out = field->add_listener(rt::event_type::focus_out, action);
  ids.change = field->add_listener(rt::event_type::change, action);
  ids.key_down = field->add_listener(rt::event_type::key_down, [this](rt::Event& event) {
    text_content_function(static_cast<const rt::KeyEvent&>(event));
  });
}

void typing_worksheet_class::unlisten_field_function(int question) {
  auto field = player_answer_array_var[question];
  auto& ids = listeners_[question];
  if (!field || !ids.change) return;
  for (auto id : {ids.focus_in, ids.focus_out, ids.change, ids.key_down}) field->remove_listener(id);
  // Clearing the ids lets listen_field_function register again and makes a second removal do
  // nothing.
  ids = {};
}

std::shared_ptr<rt::TextField> typing_worksheet_class::current_field_function() const {
  return q_index_array_var.empty() ? nullptr : player_answer_array_var.at(current_question_function());
}

// Leaving the field trims it and updates the mark button; each change repaints and refits it.
// Since color_answer_function resets the paint colour after use, the first letter typed after a
// wrong answer turns the text back to the default colour.
void typing_worksheet_class::text_action_function(const rt::Event& event) {
  auto field = current_field_function();
  if (!field) return;
  if (event.type() == rt::event_type::focus_out) return remove_empty_function();
  if (event.type() != rt::event_type::change) return;
  if (!field->text().empty()) color_answer_function(*field);
  underline_input_field::fit_function(*field, input_max_width, underline_length);
}

void typing_worksheet_class::remove_empty_function() {
  auto field = current_field_function();
  if (!field) return;
  const std::string trimmed = underline_input_field::trim_spaces_function(field->text());
  if (trimmed != field->text()) field->set_text(trimmed);
  // Text of spaces alone is trimmed to nothing, so it does not bring up the mark button.
  if (btn_mark_var) btn_mark_var->set_visible(!trimmed.empty());
}

void typing_worksheet_class::text_content_function(const rt::KeyEvent& key) {
  if (key.key() != rt::Key::enter) return;
  auto field = current_field_function();
  if (!field) return;
  // Trimming comes first because it can show the mark button, which the next line hides again. An
  // empty field then ends here and costs no try.
  remove_empty_function();
  if (btn_mark_var) btn_mark_var->set_visible(false);
  if (field->text().empty()) return;
  check_answer_function(*field, answer_array_var[current_question_function()]);
  // The focus is dropped only after the judging. A right answer or the last wrong one has taken
  // the listeners off by then, so no focus_out can show the mark button again.
  if (auto* on_stage = stage()) on_stage->set_focus(nullptr);
}

void typing_worksheet_class::on_click_mark_function() {
  main::allow_click_function(false, this);
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  if (btn_mark_var) btn_mark_var->set_visible(false);
  auto field = current_field_function();
  if (field) check_answer_function(*field, answer_array_var[current_question_function()]);
}

// The match is exact, case included: for "cat", "Cat" is wrong. The paint colour is chosen before
// the branch's work and applied at the end, when the field holds its final text.
void typing_worksheet_class::check_answer_function(rt::TextField& player_answer,
                                                   const std::string& correct_answer) {
  check_started_function();
  const int question = current_question_function();
  // The listeners come off before the answer is handled, so writing the solution into the field
  // does not count as typing. Only a wrong answer with tries left puts them back.
  unlisten_field_function(question);
  if (player_answer.text() == correct_answer) {
    paint_color_var = color_correct_var;
    answered_array_var[question] = 1;
    stress_correct_function();
    reward_function(question);
  } else {
    paint_color_var = color_wrong_var;
    // The 2 has to be stored along with the used-up tries, as reveal_pending_function asks for
    // both.
    answered_array_var[question] = 2;
    wrong_function();
    if (max_num_of_tries_array_var[question] != 0) player_answer.request_soft_keyboard();
  }
  color_answer_function(player_answer);
}

// Either the common step runs as the reward call's follow-up, or it runs right after the call
// returns. The follow-up holds the sheet weakly, since the sheet may be gone when it is due.
void typing_worksheet_class::reward_function(int question) {
  if (!main::instance) return;
  if (!common_step_follows_reward_function()) {
    main::instance->correct_vo_primary_function(nullptr, true, allows_pop_function(),
                                                reward_word_function(question));
    common_function();
  } else {
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    main::instance->correct_vo_primary_function(
        [self] {
          // Due after the teardown, it finds no questions.
          auto sheet = std::static_pointer_cast<typing_worksheet_class>(self.lock());
          if (sheet && !sheet->q_index_array_var.empty()) sheet->common_function();
        },
        true, allows_pop_function(), reward_word_function(question));
  }
  question_judged_function(true);
}

// Uses up one try. Starting from 2, the first wrong answer leaves 1, so the voice plays and the
// field listens again; the second leaves 0, and the answer is revealed only once the voice's
// follow-up runs.
void typing_worksheet_class::wrong_function() {
  const int question = current_question_function();
  const int tries = --max_num_of_tries_array_var[question];
  if (tries != 0) {
    if (main::instance) main::instance->wrong_vo_function(tries, nullptr, true);
    // Needed because check_answer_function took the listeners off; without it the child could
    // type, but Enter would do nothing.
    listen_field_function(question);
    return;
  }
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  if (main::instance) {
    main::instance->wrong_vo_function(
        0,
        [self] {
          if (auto sheet = std::static_pointer_cast<typing_worksheet_class>(self.lock())) {
            sheet->play_answer_vo_from_wrong_function();
          }
        },
        true);
  }
  question_judged_function(false);
}

// Used for a right answer and for the reveal alike: no try is left, the field shows the solution
// and it takes no more clicks.
void typing_worksheet_class::stress_correct_function() {
  const int question = current_question_function();
  max_num_of_tries_array_var[question] = 0;
  if (auto field = player_answer_array_var[question]) {
    field->set_text(answer_array_var[question]);
    field->set_mouse_enabled(false);
  }
}

void typing_worksheet_class::color_answer_function(rt::TextField& player_answer) {
  player_answer.set_text_color(paint_color_var);
  // The colour holds for one painting only, so a verdict's colour does not carry over to later
  // typing.
  paint_color_var = color_default_var;
}

// If a bar tap has already settled the question, reveal_function returns false and this late
// follow-up neither saves nor voices anything again.
void typing_worksheet_class::play_answer_vo_from_wrong_function() {
  if (reveal_function()) after_reveal_function();
}

// Writing the answer in makes reveal_pending_function false, so the common step runs once however
// many callers ask for the reveal.
bool typing_worksheet_class::reveal_function() {
  if (q_index_array_var.empty() || !reveal_pending_function(current_question_function())) return false;
  stress_correct_function();
  common_function();
  return true;
}

// The field's text tells whether the reveal has happened. With the answer "cat" and "dog" typed on
// the last try, the reveal is pending; once "cat" is written in, it is not. A page without a field
// never has one pending.
bool typing_worksheet_class::reveal_pending_function(int question) const {
  auto field = player_answer_array_var[question];
  return answered_array_var[question] == 2 && max_num_of_tries_array_var[question] == 0 && field &&
         field->text() != answer_array_var[question];
}

// A bar tap cut the answer voice: the answer is written in and saved, and nothing more of it is voiced.
void typing_worksheet_class::settle_current_question_function() { reveal_function(); }

void typing_worksheet_class::unpicked_page_function() {
  if (main::instance) main::instance->question_vo_function(0, question_prompt);
}

// Sets the bar for the page just shown: the click gate opens, then the position decides on the
// next and mark buttons and on the prompt.
void typing_worksheet_class::navigations_btn_toggle_function() {
  if (!silver_bar_var) return;
  main::allow_click_function(true, this);
  if (btn_mark_var) btn_mark_var->set_visible(false);
  if (q_index_array_var.empty()) return;
  const int question = current_question_function();
  const int last = static_cast<int>(q_index_array_var.size()) - 1;
  const bool answered = answered_array_var[question] != 0;
  auto field = player_answer_array_var[question];
  const std::string typed = field ? field->text() : "";
  bool next = false, prompt = !answered, mark = false;
  if (ques_num_var == 0) {
    // A single question has no page to go to, so next stays hidden even once it is answered.
    next = answered && last > 0;
  } else if (ques_num_var < last) {
    // A page left with a try pending after a wrong answer asks again when the child comes back.
    next = answered && typed == answer_array_var[question];
    prompt = !next;
    mark = !next && !typed.empty();
  } else {
    // The last position never shows next, and the mark button stays away once there is a score
    // panel.
    mark = !typed.empty() && !score_panel_var;
  }
  if (btn_previous_var) btn_previous_var->set_visible(ques_num_var > 0);
  if (btn_next_var) btn_next_var->set_visible(next);
  if (btn_mark_var) btn_mark_var->set_visible(mark);
  if (prompt) unpicked_page_function();
}

// Takes the sentences off their pages and empties the fields before the skeleton's teardown,
// because it needs the page list for that.
void typing_worksheet_class::remove_all_function() {
  for (int question = static_cast<int>(work_sheet_array_var.size()) - 1; question >= 0; --question) {
    // Pages can outnumber the filled ones, and those without a sentence have nothing to undo.
    if (question < static_cast<int>(text_array_var.size())) {
      if (auto holder = question_box(*work_sheet_array_var[question]))
        holder->remove_child(*text_array_var[question]);
      // The listeners go before the text is cleared, so that the clearing is not handled as
      // typing.
      unlisten_field_function(question);
      if (auto field = player_answer_array_var[question]) field->set_text("");
    }
  }
  text_array_var.clear();
  player_answer_array_var.clear();
  listeners_.clear();
  // The click handler captures this sheet by raw pointer, so it must not stay on the button after
  // the teardown.
  if (btn_mark_var) btn_mark_var->remove_all_listeners();
  btn_mark_var = nullptr;
  worksheet_skeleton::remove_all_function();
}

}  // namespace app
