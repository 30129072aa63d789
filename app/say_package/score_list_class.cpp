/*
 * Draws the open report card from the items handed to it and turns pointer input into calls to
 * whatever holds it. A fill runs in a fixed order: open_panel clears the earlier rows and handlers
 * and switches the art's frame, the rows are placed from the art's dummy clips, and finish_fill
 * arms dragging or plain clicks and then the corner. listeners_var records the panel's handlers,
 * so that disarm can take them off together. A tap on a row or the corner first reports to the
 * holder, if one is found, and then closes the card.
 */
#include "app/say_package/score_list_class.h"

#include <cmath>
#include <optional>

#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/say_package/say_class.h"
#include "app/say_package/score_board_holder.h"
#include "app/say_package/score_list_holder.h"
#include "runtime/anim/anim.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/utf8.h"

namespace app {
namespace {

constexpr int closed_frame = 1;
constexpr int words_frame = 2;
constexpr int sentences_frame = 3;
// A list of exactly this length still gets plain clicks: 20 words do not scroll, 21 do.
constexpr std::size_t words_without_scrolling = 20;
constexpr std::size_t sentences_without_scrolling = 10;
// A press that moves less than this far up or down is a tap.
constexpr double tap_travel = 6;
constexpr double reopen_delay_seconds = 0.5;
const std::string row_prefix = "list_object_";
const std::string scroll_background_name = "scroll_background_var";

// Right is frame 2 and wrong is frame 3; any other tag falls to frame 1, the not-tried marker.
int marker_frame(const std::string& tag) {
  if (tag == say_class::CORRECT_SAY_TAG) return 2;
  if (tag == say_class::WRONG_SAY_TAG) return 3;
  return 1;
}

int corner_frame(const std::string& mode) {
  if (mode == statics::SPEECH_NAVI_CLOSE) return 1;
  if (mode == statics::SPEECH_NAVI_REPLAY) return 2;
  return 3;
}

// The inverse of corner_frame, needed because the click handler has only the button's frame to go
// by. The two must be changed together.
const std::string& corner_mode(int frame) {
  if (frame == 1) return statics::SPEECH_NAVI_CLOSE;
  if (frame == 2) return statics::SPEECH_NAVI_REPLAY;
  return statics::SPEECH_NAVI_PLAY;
}

// The row's index: the number after the second "_" of its name.
std::optional<int> row_index(const std::string& name) {
  if (!name.starts_with(row_prefix)) return std::nullopt;
  const auto digits = name.substr(row_prefix.size());
  // "list_object_12" gives 12, while "list_object_" and "list_object_1a" give nothing. Refusing
  // more than six digits keeps std::stoi from throwing on a number too large for an int.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(digits);
}

}  // namespace

score_list_class::score_list_class() {
  set_name("score_list_class");
  // The art is created only on reaching the stage; until then btn_list_var is null and a fill
  // returns its items without drawing anything.
  listen_once(*this, rt::event_type::added_to_stage, [this] {
    btn_list_var = named_art_function("common_ui.btn_say_list_linkage", "btn_list_var");
    if (!btn_list_var) return;
    add_child(btn_list_var);
    btn_list_var->go_to_and_stop(words_frame);
  });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

void score_list_class::init_basic_function() {
  if (btn_list_var) btn_list_var->go_to_and_stop(closed_frame);
}

std::shared_ptr<rt::Clip> score_list_class::list() {
  return btn_list_var ? btn_list_var->get_child_as<rt::Clip>("say_list_var") : nullptr;
}

score_list_holder* score_list_class::holder() const {
  auto* host = parent() ? parent()->parent() : nullptr;
  return dynamic_cast<score_list_holder*>(host);
}

score_board_holder* score_list_class::board() const {
  return dynamic_cast<score_board_holder*>(parent());
}

// Shows the panel with an empty list: the handlers and rows of an earlier fill are gone.
void score_list_class::open_panel(int frame) {
  disarm();
  btn_list_var->go_to_and_stop(frame);
  auto rows = list();
  if (!rows) return;
  for (std::size_t i = rows->num_children(); i-- > 0;) {
    const auto& name = rows->child_at(i)->name();
    if (name.starts_with(row_prefix) || name == scroll_background_name) rows->remove_child_at(i);
  }
  // Undoes what a drag leaves behind: the list may be scrolled up and have its children's mouse
  // input switched off by on_press.
  rows->set_y(0);
  rows->set_mouse_children(true);
  if (auto mask = btn_list_var->get_child_by_name("mask_var")) rows->set_mask(mask);
}

void score_list_class::add_row(const std::shared_ptr<rt::Clip>& row, std::size_t index) {
  row->set_name(row_prefix + std::to_string(index));
  list()->add_child(row);
}

record_list score_list_class::new_init_words_listing_function(const record_list& items,
                                                              const std::string& mode) {
  if (!btn_list_var) return items;
  open_panel(words_frame);
  auto rows = list();
  auto first = rows ? rows->get_child_by_name("dummy_0") : nullptr;
  auto second = rows ? rows->get_child_by_name("dummy_1") : nullptr;
  auto third = rows ? rows->get_child_by_name("dummy_2") : nullptr;
  if (!first || !second || !third) return items;
  // The third dummy is taken as the next place down in the left column, so its distance from the
  // first is the line height. The second dummy gives the right column's x.
  const double step = third->y() - first->y();
  std::vector<std::shared_ptr<rt::Clip>> made;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto row = named_art_function("common_ui.words_list_items_linkage", "");
    if (!row || !items[i]) continue;
    if (auto text = row->get_child_as<rt::TextField>("word_text_var")) {
      text->set_mouse_enabled(false);
      text->set_text(say_class::shown_word_function(items[i]->text(statics::SPEECH_LIST_CONTENT)));
    }
    if (auto marker = row->get_child_as<rt::Clip>("marker_var")) {
      marker->go_to_and_stop(marker_frame(items[i]->text(statics::SPEECH_LIST_TAG)));
    }
    // Even indices go left and odd ones right, each a step below the row two before it: with
    // dummy_0 at y 10 and a step of 30, words 0, 2 and 4 stand at 10, 40 and 70.
    const bool left = i % 2 == 0;
    const double y = i < 2 ? (left ? first : second)->y() : made[i - 2]->y() + step;
    row->set_position((left ? first : second)->x(), y);
    add_row(row, i);
    made.push_back(row);
  }
  finish_fill(items.size(), words_without_scrolling, mode);
  return items;
}

std::vector<speech_sentence_item> score_list_class::init_sentences_listing_function(
    const std::vector<speech_sentence_item>& items, int count, const std::string& mode) {
  // Clamped at both ends, so the iterator below stays inside the vector: a negative count lists
  // nothing, and a count of 12 with 8 items lists 8.
  const std::size_t shown = std::min(items.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::vector<speech_sentence_item> listed(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(shown));
  if (!btn_list_var) return listed;
  open_panel(sentences_frame);
  auto rows = list();
  auto first = rows ? rows->get_child_by_name("dummy_0") : nullptr;
  auto second = rows ? rows->get_child_by_name("dummy_1") : nullptr;
  if (!first || !second) return listed;
  const double step = second->y() - first->y();
  first->set_visible(false);
  second->set_visible(false);
  for (std::size_t i = 0; i < shown; ++i) {
    auto row = named_art_function("common_ui.sentences_list_items_linkage", "");
    if (!row) continue;
    add_row(row, i);
    std::string tag = listed[i].tag;
    if (auto text = row->get_child_as<rt::TextField>("sentence_text_var")) {
      text->set_mouse_enabled(false);
      text->set_text(listed[i].text);
      // Only the marker uses the tag that comes back. The item in `listed` keeps its own, so the
      // two can differ when the flags do not fit the text.
      tag = color_list_function(listed[i].flags, *text, listed[i].tag);
    }
    if (auto marker = row->get_child_as<rt::Clip>("marker_var")) marker->go_to_and_stop(marker_frame(tag));
    row->set_position(first->x(), first->y() + static_cast<double>(i) * step);
  }
  finish_fill(shown, sentences_without_scrolling, mode);
  return listed;
}

void score_list_class::finish_fill(std::size_t rows, std::size_t scrolling_above, const std::string& mode) {
  if (rows > scrolling_above) {
    arm_scrolling();
  } else {
    arm_tapping();
  }
  arm_corner(mode);
}

// Flags are matched by position to the pieces between blanks: "go now" gives the ranges 0 to 2 and
// 3 to 6 and needs two flags. Two blanks in a row make an empty piece that needs a flag too.
// Positions count code points, not UTF-8 bytes.
std::string score_list_class::color_list_function(const std::vector<bool>& flags, rt::TextField& field,
                                                  const std::string& tag) {
  const std::u32string text = rt::utf8_to_code_points(field.text());
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  for (std::size_t begin = 0;;) {
    const auto blank = text.find(U' ', begin);
    pieces.emplace_back(begin, blank == std::u32string::npos ? text.size() : blank);
    if (blank == std::u32string::npos) break;
    begin = blank + 1;
  }
  // Without flags, or with flags that do not belong to these words, the row keeps its art's colour; such
  // flags count the sentence as not tried.
  if (flags.empty()) return tag;
  if (flags.size() != pieces.size()) return say_class::EMPTY_SAY_TAG;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    say_class::colour_text_function(field, flags[k] ? say_class::text_color_correct : say_class::text_color_wrong,
                 pieces[k].first, pieces[k].second);
  }
  // This must follow the loop above: a sentence tagged not tried can still carry a false flag for
  // each word, and neutral has to cover the wrong colour just laid on them.
  if (tag == say_class::EMPTY_SAY_TAG) say_class::colour_text_function(field, say_class::text_color_neutral, 0, text.size());
  // Characters that are not plain go back to neutral only in a wrong sentence; in a right one they
  // keep the colour of the word they belong to.
  if (tag == say_class::WRONG_SAY_TAG) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!say_class::is_plain_character_function(text[i])) say_class::colour_text_function(field, say_class::text_color_neutral, i, i + 1);
    }
  }
  return tag;
}

