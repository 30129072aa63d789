/*
 * Runs the group quiz screen, which switches between a code prompt and a running quiz. A code
 * leads to `connect_qr_function`; `start_quiz_function` turns a quiz reply into a score entry and
 * a worksheet; `remove_playlist_function` closes the worksheet and brings in the score board,
 * while `resume_code_prompt_function` returns to the prompt and clears the scores. The front of
 * `_quiz_array_var` is the latest quiz, and the score updates write there. The team label, score
 * board and win tag are driven by command strings, and commands other than create do nothing until
 * the part exists.
 */
#include "app/iplay_package/iplay_main_class.h"

#include <utility>

#include "app/iplay_package/iplay_play_list_class.h"
#include "app/iplay_package/iplay_winner_class.h"
#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/iplay_socket_main_class.h"
#include "app/networking_package/teacher_code_qr_mode_class.h"
#include "runtime/anim/anim.h"

namespace app {
namespace {

// Factors on the measured text width: text 200 wide gives a field of 300 when the log is built and
// of 201 when a message is shown.
constexpr double built_message_width_factor = 1.5;
constexpr double shown_message_width_factor = 1.005;

double screen_width() { return main::stage_fullScreenWidth; }
double screen_height() { return main::stage_fullScreenHeight; }

// The text after the first "_" of an edit command: the team, whole, also when it holds a "_".
std::string edited_text(const std::string& command) {
  const auto at = command.find('_');
  return at == std::string::npos ? "" : command.substr(at + 1);
}

bool is_edit(const std::string& command) { return command.find(statics::EDIT_STATIC) != std::string::npos; }

// A field the art lacks is skipped.
void set_field(const rt::Clip& clip, const std::string& field, const std::string& text) {
  if (auto found = clip.get_child_as<rt::TextField>(field)) found->set_text(text);
}

std::shared_ptr<rt::Clip> screen_art(const std::string& class_name, const std::string& field_name) {
  auto art = still_art_function(class_name);
  if (art) art->set_name(field_name);
  return art;
}

// What a quiz reply names: its type key, title and number of questions; none for broken markup. A failed
// request or a reply without markup (a status word) names an empty quiz.
struct quiz_reply {
  std::string type;
  std::string title;
  std::size_t questions = 0;
};

std::optional<quiz_reply> read_quiz_reply(const rt::WebOutcome& e) {
  // This empty quiz still counts as a value, so `start_quiz_function` goes on and enters it with
  // the score "0/0". Broken markup gives no value and stops the start.
  if (e.failed() || e.reply.find('<') == std::string::npos) return quiz_reply{};
  auto document = xml_processing_class::parse_function(e.reply);
  if (!document) return std::nullopt;
  const auto root = document->document_element();
  quiz_reply quiz{root.child("assessment").attribute("type").value(), root.child("title").text().get()};
  // Counts only `question` elements directly under `questions`.
  for ([[maybe_unused]] auto question : root.child("questions").children("question")) ++quiz.questions;
  return quiz;
}

}  // namespace

iplay_main_class::iplay_main_class() {
  set_name("iplay_main_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { teardown(); });
}

iplay_main_class::~iplay_main_class() = default;

// The order matters: the leave button takes its size from the code prompt and its place from the
// message log, so both are made before it. The closing toggle sets the visibility and places for
// the prompt state and needs all of these parts.
void iplay_main_class::build() {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  init_background_function();
  init_description_function();
  init_code_prompt_function();
  init_close_button_function();
  init_message_log_function();
  init_leave_button_function();
  control_team_label_function(statics::CREATE_STATIC);
  control_score_board_function(statics::CREATE_STATIC);
  control_win_tag_function(statics::CREATE_STATIC);
  code_prompt_toggle_function(true);
}

void iplay_main_class::init_background_function() {
  if (!(bg_var = screen_art("menu_0_bg_linkage", "bg_var"))) return;
  // Each axis has its own scale, so the art fills the screen whatever its proportions. Art 500
  // wide on a screen 1000 wide gets a horizontal scale of 2.
  bg_var->set_scale_x(screen_width() / bg_var->width());
  bg_var->set_scale_y(screen_height() / bg_var->height());
  place_function(*bg_var, 0, 0);
  add_child(bg_var);
}

void iplay_main_class::init_description_function() {
  if (!(iplay_description_var = screen_art("iplay_description_linkage", "iplay_description_var"))) return;
  iplay_description_var->set_scale(screen_width() / iplay_description_var->width());
  place_function(*iplay_description_var, (screen_width() - iplay_description_var->width()) / 2,
                 screen_height() - iplay_description_var->height());
  add_child(iplay_description_var);
}

void iplay_main_class::init_code_prompt_function() {
  code_prompt_qr_var = std::make_shared<teacher_code_qr_mode_class>();
  code_prompt_qr_var->set_name("code_prompt_qr_var");
  add_child(code_prompt_qr_var);
  // The prompt's lower edge is aimed at the middle of the screen: with a height of 1000 and a
  // prompt of 300, the target is 500 - 300 = 200.
  place_function(*code_prompt_qr_var, (screen_width() - code_prompt_qr_var->width()) / 2,
                 screen_height() / 2 - code_prompt_qr_var->height());
}

void iplay_main_class::init_close_button_function() {
  if (!(btn_close_var = screen_art("btn_close_linkage", "btn_close_var"))) return;
  // A tenth of the screen's height: art 50 high on a screen of 1000 gets scale 2.
  btn_close_var->set_scale(screen_height() / 10 / btn_close_var->height());
  place_function(*btn_close_var, 3 * statics::app_gap, 3 * statics::app_gap);
  btn_close_var->set_button_mode(true);
  on_tap_function(*btn_close_var, [] {
    if (auto* container = current_container_function()) container->remove_iplay_function();
  });
  add_child(btn_close_var);
}

void iplay_main_class::init_message_log_function() {
  if (!(message_log_var = screen_art("message_log_linkage", "message_log_var"))) return;
  error_text_var = message_log_var->get_child_as<rt::TextField>("error_text_var");
  message_log_var->set_scale((screen_width() - 2 * statics::app_gap) / message_log_var->width());
  // The field is widened before the log is centred, because the log's width may change with it.
  if (error_text_var) error_text_var->set_width(built_message_width_factor * error_text_var->text_width());
  centre_message_log_function();
  message_log_var->set_y(screen_height() / 2 + message_log_var->height() / 2);
  add_child(message_log_var);
  message_this_function(false, "");
}

void iplay_main_class::init_leave_button_function() {
  if (!(btn_leave_var = screen_art("btn_leave_group_linkage", "btn_leave_var"))) return;
  const double prompt_height = code_prompt_qr_var->height();
  // A prompt without height leaves the button at its own size; a scale of 0 would make it vanish.
  if (prompt_height > 0) btn_leave_var->set_scale(prompt_height / btn_leave_var->height());
  btn_leave_var->set_x((screen_width() - btn_leave_var->width()) / 2);
  place_leave_button_function();
  btn_leave_var->set_button_mode(true);
  on_tap_function(*btn_leave_var, [this] {
    // Until a code has been used there is no connection to break, and the tap does nothing.
    if (socket_network_var) socket_network_var->breakFromTeacher_function("", true);
  });
  add_child(btn_leave_var);
}

void iplay_main_class::centre_message_log_function() {
  // The log's present top edge is passed as the target, so that centring is sideways only.
  place_function(*message_log_var, (screen_width() - message_log_var->width()) / 2,
                 message_log_var->bounds_in_parent().y);
}

void iplay_main_class::place_leave_button_function() {
  if (!btn_leave_var) return;
  // The button hangs below the message log: a log at 500 with height 40 and a button 100 high give
  // 500 + 40 + 50 = 590. Without a log it is placed from the middle of the screen.
  const double line_y = message_log_var ? message_log_var->y() : screen_height() / 2;
  const double line_height = message_log_var ? message_log_var->height() : 0;
  btn_leave_var->set_y(line_y + line_height + btn_leave_var->height() / 2);
}

void iplay_main_class::connect_qr_function(const std::string& _ip, int _port) {
  // The connection object is made for the first code and reused for later ones. It is handed this
  // screen as a shared pointer, so the screen must itself be held by one.
  if (!socket_network_var) {
    socket_network_var = iplay_socket_main_class::init_instance(
        std::static_pointer_cast<iplay_main_class>(shared_from_this()));
  }
  socket_network_var->qr_connectTeacherSocket(_ip, _port);
}

void iplay_main_class::message_this_function(bool show_, const std::string& message_) {
  if (!message_log_var) return;
  // An empty message hides the log even when `show_` is true.
  if (message_.empty()) return message_log_var->set_visible(false);
  message_log_var->set_visible(show_);
  if (!show_ || !error_text_var) return;
  error_text_var->set_text(message_);
  // Measured after the text is set, since the width depends on it; the log is then centred again
  // for its new width.
  error_text_var->set_width(shown_message_width_factor * error_text_var->text_width());
  centre_message_log_function();
}

// One flag swaps the two states: true shows the prompt and the close button, false shows the leave
// button.
void iplay_main_class::code_prompt_toggle_function(bool show_) {
  if (code_prompt_qr_var) code_prompt_qr_var->set_visible(show_);
  if (btn_close_var) btn_close_var->set_visible(show_);
  if (btn_leave_var) btn_leave_var->set_visible(!show_);
  if (message_log_var) {
    const double height = message_log_var->height();
    // On a screen 1000 high with a log of 50, the log sits at 525 under the prompt and at 300
    // during a quiz. The leave button is placed afterwards because it follows the log.
    message_log_var->set_y(show_ ? screen_height() / 2 + height / 2 : screen_height() / 2 - 4 * height);
  }
  place_leave_button_function();
}

void iplay_main_class::resume_code_prompt_function(const std::string& message_) {
  message_this_function(true, message_);
  // The worksheet goes before the prompt comes back; clearing the board then drops the entries of
  // all quizzes played so far.
  remove_quiz_function();
  code_prompt_toggle_function(true);
  control_score_board_function(statics::IPLAY_SCORE_CLEAR);
  if (main::instance) main::instance->stop_progress_function();
}

void iplay_main_class::start_quiz_function(const rt::WebOutcome& e, int id_, const std::string& team_) {
  const auto quiz = read_quiz_reply(e);
  if (!quiz) return;
  // While a worksheet is open, a further reply adds no entry and no second worksheet; only the
  // board, label and win tag are set again.
  if (!quiz_var) {
    // The entry comes first: the worksheet, set up as it is added, may count its items itself.
    if (!_quiz_array_var) _quiz_array_var.emplace();
    // New entries go in at the front, so the board lists the latest quiz first.
    _quiz_array_var->insert(_quiz_array_var->begin(),
                            std::make_shared<record>(record{
                                {statics::IPLAY_QUIZ_TITLE, quiz->title},
                                {statics::IPLAY_QUIZ_ID, std::to_string(id_)},
                                {statics::IPLAY_QUIZ_SCORE, "0/" + std::to_string(quiz->questions)},
                                {statics::IPLAY_QUIZ_STATUS, statics::IPLAY_STATUS_START},
                                {statics::IPLAY_QUIZ_TEAM, team_},
                            }));
    quiz_var = std::make_shared<iplay_play_list_class>(quiz->type, id_, e);
    add_child(quiz_var);
  }
  // The board leaves the screen at once, without a slide, to make room for the worksheet.
  control_score_board_function(statics::ANIMATE_SNAP_OUT);
  control_team_label_function(statics::SHOW_STATIC);
  // The team travels inside the command, after the first "_", and `edited_text` takes it out
  // again.
  control_team_label_function(statics::EDIT_STATIC + "_" + team_);
  control_win_tag_function(statics::HIDE_STATIC);
  control_win_tag_function(statics::EDIT_STATIC + "_" + team_);
}

void iplay_main_class::remove_quiz_function() {
  if (!quiz_var) return;
  // The member is emptied before the removal, so code that runs during it finds no quiz. The local
  // pointer keeps the worksheet alive until the end.
  auto host = std::move(quiz_var);
  quiz_var = nullptr;
  // Removed only while it is still a child of this screen.
  if (host->parent() == this) remove_child(*host);
}

void iplay_main_class::remove_playlist_function(const std::string& status_) {
  remove_quiz_function();
  // The status is written before the board is arranged below, which copies it into the row.
  if (_quiz_array_var && !_quiz_array_var->empty()) _quiz_array_var->front()->set(statics::IPLAY_QUIZ_STATUS, status_);
  control_team_label_function(statics::HIDE_STATIC);
  control_score_board_function(statics::IPLAY_SCORE_ARRANGE);
  if (iplay_description_var) iplay_description_var->set_visible(false);
  // A call during the wait drops the earlier timer, so the board flies in once, counted from the
  // last call.
  rt::anim::stop(board_fly_in_);
  // The timer holds the screen weakly: it neither keeps a closed screen alive nor calls into one
  // that is gone.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  board_fly_in_ = rt::anim::delayed_call(board_fly_in_delay, [self] {
    if (auto screen = std::static_pointer_cast<iplay_main_class>(self.lock())) {
      screen->control_score_board_function(statics::ANIMATE_FLY_IN);
    }
  });
}

