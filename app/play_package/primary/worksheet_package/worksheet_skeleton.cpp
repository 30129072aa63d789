/*
 * Carries a worksheet from its arrival on the stage to its removal: background and bar first, then
 * the quiz reply, the media files, and at last the filled pages, shown one at a time. Pages,
 * pictures, sounds and answers are stored by question number, while ques_num_var is a position in
 * the showing order; q_index_array_var turns the position into the number. Derived kinds fill the
 * pages and mark answers through virtual steps, then call common_function to save the score.
 * Network replies can come late, so they pass through a weak pointer and the gone_ flag before
 * they touch the sheet.
 */
#include "app/play_package/primary/worksheet_package/worksheet_skeleton.h"

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/score_string.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/misc_package/whole_number.h"
#include "app/networking_package/network_main_class.h"
#include "app/play_package/primary/primary_play_v1.h"
#include "app/play_package/primary/score_panel_class.h"
#include "runtime/anim/anim.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/media/channel.h"

namespace app {
namespace {

const std::string invalid_user = "INVALIDUSER";
const std::string invalid_data = "INVALIDDATA";

void show_note(int error_type, std::optional<int> error_code = std::nullopt) {
  if (main::instance) main::instance->update_error_function(error_type, "", error_code);
}

// The note a status-word reply raises; none for any other reply.
std::optional<int> status_note(const std::string& reply) {
  if (reply == invalid_user) return statics::ERROR_TYPE_INVALID_USER;
  if (reply == invalid_data) return statics::ERROR_TYPE_INVALID_ITEM;
  return std::nullopt;
}

void stop_shared_channel() {
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
}

void reset_pop_count() {
  if (auto* container = current_container_function()) container->reset_current_num_of_pop_times_function();
}

std::string held_text(const record_ptr& held, const std::string& key) { return held ? held->text(key) : ""; }

}  // namespace

worksheet_skeleton::worksheet_skeleton(int id_) : id_var(id_) {
  // Construction loads nothing; the work starts when the sheet reaches the stage and is undone
  // when it leaves.
  listen_once(*this, rt::event_type::added_to_stage, [this] { init_basic_function(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { remove_all_function(); });
}

worksheet_skeleton::~worksheet_skeleton() = default;

std::string worksheet_skeleton::bar_class_function() const { return "pri_att_ui.mcq_sliver_bar_class"; }

std::vector<worksheet_skeleton::media_item> worksheet_skeleton::question_media_function(int) const { return {}; }

// Reached from navigations_btn_toggle_function, so it runs again whenever the buttons are
// refreshed on a page still unanswered, not just at its first showing.
void worksheet_skeleton::unpicked_page_function() {
  if (main::instance) main::instance->question_vo_function(0, 0);
}

// The queue exists only for a quiz that listed media, hence the null answer without one.
std::shared_ptr<const rt::Image> worksheet_skeleton::queued_picture_function(const std::string& item) const {
  return queue_ ? queue_->picture(item) : nullptr;
}

std::shared_ptr<rt::Sound> worksheet_skeleton::queued_sound_function(const std::string& item) const {
  return queue_ ? queue_->sound(item) : nullptr;
}

worksheet_skeleton::failure_note worksheet_skeleton::save_failure_note_function() const {
  return {statics::ERROR_TYPE_QUIZ_UPLOAD, true};
}

// With the order {2, 0, 1}, position 0 gives question 2. The lookup throws when the order is
// empty, so callers need a quiz that is set up and not yet removed.
int worksheet_skeleton::current_question_function() const { return q_index_array_var.at(ques_num_var); }

const quiz_question& worksheet_skeleton::question_function(int question) const {
  return question_xml_var->questions.at(question);
}

std::shared_ptr<rt::Clip> worksheet_skeleton::current_page_function() const {
  return work_sheet_array_var.at(current_question_function());
}

// The request goes last, so the reply finds the background and bar already built.
void worksheet_skeleton::init_basic_function() {
  begin_loading_function();
  init_background_function();
  init_bar_function();
  request_quiz_function();
}

void worksheet_skeleton::begin_loading_function() {
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
}

void worksheet_skeleton::request_quiz_function() {
  if (!network_main_class::instance) return;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  // The weak pointer lets a reply that outlives the sheet be dropped without keeping the sheet
  // alive for it.
  network_main_class::instance->get_primary_xml_function(id_var, [self](const rt::WebOutcome& outcome) {
    if (auto sheet = std::static_pointer_cast<worksheet_skeleton>(self.lock())) sheet->loading_questions_function(outcome);
  });
}

void worksheet_skeleton::init_background_function() {
  auto* container = current_container_function();
  if (!container) return;
  auto background = still_art_function("pri_att_ui.bg_play_class_" +
                                       held_text(container->held_cat_var, statics::CAT_LEVEL_STATIC) + "_class");
  if (!background) return;
  // Scale and place are measured on frame 1, and the book's own frame is chosen afterwards, so art
  // of another size on that frame does not change the fit. Text that gives no number falls back to
  // frame 1.
  background->go_to_and_stop(1);
  place_background_function(background);
  const auto frame = read_whole_number(held_text(container->held_bk_var, statics::BOOKS_MENU_FRAME_STATICS));
  background->go_to_and_stop(static_cast<int>(frame.value_or(1)));
}

void worksheet_skeleton::place_background_function(std::shared_ptr<rt::Clip> background) {
  bg_var = std::move(background);
  bg_var->set_name("bg_var");
  bg_var->set_scale(main::stage_fullScreenWidth / bg_var->width());
  const rt::Rect drawn = bg_var->bounds_in_parent();
  // Subtracting drawn.x and drawn.y cancels the offset between the art and its own origin. With a
  // screen and art both 1000 wide and drawn.x at -500, x becomes 500 and the left edge lands on 0.
  bg_var->set_position((main::stage_fullScreenWidth - drawn.width) / 2 - drawn.x,
                       (main::stage_fullScreenHeight - drawn.height) / 2 - drawn.y);
  // Index 0 puts it beneath whatever the sheet already holds.
  add_child_at(bg_var, 0);
}

void worksheet_skeleton::init_bar_function() {
  silver_bar_var = still_art_function(bar_class_function());
  // Without bar art the buttons stay null and bar_built_function is not called, which is why later
  // code tests these pointers before use.
  if (!silver_bar_var) return;
  silver_bar_var->set_name("silver_bar_var");
  silver_bar_var->set_scale(main::stage_fullScreenWidth / silver_bar_var->width());
  const rt::Rect drawn = silver_bar_var->bounds_in_parent();
  // This puts the bar's lower edge on the screen's: a height of 768 with a drawn height of 100 and
  // drawn.y of 0 gives y = 668.
  silver_bar_var->set_position((main::stage_fullScreenWidth - drawn.width) / 2 - drawn.x,
                               main::stage_fullScreenHeight - drawn.height - drawn.y);
  add_child(silver_bar_var);
  btn_previous_var = silver_bar_var->get_child_as<rt::Clip>("btn_previous_var");
  btn_next_var = silver_bar_var->get_child_as<rt::Clip>("btn_next_var");
  btn_home_var = silver_bar_var->get_child_as<rt::Clip>("btn_home_var");
  for (const auto& button : {btn_previous_var, btn_next_var, btn_home_var}) {
    if (!button) continue;
    button->set_visible(false);
    // The handler belongs to the button's listeners, so a strong pointer here would make the
    // button keep itself alive.
    std::weak_ptr<rt::Clip> tapped = button;
    on_tap_function(*button, [this, tapped] { on_click_function(tapped.lock()); });
  }
  // Home is offered at once, so the child can leave while loading; the other two wait for
  // navigations_btn_toggle_function.
  if (btn_home_var) btn_home_var->set_visible(true);
  bar_built_function();
}

// The order of tests matters: a failed transfer has no reply to read, and a status word must be
// caught before the reply is parsed as a quiz.
void worksheet_skeleton::loading_questions_function(const rt::WebOutcome& outcome) {
  if (gone_) return;
  if (outcome.failed()) return stop_with_note_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD,
                                                       rt::NetFailure::number_in(outcome.failure->text));
  if (auto note = status_note(outcome.reply)) return stop_with_note_function(*note, std::nullopt);
  question_xml_var = read_quiz_function(outcome.reply);
  if (!question_xml_var) return stop_with_note_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, std::nullopt);
  init_worksheet_function();
  load_question_assets_function();
}

std::optional<quiz_document> worksheet_skeleton::read_quiz_function(const std::string& reply) const {
  return quiz_document::parse_function(reply);
}

void worksheet_skeleton::init_worksheet_function() {
  // The page is centred, so the four gaps become two above and two below: a height of 768 with a
  // gap of 10 gives a page 728 high and margins of 20.
  const double page_height = main::stage_fullScreenHeight - 4 * statics::app_gap;
  for (std::size_t q = 0; q < question_xml_var->questions.size(); ++q) {
    auto page = still_art_function(page_class_function());
    // An empty clip takes the place of missing art, so the index of a page still equals its
    // question number. Its height of 0 is why the scaling below is guarded against division by
    // zero.
    if (!page) page = std::make_shared<rt::Clip>();
    page->set_name("page_" + std::to_string(q));
    if (page->height() > 0) page->set_scale(page_height / page->height());
    const rt::Rect drawn = page->bounds_in_parent();
    page->set_position((main::stage_fullScreenWidth - drawn.width) / 2 - drawn.x,
                       (main::stage_fullScreenHeight - drawn.height) / 2 - drawn.y);
    work_sheet_array_var.push_back(std::move(page));
  }
}

void worksheet_skeleton::load_question_assets_function() {
  std::vector<media_item> items;
  for (std::size_t q = 0; q < question_xml_var->questions.size(); ++q) {
    for (auto& item : question_media_function(static_cast<int>(q))) items.push_back(std::move(item));
  }
  // A quiz without media goes straight to its pages and queue_ stays null.
  if (items.empty()) return setup_pages_function();
  const std::string media = main::instance && main::instance->user_data_xml_var
                                ? main::instance->user_data_xml_var->document_element()
                                      .child("urlData")
                                      .child("media_add")
                                      .text()
                                      .get()
                                : "";
  queue_ = std::make_unique<rt::LoadQueue>(rt::Loop::current());
  for (const auto& item : items) {
    auto address = quiz_document::media_address_function(media, item.folder, item.file);
    // A question without the file its kind reads would ask for the folder itself.
    if (!address || item.file.empty())
      return stop_with_note_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, std::nullopt);
    queue_->add_address(item.name, item.kind, *address);
  }
  // These handlers hold a bare `this`. The sheet owns the queue and clears them when loading
  // stops, when the pages are set up and on removal.
  queue_->set_handlers(
      {.on_progress =
           [](double fraction) {
             if (main::instance) main::instance->animate_progress_function(fraction, statics::PROGRESS_TYPE_LOAD);
           },
       .on_item_error =
           [this](const std::string&, const rt::NetFailure& failure) {
             stop_with_note_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, rt::NetFailure::number_in(failure.text));
           },
       .on_complete = [this] { setup_pages_function(); }});
  // Set before the start, so that a queue finishing within start() clears the flag last and it
  // does not remain true.
  media_awaited_ = true;
  queue_->start();
}

