/*
 * Runs the passages worksheet from text to score. Filling a page turns each marker into a run of
 * underscores and appends the passage's text, blank positions, answers, fields, states and tries
 * to lists kept in step, indexed by passage and then by blank. A delayed call later lays the
 * fields over the underscores, so the pages must be filled before it fires. From then on events
 * drive it: typing offers the mark button, a Mark updates states and tries, and a passage whose
 * tries are all 0 goes on to be saved. Teardown stops the delayed calls before it empties the
 * lists they read.
 */
#include "app/play_package/primary/worksheet_package/closepassage_class.h"

#include <algorithm>

#include "app/main.h"
#include "app/play_package/primary/score_panel_class.h"
#include "app/play_package/primary/worksheet_package/helping_words_class.h"
#include "app/play_package/primary/worksheet_package/underline_input_field.h"
#include "runtime/anim/anim.h"
#include "runtime/display/stage.h"
#include "runtime/display/utf8.h"
#include "runtime/media/channel.h"

namespace app {
namespace {

std::shared_ptr<rt::Clip> question_box(const rt::Clip& page) {
  return page.get_child_as<rt::Clip>("question_container_var");
}

std::string without_line_breaks(std::string text) {
  // Both characters go and nothing takes their place: "a\r\nb" becomes "ab".
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

}  // namespace

closepassage_class::closepassage_class(int id_) : worksheet_skeleton(id_) { set_name("closepassage_class"); }

std::optional<quiz_document> closepassage_class::read_quiz_function(const std::string& reply) const {
  auto quiz = quiz_document::read_function(reply);
  // The passages tell one story: they keep their order whatever the document asks.
  if (quiz) quiz->random_questions = false;
  return quiz;
}

int closepassage_class::current_passage_function() const { return current_question_function(); }

void closepassage_class::bar_built_function() {
  btn_mark_var = silver_bar_var->get_child_as<rt::Clip>("btn_mark_var");
  btn_help_var = silver_bar_var->get_child_as<rt::Clip>("btn_help_var");
  if (btn_mark_var) {
    // Shown again by text_action_function, once every field of the shown passage has text.
    btn_mark_var->set_visible(false);
    btn_mark_var->add_listener(rt::event_type::click, [this](rt::Event&) { on_click_function(btn_mark_var); });
  }
  // Offered once the first passage is known to have words.
  if (btn_help_var) {
    btn_help_var->go_to_and_stop(1);
    btn_help_var->set_visible(false);
  }
}

// Appends one entry to each per-passage list, even for a passage with no usable blank. The lists
// can be indexed by passage number only because every list grows on each call.
void closepassage_class::fill_page_function(int question, rt::Clip& page) {
  const auto& passage = question_function(question);
  std::string text = quiz_document::newline_function(passage.question_text);
  const std::string run(underline_length, '_');
  std::vector<std::size_t> blanks;
  // Each position is taken in the text as widened so far, which is the text that will be shown. In
  // "I #BLANK a #BLANK" the first blank is at 2; its 6 characters become 18 underscores, so the
  // second is found at 23, not 11. Positions are kept in characters, not bytes, so an accented
  // letter before a blank counts once.
  for (auto at = text.find(BLANK); at != std::string::npos; at = text.find(BLANK, at + run.size())) {
    blanks.push_back(rt::utf8_to_code_points(std::string_view(text).substr(0, at)).size());
    text.replace(at, BLANK.size(), run);
  }
  // A blank without an answer, or an answer without a blank, makes no field and no item of the score.
  const std::size_t count = std::min(blanks.size(), passage.blank_answers.size());
  // With three markers and two answers the list is cut to two; the third run of underscores still
  // shows in the passage but takes no input.
  blanks.resize(count);
  index_of_blank_array.push_back(blanks);
  answer_array_var.emplace_back(passage.blank_answers.begin(), passage.blank_answers.begin() + count);
  auto& fields = player_answer_array_var.emplace_back();
  for (std::size_t j = 0; j < count; ++j) {
    auto field = std::make_shared<rt::TextField>();
    field->set_type(rt::TextFieldType::input);
    field->set_name("field_" + std::to_string(j));
    fields.push_back(std::move(field));
  }
  answered_array_var.emplace_back(count, 0);
  max_num_of_tries_array_var.emplace_back(count, tries_var);
  aid_words_array.push_back(passage.helping_words);
  auto passage_field = std::make_shared<rt::TextField>();
  passage_field->set_name("passage_text_var");
  passage_field->set_text(text);
  text_array_var.push_back(std::move(passage_field));
  if (auto holder = question_box(page)) {
    holder->go_to_and_stop(1);
    // Hidden but kept in the holder: place_passage_function copies its format, size and position.
    if (auto dummy = holder->get_child_by_name("dummy_text_var")) dummy->set_visible(false);
  }
}

void closepassage_class::pages_loaded_function() {
  // With passages, the overlay stays until their fields are placed.
  if (question_xml_var->questions.empty()) worksheet_skeleton::pages_loaded_function();
}

void closepassage_class::pages_shown_function() {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  // The id is kept so that remove_all_function can stop the call if the worksheet is taken down
  // before the delay is over.
  placing_call_ = rt::anim::delayed_call(
      placing_delay, [this] { placing_input_text_function(); },
      {.owner = self, .survives_complete_all = true});
  toggle_aid_btn_function();
}

void closepassage_class::toggle_aid_btn_function() {
  if (!btn_help_var) return;
  const bool offered = !aid_words_array.empty() && !aid_words_array.front().empty();
  btn_help_var->set_visible(offered);
  if (offered) listen_help_function();
}

// Safe to call repeatedly: a non-zero help_listener_ means the listener is on, so a tap never runs
// the handler twice. Opening the panel sets it back to 0, which lets the delayed call after
// closing add it again.
void closepassage_class::listen_help_function() {
  if (!btn_help_var || help_listener_) return;
  help_listener_ =
      btn_help_var->add_listener(rt::event_type::click, [this](rt::Event&) { on_click_function(btn_help_var); });
}

void closepassage_class::placing_input_text_function() {
  placing_call_ = 0;
  for (int passage = 0; passage < static_cast<int>(text_array_var.size()); ++passage) place_passage_function(passage);
  if (main::instance) main::instance->stop_progress_function();
}

// Works in a fixed order: the passage text gets its format, wrapping and size first, because the
// place and alignment of each input field are worked out from that finished layout.
void closepassage_class::place_passage_function(int passage) {
  auto holder = question_box(*work_sheet_array_var[passage]);
  if (!holder) return;
  auto dummy = holder->get_child_as<rt::TextField>("dummy_text_var");
  auto& shown = *text_array_var[passage];
  rt::TextFormat format = dummy ? dummy->default_format() : rt::TextFormat{};
  format.align = rt::TextAlign::left;
  shown.set_default_format(format);
  shown.set_format(format);
  shown.set_multiline(true);
  shown.set_word_wrap(true);
  shown.set_mouse_enabled(false);
  shown.set_background(false);
  if (dummy) {
    shown.set_size(dummy->field_width(), dummy->field_height());
    shown.set_position(dummy->x(), dummy->y());
  }
  holder->add_child(text_array_var[passage]);
  const auto& blanks = index_of_blank_array[passage];
  for (std::size_t j = 0; j < blanks.size(); ++j) {
    auto& field = *player_answer_array_var[passage][j];
    field.set_multiline(multiline_fields_function());
    field.set_word_wrap(multiline_fields_function());
    underline_input_field::place_function(shown, blanks[j], underline_length, field);
    // The one format object is reused, so the alignment is set afresh for each blank; the passage
    // itself was formatted before and keeps its left alignment.
    format.align = underline_input_field::alignment_function(shown, blanks[j], underline_length);
    field.set_default_format(format);
    field.set_format(format);
    const int blank = static_cast<int>(j);
    // One handler serves the three events and text_action_function tells them apart by type;
    // gaining focus changes nothing there.
    auto action = [this, blank](rt::Event& event) { text_action_function(event, blank); };
    field.add_listener(rt::event_type::focus_in, action);
    field.add_listener(rt::event_type::focus_out, action);
    field.add_listener(rt::event_type::change, action);
    holder->add_child(player_answer_array_var[passage][j]);
    input_max_width = field.field_width();
  }
}

void closepassage_class::text_action_function(const rt::Event& event, int blank) {
  if (q_index_array_var.empty()) return;
  const auto& fields = player_answer_array_var[current_passage_function()];
  // The handler carries only the blank's number and looks it up in the shown passage. An event for
  // blank 3 while the shown passage has two blanks is dropped here instead of reading past the
  // list.
  if (blank >= static_cast<int>(fields.size())) return;
  if (event.type() == rt::event_type::focus_out) return remove_empty_function(blank);
  if (event.type() != rt::event_type::change) return;
  auto& field = *fields[blank];
  // A line break typed or pasted would be invisible in the blank and make a right word wrong.
  if (const std::string typed = field.text(); typed.find_first_of("\n\r") != std::string::npos) {
    field.set_text(without_line_breaks(typed));
  }
  const bool every_field_filled =
      std::ranges::none_of(fields, [](const auto& each) { return each->text().empty(); });
  // Also hides the button again when a field is emptied. After a Mark it takes a new change to
  // bring the button back; blanks already right keep their text and count as filled.
  if (btn_mark_var) btn_mark_var->set_visible(every_field_filled);
  underline_input_field::fit_function(field, input_max_width, underline_length);
  color_answer_function(field);
}

// check_answer_function compares the text exactly, so stray spaces are taken off when the field
// loses focus.
void closepassage_class::remove_empty_function(int blank) {
  auto& field = *player_answer_array_var[current_passage_function()][blank];
  const std::string trimmed = underline_input_field::trim_spaces_function(field.text());
  if (trimmed != field.text()) field.set_text(trimmed);
}

// Uses paint_color_var once and then resets it, so a caller wanting another colour must set it
// just before each call. Typing after a wrong Mark therefore turns the text back to the default
// colour.
void closepassage_class::color_answer_function(rt::TextField& field) {
  if (!field.text().empty()) field.set_text_color(paint_color_var);
  paint_color_var = color_default_var;
}

void closepassage_class::on_click_function(const std::shared_ptr<rt::Clip>& button) {
  // Closed before either branch runs. Help opens it again at once, and a Mark with no wrong blank
  // does so before its reward.
  main::allow_click_function(false, this);
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  if (button == btn_mark_var) {
    process_answer_function();
  } else if (button == btn_help_var) {
    on_click_help_function();
  }
}

void closepassage_class::on_click_help_function() {
  main::allow_click_function(true, this);
  btn_help_var->go_to_and_stop(2);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  helping_words_class::set_up_helping_words_list(*btn_help_var, aid_words_array[current_passage_function()], [self] {
    if (auto sheet = std::static_pointer_cast<closepassage_class>(self.lock())) sheet->on_click_close_function();
  });
  // The panel is a child of the help button, so while it is open the button must not listen, or a
  // tap inside the panel could count as a tap on help.
  btn_help_var->remove_listener(help_listener_);
  help_listener_ = 0;
}

void closepassage_class::on_click_close_function() {
  if (!btn_help_var) return;
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  main::allow_click_function(true, this);
  if (auto panel = btn_help_var->get_child_as<rt::Clip>("aid_container_var")) {
    if (auto close = panel->get_child_by_name("btn_close_var")) close->remove_all_listeners();
  }
  btn_help_var->go_to_and_stop(1);
  // The closing tap must not reach the help button and open the panel again.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rearm_call_ = rt::anim::delayed_call(
      help_rearm_delay,
      [this] {
        rearm_call_ = 0;
        listen_help_function();
      },
      {.owner = self, .survives_complete_all = true});
}

// Judges every blank of the shown passage, then answers once for all. Say blank 0 is right and
// blank 1 wrong: tries go from {2, 2} to {0, 1} and states to {1, 2}, and the wrong voice is told
// 1 try is left. If blank 1 is wrong again, its tries reach 0 and the voice is handed the reveal
// as its follow-up.
void closepassage_class::process_answer_function() {
  if (btn_mark_var) btn_mark_var->set_visible(false);
  if (q_index_array_var.empty()) return;
  const int passage = current_passage_function();
  wrong_answers_var.clear();
  for (int blank = 0; blank < static_cast<int>(answer_array_var[passage].size()); ++blank) {
    check_answer_function(passage, blank);
  }
  if (!main::instance) return;
  if (wrong_answers_var.empty()) {
    main::allow_click_function(true, this);
    main::instance->correct_vo_primary_function(nullptr, true, allows_pop_function(), nullptr);
    return save_score_call_function(passage);
  }
  // The wrong blanks of one Mark share their tries left; one wrong voice speaks for them all.
  const bool last_try = max_num_of_tries_array_var[passage][wrong_answers_var.back()] == 0;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  main::instance->wrong_vo_function(
      max_num_of_tries_array_var[passage][wrong_answers_var.back()],
      last_try ? std::function<void()>([self, passage] {
        // The weak pointer lets the voice outlast the worksheet: if the sheet is gone by then, the
        // reveal does nothing.
        if (auto sheet = std::static_pointer_cast<closepassage_class>(self.lock()))
          sheet->play_answer_vo_from_wrong_function(passage);
      })
               : nullptr,
      true);
}

// Moves one blank on by one Mark. A right blank drops to 0 tries at once, so that settled_function
// need only look at the tries; a wrong one loses a single try.
void closepassage_class::check_answer_function(int passage, int blank) {
  check_started_function();
  auto& tries = max_num_of_tries_array_var[passage][blank];
  auto& state = answered_array_var[passage][blank];
  if (tries == 0) {
    // A blank already right is passed over, but a spent wrong one is listed again, so that the
    // Mark isn't taken for all right.
    if (state != 1) wrong_answers_var.push_back(blank);
    return;
  }
  auto& field = *player_answer_array_var[passage][blank];
  // An exact comparison: "paris" doesn't match "Paris".
  if (field.text() == answer_array_var[passage][blank]) {
    tries = 0;
    state = 1;
    correct_function(field);
    paint_color_var = color_correct_var;
    color_answer_function(field);
    question_judged_function(true);
    return;
  }
  state = 2;
  --tries;
  // With two tries, the first miss leaves 1 and asks for the keyboard; the second leaves 0 and
  // asks only if the mode wants it.
  if (tries > 0 || keyboard_at_last_try_function()) field.request_soft_keyboard();
  paint_color_var = color_wrong_var;
  color_answer_function(field);
  wrong_answers_var.push_back(blank);
  if (tries == 0) question_judged_function(false);
}

// Locks a field for good, whether it was answered right or filled by the reveal. The listeners go
// first, so that dropping the focus no longer runs the focus-out handler. The disabled mouse also
// serves as the mark that a blank is done, which reveal_pending_function tests.
void closepassage_class::correct_function(rt::TextField& field) {
  field.remove_all_listeners();
  field.set_mouse_enabled(false);
  if (auto* on_stage = stage(); on_stage && on_stage->focus().get() == &field) on_stage->set_focus(nullptr);
}

bool closepassage_class::reveal_pending_function(int passage) const {
  for (std::size_t j = 0; j < answered_array_var[passage].size(); ++j) {
    if (answered_array_var[passage][j] == 2 && max_num_of_tries_array_var[passage][j] == 0 &&
        player_answer_array_var[passage][j]->mouse_enabled())
      return true;
  }
  return false;
}

// Can be reached both from the end of the wrong voice and from settle_current_question_function.
// Whichever comes first locks the fields, so the second finds nothing pending and doesn't save
// again. The range test covers a voice that ends after the lists were emptied.
void closepassage_class::play_answer_vo_from_wrong_function(int passage) {
  if (passage >= static_cast<int>(answered_array_var.size()) || !reveal_pending_function(passage)) return;
  for (std::size_t j = 0; j < answered_array_var[passage].size(); ++j) {
    auto& field = *player_answer_array_var[passage][j];
    if (answered_array_var[passage][j] != 2 || max_num_of_tries_array_var[passage][j] != 0 || !field.mouse_enabled())
      continue;
    // No colour is set here; the field keeps what the last wrong Mark painted. Its state stays 2,
    // so a revealed answer isn't counted as right.
    field.set_text(answer_array_var[passage][j]);
    correct_function(field);
  }
  main::allow_click_function(true, this);
  save_score_call_function(passage);
}

void closepassage_class::settle_current_question_function() {
  if (!q_index_array_var.empty()) play_answer_vo_from_wrong_function(current_passage_function());
}

bool closepassage_class::settled_function(int passage) const {
  return std::ranges::all_of(max_num_of_tries_array_var[passage], [](int tries) { return tries == 0; });
}

void closepassage_class::save_score_call_function(int passage) {
  // Tries of {0, 0} go on to the save, {0, 1} don't; an empty list counts as settled.
  if (settled_function(passage)) common_function();
}

// States {{1, 2}, {1, 0}} give 2 right, against 4 from item_count_function.
int closepassage_class::right_count_function() const {
  int right = 0;
  for (const auto& states : answered_array_var) right += static_cast<int>(std::ranges::count(states, 1));
  return right;
}

int closepassage_class::item_count_function() const {
  int items = 0;
  for (const auto& answers : answer_array_var) items += static_cast<int>(answers.size());
  return items;
}

void closepassage_class::unpicked_page_function() {
  if (main::instance) main::instance->question_vo_function(0, question_prompt);
}

void closepassage_class::navigations_btn_toggle_function() {
  if (!silver_bar_var) return;
  if (auto* on_stage = stage()) on_stage->set_focus(nullptr);
  main::allow_click_function(true, this);
  if (btn_mark_var) btn_mark_var->set_visible(false);
  if (q_index_array_var.empty()) return;
  const int passage = current_passage_function();
  const int last = static_cast<int>(q_index_array_var.size()) - 1;
  // A Mark gives every blank of the passage state 1 or 2, so this holds only before the first
  // Mark. Next is held back by unmarked blanks, not by blanks with tries left.
  const bool unmarked = std::ranges::count(answered_array_var[passage], 0) > 0;
  if (btn_previous_var) btn_previous_var->set_visible(ques_num_var > 0);
  if (btn_next_var) btn_next_var->set_visible(ques_num_var < last && !unmarked);
  if (unmarked) unpicked_page_function();
  if (ques_num_var != last) return;
  // Every passage is checked, not just the last, since an earlier one may have been left with
  // tries remaining.
  for (int each = 0; each < static_cast<int>(answered_array_var.size()); ++each) {
    if (!settled_function(each)) return;
  }
  init_score_panel_function();
}

void closepassage_class::init_score_panel_function() {
  if (score_panel_var) return;
  score_panel_var = std::make_shared<score_panel_class>(score_panel_class::GRADED, score_string_function());
  add_child(score_panel_var);
  // The panel's veil has just been added over everything; raising the bar keeps its buttons within
  // reach.
  if (silver_bar_var) bring_to_top(*silver_bar_var);
}

void closepassage_class::remove_all_function() {
  // Stopped first: placing reads the lists that are emptied below, and the other call would put a
  // listener back on the help button.
  rt::anim::stop(placing_call_);
  rt::anim::stop(rearm_call_);
  placing_call_ = rearm_call_ = 0;
  for (std::size_t passage = 0; passage < player_answer_array_var.size(); ++passage) {
    for (const auto& field : player_answer_array_var[passage]) {
      field->remove_all_listeners();
      // A field has no parent if the worksheet is taken down before the fields were placed.
      if (auto* holder = field->parent()) holder->remove_child(*field);
    }
    if (auto* holder = text_array_var[passage]->parent()) holder->remove_child(*text_array_var[passage]);
  }
  for (const auto& button : {btn_mark_var, btn_help_var}) {
    if (button) button->remove_all_listeners();
  }
  btn_mark_var = btn_help_var = nullptr;
  help_listener_ = 0;
  text_array_var.clear();
  index_of_blank_array.clear();
  answer_array_var.clear();
  player_answer_array_var.clear();
  answered_array_var.clear();
  max_num_of_tries_array_var.clear();
  aid_words_array.clear();
  wrong_answers_var.clear();
  worksheet_skeleton::remove_all_function();
}

}  // namespace app