void iplay_main_class::get_score_function(int score_) {
  if (!_quiz_array_var || _quiz_array_var->empty()) return;
  auto& entry = *_quiz_array_var->front();
  const auto& score = entry.text(statics::IPLAY_QUIZ_SCORE);
  const auto slash = score.find('/');
  // Only the part before the slash changes: "0/10" with a score of 7 becomes "7/10". A text
  // without a slash becomes "7/".
  entry.set(statics::IPLAY_QUIZ_SCORE,
            std::to_string(score_) + "/" + (slash == std::string::npos ? "" : score.substr(slash + 1)));
}

void iplay_main_class::set_item_count_function(int items_) {
  if (!_quiz_array_var || _quiz_array_var->empty()) return;
  auto& entry = *_quiz_array_var->front();
  const auto& score = entry.text(statics::IPLAY_QUIZ_SCORE);
  // The counterpart of `get_score_function` keeps the score and replaces the total: "3/0" with 12
  // items becomes "3/12".
  entry.set(statics::IPLAY_QUIZ_SCORE, score.substr(0, score.find('/')) + "/" + std::to_string(items_));
}

void iplay_main_class::ping_iplay_socket_function(int quizID, bool correct, const std::string& commanding) {
  if (socket_network_var) socket_network_var->ping_live_socket_function(quizID, correct, commanding);
}