// Dropping the handlers keeps further failures from raising more notes and a late completion from
// setting up pages after the stop. The queue is still null when the quiz itself failed.
void worksheet_skeleton::stop_with_note_function(int error_type, std::optional<int> error_code) {
  media_awaited_ = false;
  if (queue_) queue_->set_handlers({});
  show_note(error_type, error_code);
}

void worksheet_skeleton::pages_loaded_function() {
  if (main::instance) main::instance->stop_progress_function();
}

void worksheet_skeleton::setup_pages_function() {
  media_awaited_ = false;
  pages_loaded_function();
  // A kind that takes a quiz without questions shows its bar with Home alone.
  if (question_xml_var->questions.empty()) return;
  const std::size_t n = question_xml_var->questions.size();
  q_index_array_var.clear();
  for (std::size_t q = 0; q < n; ++q) {
    q_index_array_var.push_back(static_cast<int>(q));
    image_array_var.push_back(queue_ ? queue_->picture(picture_item_function(static_cast<int>(q))) : nullptr);
    sound_array_var.push_back(queue_ ? queue_->sound(sound_item_function(static_cast<int>(q))) : nullptr);
  }
  // The queue itself is kept, since queued_picture_function and queued_sound_function go on
  // reading from it.
  if (queue_) queue_->set_handlers({});
  // Only the showing order is shuffled; the arrays filled above and below stay in question order,
  // so an answer keeps its place whatever position it was shown at.
  if (question_xml_var->random_questions) q_index_array_var = main::randomize_array(q_index_array_var);
  // 0 means unanswered and 1 right; another value opens Next without counting towards the score.
  answered_array_var.assign(n, 0);
  answer_array_var.assign(n, "");
  max_num_of_tries_array_var.assign(n, 0);
  for (std::size_t q = 0; q < n; ++q) {
    auto& page = *work_sheet_array_var[q];
    put_picture_function(static_cast<int>(q), page);
    // The kind fills a page after its picture is in and before the page joins the sheet, so this
    // step cannot count on the page being on the stage.
    fill_page_function(static_cast<int>(q), page);
    page.set_visible(false);
    add_child(work_sheet_array_var[q]);
  }
  ques_num_var = 0;
  show_page_function(0);
  // The pages were added after the bar and would otherwise cover it.
  if (silver_bar_var) bring_to_top(*silver_bar_var);
  navigations_btn_toggle_function();
  pages_shown_function();
}