void score_list_class::arm_scrolling() {
  auto rows = list();
  auto mask = btn_list_var->get_child_by_name("mask_var");
  if (!rows || !mask) return arm_tapping();
  // Measured before the background is added, so the sheet matches what the list already draws.
  // Subtracting the list's position turns the parent's coordinates into the list's own, and index
  // 0 puts the sheet behind the rows.
  const rt::Rect drawn = rows->bounds_in_parent();
  auto background = std::make_shared<rt::Shape>();
  background->set_name(scroll_background_name);
  background->begin_fill(0xFFFFFF);
  background->draw_rect(drawn.x - rows->x(), drawn.y - rows->y(), drawn.width, drawn.height);
  background->end_fill();
  rows->add_child_at(background, 0);
  // The list may travel by the part that does not fit the mask plus a seventieth of the mask's
  // height as a margin: a list 700 high in a mask of 350 gives 350 + 5 = 355.
  scroll_amount_var = drawn.height - mask->height() + mask->height() / 70;
  if (auto arrow = btn_list_var->get_child_by_name("white_arrow_var")) arrow->set_visible(true);
  // The handlers hold the card weakly, because a strong pointer stored in a listener on the stage
  // or the list could keep the card alive after its removal.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  const auto guarded = [self](auto handle) {
    return [self, handle](rt::Event& event) {
      auto card = std::static_pointer_cast<score_list_class>(self.lock());
      if (auto* pointer = event.as<rt::PointerEvent>(); card && pointer) handle(*card, *pointer);
    };
  };
  listeners_var.emplace_back(
      rows, rows->add_listener(
                rt::event_type::pointer_down,
                guarded([](score_list_class& card, rt::PointerEvent& e) { card.on_press(e.stage_y()); })));
  // on_release leaves the children's mouse input off; the next move over the list, with no drag
  // running, turns it on again.
  listeners_var.emplace_back(rows, rows->add_listener(rt::event_type::pointer_move,
                                                      guarded([](score_list_class& card, rt::PointerEvent&) {
                                                        if (!card.allow_drag_var)
                                                          card.list()->set_mouse_children(true);
                                                      })));
  // The release is taken from the stage because the pointer can leave the list during a drag, and
  // the drag must still end there.
  if (auto* on = stage()) {
    auto stage_object = on->weak_from_this();
    listeners_var.emplace_back(
        stage_object,
        on->add_listener(rt::event_type::pointer_up, guarded([](score_list_class& card, rt::PointerEvent& e) {
                           auto rows = card.list();
                           const bool on_list = rows && rows->hit_test_point(e.stage_x(), e.stage_y());
                           card.on_release(e.stage_x(), e.stage_y(), on_list);
                         })));
  }
}