void iplay_main_class::control_team_label_function(const std::string& command) {
  if (command == statics::CREATE_STATIC) {
    // A second create keeps the label that is there.
    if (team_label_var || !(team_label_var = screen_art("team_name_linkage", "team_label_var"))) return;
    // The label is a fifth of the screen wide: on a screen of 1000 it is 200, and its left target
    // is 200 - 40 = 160.
    team_label_var->set_scale(screen_width() / 5 / team_label_var->width());
    // One gap above the screen's bottom: a gap below it would cut the label's frame off.
    place_function(*team_label_var, 0.2 * screen_width() - team_label_var->width() / 5,
                   screen_height() - team_label_var->height() - statics::app_gap);
    add_child(team_label_var);
    control_team_label_function(statics::HIDE_STATIC);
  } else if (!team_label_var) {
    return;
  } else if (command == statics::HIDE_STATIC) {
    team_label_var->set_visible(false);
  } else if (command == statics::SHOW_STATIC) {
    team_label_var->set_visible(true);
    // The worksheet is added after the label, so the label has to be raised to stay visible over
    // it.
    bring_to_top(*team_label_var);
  } else if (command == statics::REMOVE_STATIC) {
    remove_child(*team_label_var);
    team_label_var = nullptr;
  } else if (is_edit(command)) {
    set_field(*team_label_var, "team_num_var", edited_text(command));
  }
}