void worksheet_skeleton::put_picture_function(int question, rt::Clip& page) {
  auto holder = page.get_child_as<rt::Clip>("question_container_var");
  if (!holder) return;
  holder->go_to_and_stop(1);
  const auto& image = image_array_var[question];
  if (!image || image->width() <= 0) return;
  auto picture = std::make_shared<rt::Bitmap>(image);
  picture->set_name("question_picture_var");
  const double wanted = holder->width() - 4 * statics::app_gap;
  // The wanted width is in the page's units, but the picture sits inside the scaled holder, so the
  // holder's scale is divided out. A holder 400 wide at scale 2 with a gap of 10 wants 360, which
  // is 180 inside; an image 90 wide then gets scale 2.
  picture->set_scale(wanted / holder->scale_x() / image->width());
  const rt::Rect room = holder->local_bounds();
  picture->set_position(room.x + (room.width - picture->width()) / 2, room.y + (room.height - picture->height()) / 2);
  holder->add_child(picture);
}

void worksheet_skeleton::show_page_function(int position) {
  ques_num_var = position;
  for (std::size_t p = 0; p < q_index_array_var.size(); ++p) {
    work_sheet_array_var[q_index_array_var[p]]->set_visible(static_cast<int>(p) == position);
  }
  auto page = current_page_function();
  if (auto number = page->get_child_as<rt::TextField>("question_number_var")) {
    // The number shown is the place in the showing order, counted from 1, not the question number.
    number->set_text(std::to_string(position + 1));
  }
}