void score_list_class::arm_tapping() {
  auto rows = list();
  if (!rows) return;
  if (auto arrow = btn_list_var->get_child_by_name("white_arrow_var")) arrow->set_visible(false);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  listeners_var.emplace_back(rows, rows->add_listener(rt::event_type::click, [self](rt::Event& event) {
    auto card = std::static_pointer_cast<score_list_class>(self.lock());
    if (auto* pointer = event.as<rt::PointerEvent>(); card && pointer) {
      card->row_test(pointer->stage_x(), pointer->stage_y());
    }
  }));
}

void score_list_class::on_press(double stage_y) {
  auto rows = list();
  if (!rows || scroll_amount_var <= 0 || !stage()) return;
  allow_drag_var = true;
  mouse_down_y_var = stage_y;
  rows->set_mouse_children(false);
  // The drag area has no width, so the list keeps its x. The negative height lets y run from 0 up
  // to -scroll_amount_var, such as -355.
  stage()->start_drag(rows, false, rt::Rect{rows->x(), 0, 0, -scroll_amount_var});
}

void score_list_class::on_release(double stage_x, double stage_y, bool on_list) {
  if (!allow_drag_var) return;
  allow_drag_var = false;
  if (stage()) stage()->stop_drag();
  // Only vertical travel between press and release counts: 5 px is a tap, while 6 px is a scroll
  // and starts nothing.
  if (on_list && std::abs(stage_y - mouse_down_y_var) < tap_travel) row_test(stage_x, stage_y);
}