// Besides create and remove, the commands fall into two groups: arranging or clearing what the
// rows show, and moving the board between its place at the bottom and just below the screen.
void iplay_main_class::control_score_board_function(const std::string& command) {
  if (command == statics::CREATE_STATIC) {
    if (score_board_var || !(score_board_var = screen_art("iplay_score_list_item_linkage", "score_board_var"))) return;
    score_board_var->set_scale(screen_width() / score_board_var->width());
    place_function(*score_board_var, (screen_width() - score_board_var->width()) / 2,
                   screen_height() - score_board_var->height());
    add_child(score_board_var);
    // The rows are filled or hidden first, then the board is parked below the screen, so it waits
    // there until a fly-in.
    control_score_board_function(statics::IPLAY_SCORE_ARRANGE);
    control_score_board_function(statics::ANIMATE_SNAP_OUT);
  } else if (!score_board_var) {
    return;
  } else if (command == statics::IPLAY_SCORE_ARRANGE) {
    arrange_score_board_function();
  } else if (command == statics::ANIMATE_SNAP_OUT) {
    // A slide still running would go on writing y and undo the jump.
    rt::anim::stop_tweens_of(*score_board_var);
    score_board_var->set_y(screen_height());
  } else if (command == statics::ANIMATE_FLY_IN) {
    // With a screen of 1000 and a board of 300 the slide ends at 700, the board's lower edge on
    // the screen's.
    slide_score_board_function(screen_height() - score_board_var->height());
  } else if (command == statics::ANIMATE_FLY_OUT) {
    slide_score_board_function(screen_height());
  } else if (command == statics::REMOVE_STATIC) {
    rt::anim::stop_tweens_of(*score_board_var);
    remove_child(*score_board_var);
    score_board_var = nullptr;
  } else if (command == statics::IPLAY_SCORE_CLEAR) {
    // Dropping the entries alone would leave the old texts on the board, so it is arranged again
    // to hide its rows.
    _quiz_array_var.reset();
    control_score_board_function(statics::IPLAY_SCORE_ARRANGE);
    control_score_board_function(statics::ANIMATE_SNAP_OUT);
  }
}

void iplay_main_class::slide_score_board_function(double y) {
  // The new slide starts from wherever the old one had got to, and the two cannot pull y in
  // different directions.
  rt::anim::stop_tweens_of(*score_board_var);
  rt::anim::to(score_board_var, slide_seconds, {{"y", y}});
}