// Refreshes the bar after a page change and after a stored score. Next needs an answered page that
// is not the last; on the last of 5 pages ques_num_var is 4 and equals `last`, so it stays hidden.
void worksheet_skeleton::navigations_btn_toggle_function() {
  // Clicks are allowed before the test for an empty order, so a quiz without questions gets them
  // too.
  main::allow_click_function(true, this);
  if (q_index_array_var.empty()) return;
  const int last = static_cast<int>(q_index_array_var.size()) - 1;
  const bool picked = answered_array_var[current_question_function()] != 0;
  if (btn_previous_var) btn_previous_var->set_visible(ques_num_var > 0);
  if (btn_next_var) btn_next_var->set_visible(ques_num_var < last && picked);
  if (!picked) unpicked_page_function();
}

// The question's result must be in answered_array_var before this call, because the score is
// counted at once. The second step does not wait for the save's reply.
void worksheet_skeleton::common_function() {
  save_score_function();
  question_saved_function();
}

bool worksheet_skeleton::is_last_position_function() const {
  return ques_num_var == static_cast<int>(q_index_array_var.size()) - 1;
}

void worksheet_skeleton::question_saved_function() {
  // The panel is made once, at the last position; a repeated save there leaves the existing one in
  // place.
  if (!is_last_position_function() || score_panel_var) return;
  score_panel_var =
      std::make_shared<score_panel_class>(score_panel_class::GRADED, score_string_function());
  add_child(score_panel_var);
  if (silver_bar_var) bring_to_top(*silver_bar_var);
}

int worksheet_skeleton::right_count_function() const {
  return static_cast<int>(std::ranges::count(answered_array_var, 1));
}

// Unanswered questions count too, so results {1, 0, 0, 1} score 2 out of 4 and not 2 out of 2.
int worksheet_skeleton::item_count_function() const { return static_cast<int>(answered_array_var.size()); }

std::string worksheet_skeleton::score_string_function() const {
  return score_string::of_counts_function(right_count_function(), item_count_function());
}