// The first row whose bounds contain the point wins. A point that hits no row reports nothing and
// leaves the card open.
void score_list_class::row_test(double stage_x, double stage_y) {
  auto rows = list();
  if (!rows) return;
  for (const auto& child : rows->children()) {
    const auto index = row_index(child->name());
    if (!index || !child->bounds_in(nullptr).contains({stage_x, stage_y})) continue;
    if (auto* activity = holder()) activity->external_question_control_function(*index);
    remove_intereactivity_function();
    return;
  }
}

// The corner shows the mode of every fill, and is armed once per opening.
void score_list_class::arm_corner(const std::string& mode) {
  auto corner = btn_list_var->get_child_as<rt::Clip>("btn_cross_var");
  if (!corner) return;
  corner->go_to_and_stop(corner_frame(mode));
  if (corner_armed_var) return;
  corner_armed_var = true;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  std::weak_ptr<rt::Clip> pressed = corner;
  listeners_var.emplace_back(corner, corner->add_listener(rt::event_type::click, [self, pressed](rt::Event&) {
    auto card = std::static_pointer_cast<score_list_class>(self.lock());
    auto button = pressed.lock();
    if (!card || !button) return;
    // The mode is read back from the frame showing at the time of the click, so the handler need
    // not know which fill set it.
    const std::string mode = corner_mode(button->current_frame());
    if (auto* activity = card->holder()) activity->replay_from_children_function(mode);
    card->remove_intereactivity_function();
  }));
}

// Calling this with nothing armed does no harm, and objects that are already gone are skipped.
// corner_armed_var has to be cleared along with the corner's handler, or arm_corner would leave
// the button dead at the next opening.
void score_list_class::disarm() {
  for (const auto& [object, id] : listeners_var) {
    if (auto alive = object.lock()) alive->remove_listener(id);
  }
  listeners_var.clear();
  corner_armed_var = false;
  if (allow_drag_var && stage()) stage()->stop_drag();
  allow_drag_var = false;
  scroll_amount_var = 0;
}

// An activity is asked half a second later to take taps on the closed card again, while a chart is
// told at once to remove the card. The holder is looked up a second time after the delay, because
// the card may have been moved or destroyed in the meantime.
void score_list_class::remove_intereactivity_function() {
  disarm();
  if (btn_list_var) btn_list_var->go_to_and_stop(closed_frame);
  if (holder()) {
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::anim::delayed_call(reopen_delay_seconds, [self] {
      auto card = std::static_pointer_cast<score_list_class>(self.lock());
      if (auto* activity = card ? card->holder() : nullptr) activity->init_score_list_function();
    });
  } else if (auto* chart = board()) {
    chart->remove_score_board_funciton();
  }
}

void score_list_class::show_loading_circle_function(bool shown) {
  auto rows = list();
  if (!rows) return;
  for (const auto& child : rows->children()) {
    auto row = std::dynamic_pointer_cast<rt::Container>(child);
    if (!row || !child->name().starts_with(row_prefix)) continue;
    if (auto circle = row->get_child_by_name("loading_circle_var")) circle->set_visible(shown);
  }
}

void score_list_class::tear_down() {
  // A card closed by remove_intereactivity_function has already been disarmed there.
  if (!btn_list_var || btn_list_var->current_frame() == closed_frame) return;
  disarm();
  if (auto rows = list()) {
    for (std::size_t i = rows->num_children(); i-- > 0;) {
      if (rows->child_at(i)->name().starts_with(row_prefix)) rows->remove_child_at(i);
    }
  }
}

}  // namespace app