void iplay_main_class::arrange_score_board_function() {
  // The rows are all hidden first and shown again per entry, so that a shorter list leaves no
  // stale row behind.
  for (std::size_t i = 0; i < score_board_var->num_children(); ++i) {
    auto child = score_board_var->child_at(i);
    if (child->name().find("list_") != std::string::npos) child->set_visible(false);
  }
  auto flash = score_board_var->get_child_by_name("new_flash_var");
  if (flash) flash->set_visible(false);
  if (!_quiz_array_var) return;
  // With the newest entry in front, the cut removes the oldest ones.
  if (_quiz_array_var->size() > board_rows) _quiz_array_var->resize(board_rows);
  for (std::size_t i = 0; i < _quiz_array_var->size(); ++i) {
    auto row = score_board_var->get_child_as<rt::Clip>("list_" + std::to_string(i));
    // Entry 0 belongs to the row named "list_0"; an entry whose row is missing from the art is
    // passed over.
    if (!row) continue;
    const auto& entry = *(*_quiz_array_var)[i];
    // The flash appears only once at least one row has been filled.
    if (flash) flash->set_visible(true);
    row->set_visible(true);
    set_field(*row, "name_var", entry.text(statics::IPLAY_QUIZ_TITLE));
    set_field(*row, "score_var", entry.text(statics::IPLAY_QUIZ_SCORE));
    set_field(*row, "status_var", entry.text(statics::IPLAY_QUIZ_STATUS));
    set_field(*row, "team_var", entry.text(statics::IPLAY_QUIZ_TEAM));
  }
}

void iplay_main_class::control_win_tag_function(const std::string& command) {
  if (command == statics::CREATE_STATIC) {
    if (win_tag_var) return;
    win_tag_var = std::make_shared<iplay_winner_class>();
    add_child(win_tag_var);
    control_win_tag_function(statics::HIDE_STATIC);
  } else if (!win_tag_var) {
    return;
  } else if (command == statics::HIDE_STATIC) {
    win_tag_var->set_visible(false);
  } else if (command == statics::SHOW_STATIC) {
    win_tag_var->set_visible(true);
  } else if (command == statics::REMOVE_STATIC) {
    rt::anim::stop_tweens_of(*win_tag_var);
    remove_child(*win_tag_var);
    win_tag_var = nullptr;
  } else if (command == statics::FADE_STATIC) {
    rt::TweenOptions options;
    // The tag can be removed before the fade ends, so the callback holds it weakly. Alpha returns
    // to 1 after the tag is hidden, which leaves it opaque for the next show without a flicker
    // now.
    options.on_complete = [overlay = std::weak_ptr<iplay_winner_class>(win_tag_var)] {
      if (auto faded = overlay.lock()) {
        faded->set_visible(false);
        faded->set_alpha(1);
      }
    };
    rt::anim::to(win_tag_var, winner_fade_seconds, {{"alpha", 0}}, std::move(options));
  } else if (is_edit(command)) {
    win_tag_var->assign_team_function(edited_text(command));
  }
}

void iplay_main_class::remove_code_prompt_function() {
  if (!code_prompt_qr_var) return;
  // Emptied before the removal, in the same way as the worksheet.
  auto prompt = std::move(code_prompt_qr_var);
  code_prompt_qr_var = nullptr;
  remove_child(*prompt);
}

void iplay_main_class::teardown() {
  // The delayed fly-in is cancelled first, so it cannot start on a screen that is being taken
  // down.
  rt::anim::stop(board_fly_in_);
  // Goes through the command because that also stops a running slide before the board is dropped.
  control_score_board_function(statics::REMOVE_STATIC);
  if (bg_var) remove_child(*bg_var);
  bg_var = nullptr;
  // The connection is broken before the pointer is let go, since the call needs the object.
  if (socket_network_var) socket_network_var->breakFromTeacher_function("", false);
  socket_network_var = nullptr;
  remove_quiz_function();
  if (message_log_var) remove_child(*message_log_var);
  message_log_var = nullptr;
  error_text_var = nullptr;
  // The list holds the addresses of the members, so the loop can empty the members themselves.
  // Clearing the listeners drops the leave button's tap handler, which holds a plain `this`.
  for (auto* button : {&btn_leave_var, &btn_close_var}) {
    if (!*button) continue;
    (*button)->remove_all_listeners();
    remove_child(**button);
    *button = nullptr;
  }
  remove_code_prompt_function();
  _quiz_array_var.reset();
}

}  // namespace app