void worksheet_skeleton::save_score_function() {
  if (!network_main_class::instance) return;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  network_main_class::instance->save_quiz_score_function(
      id_var, score_string_function(), [self](const rt::WebOutcome& outcome) {
        if (auto sheet = std::static_pointer_cast<worksheet_skeleton>(self.lock())) {
          sheet->score_saved_function(outcome);
        }
      });
}

void worksheet_skeleton::score_saved_function(const rt::WebOutcome& outcome) {
  // The sheet may still be held by someone after leaving the stage, when the weak pointer alone
  // would let the reply through to cleared arrays.
  if (gone_) return;
  handle_score_reply_function(outcome);
  // Runs after a failed save as well as a stored one.
  score_reply_handled_function();
}

// The error branches return before the last line, so only an accepted reply refreshes the buttons
// and thereby shows Next for the question just answered.
void worksheet_skeleton::handle_score_reply_function(const rt::WebOutcome& outcome) {
  if (outcome.failed()) {
    const auto note = save_failure_note_function();
    return show_note(note.error_type,
                     note.with_code ? rt::NetFailure::number_in(outcome.failure->text) : std::nullopt);
  }
  if (auto note = status_note(outcome.reply)) return show_note(*note);
  // An empty body is no answer of the score script: the score was not stored.
  if (outcome.reply.empty()) return show_note(statics::ERROR_TYPE_QUIZ_UPLOAD);
  navigations_btn_toggle_function();
}

void worksheet_skeleton::on_click_function(const std::shared_ptr<rt::Clip>& button) {
  if (!button) return;
  stop_shared_channel();
  if (button == btn_home_var) {
    home_function();
  } else if (button == btn_previous_var) {
    move_function(-1);
  } else if (button == btn_next_var) {
    move_function(1);
  }
}

// The question is settled before the menu restarts, because a kind may still have a result to
// write and save. A parent of another type leaves the sheet where it is.
void worksheet_skeleton::home_function() {
  rt::anim::complete_all();
  reset_pop_count();
  settle_current_question_function();
  if (auto* host = dynamic_cast<primary_play_v1*>(parent())) host->restart_menu_function();
}

void worksheet_skeleton::move_function(int step) {
  // The pop reset runs what is pending for the page being left before the position changes; what that
  // starts (a pending answer sound or chime) belongs to the page being left.
  reset_pop_count();
  // Settling reads the current question through ques_num_var, so it must come before
  // show_page_function changes the position. It also happens when the step then proves out of
  // range, such as -1 from position 0.
  settle_current_question_function();
  // The tap already stopped the channel once; this second stop is for sound started by the two
  // steps above, where the kind wants it cut.
  if (move_stops_left_page_sound_function()) stop_shared_channel();
  const int position = ques_num_var + step;
  if (position < 0 || position >= static_cast<int>(q_index_array_var.size())) return;
  show_page_function(position);
  navigations_btn_toggle_function();
}

void worksheet_skeleton::remove_all_function() {
  // Set first, so that a quiz or score reply arriving from here on is ignored.
  gone_ = true;
  media_awaited_ = false;
  stop_shared_channel();
  if (queue_) {
    // The handlers go before the unload, so nothing the queue does while unloading can call back
    // into the sheet.
    queue_->set_handlers({});
    queue_->unload();
  }
  for (auto page = work_sheet_array_var.rbegin(); page != work_sheet_array_var.rend(); ++page) {
    if (auto holder = (*page)->get_child_as<rt::Clip>("question_container_var")) {
      if (auto picture = holder->get_child_by_name("question_picture_var")) holder->remove_child(*picture);
    }
    remove_child(**page);
  }
  work_sheet_array_var.clear();
  image_array_var.clear();
  if (bg_var) remove_child(*bg_var);
  bg_var = nullptr;
  for (const auto& button : {btn_previous_var, btn_next_var, btn_home_var}) {
    // The tap handlers hold a bare `this`, so they must not outlive the sheet on a button kept
    // elsewhere.
    if (button) button->remove_all_listeners();
  }
  if (silver_bar_var) remove_child(*silver_bar_var);
  silver_bar_var = btn_previous_var = btn_next_var = btn_home_var = nullptr;
  if (score_panel_var) remove_child(*score_panel_var);
  score_panel_var = nullptr;
  max_num_of_tries_array_var.clear();
  answer_array_var.clear();
  answered_array_var.clear();
  // With the order empty, a later navigations_btn_toggle_function returns before it looks up a
  // question.
  q_index_array_var.clear();
  sound_array_var.clear();
}

}  // namespace app
