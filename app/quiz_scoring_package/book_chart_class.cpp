/*
 * Groups the score items of the reply into books and lets a slider choose which book's records go
 * to the bar graph. build_from_reply_function fills book_bag_array_var first, and the slider, its
 * tags and the icon are then laid out from it. Taps and drags both end in choose_book, which turns
 * an x position into a book index and updates the label, the icon and the graph. allow_slide_var
 * is true while a drag runs and decides who may change the pointer's frame. A drag puts listeners
 * on the stage, which end_slide takes off again.
 */
#include "app/quiz_scoring_package/book_chart_class.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/quiz_scoring_package/category_scores_document.h"
#include "app/quiz_scoring_package/level_slots.h"
#include "runtime/anim/anim.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

// An empty `shown` hides the tag, and a picture without such a field is passed over.
void show_tag(const rt::Clip& base, const std::string& tag, std::optional<std::size_t> shown) {
  auto field = base.get_child_as<rt::TextField>(tag);
  if (!field) return;
  field->set_visible(shown.has_value());
  if (shown) field->set_text(std::to_string(*shown));
}

}  // namespace

book_chart_class::book_chart_class(std::string level)
    : graphed_scores_chart_class(std::move(level), statics::SCORE_BOOK_STATIC, 1, statics::SCORE_BOOK_STATIC,
                                 top_share) {}

std::string book_chart_class::book_label_function(const record& first) {
  if (first.has(statics::QUIZ_NAME_STATICS)) return first.text(statics::QUIZ_NAME_STATICS);
  return "Level " + first.text(statics::QUIZ_LEVEL_STATICS) + " Unit " +
         first.text(statics::QUIZ_UNIT_STATICS);
}

void book_chart_class::build_from_reply_function() {
  // This works on the document that arrange_xml_function reads, so it comes first.
  category_scores_document::remove_unavaliable_function(*xml_var, std::nullopt);
  add_divider_function(0);
  arrange_xml_function();
  add_background_function();
  resize_in_side_menu_function();
  // Without a book there is nothing to slide over: the graph of an empty list shows its note.
  if (book_bag_array_var.empty()) return show_graph_function({});
  init_slider_function();
  draw_graph_function(0);
}

void book_chart_class::arrange_xml_function() {
  // One key per item, in document order, since the map below has no order of its own. Items 1-1,
  // 1-2 and 1-1 give three keys but two record lists, of two records and one.
  std::vector<std::string> books;
  std::unordered_map<std::string, record_list> records_of;
  for (const auto& item : category_scores_document::items_function(*xml_var)) {
    const std::string level = item.attribute("level").value();
    const std::string unit = item.attribute("unit").value();
    const auto level_unit = level + "-" + unit;
    auto entry = unit_record_of(item);
    entry->set(statics::QUIZ_CATEGORY_STATICS, category_scores_document::category_name_function(
                                                   *xml_var, item.attribute("category_id").value()));
    if (auto title = category_scores_document::book_title_function(*xml_var, level, unit))
      entry->set(statics::QUIZ_NAME_STATICS, *title);
    books.push_back(level_unit);
    records_of[level_unit].push_back(std::move(entry));
  }
  // Repeated keys must go before the lists are moved out: a second visit to a key would find its
  // list already moved from and add a book without records, and the slider code reads the first
  // record of a book.
  main::remove_duplicate_function(books);
  for (const auto& book : books) book_bag_array_var.push_back(std::move(records_of[book]));
}

void book_chart_class::init_slider_function() {
  const double gap = statics::app_gap;
  base_var = still_art_function("slider_horiozontal_bg_linkage");
  pointer_var = still_art_function("pointer_linkage");
  // Without either picture the chart goes on with no slider, and the first book's graph is still
  // drawn.
  if (!base_var || !pointer_var) return;
  base_var->set_name("base_var");
  base_var->set_mouse_children(false);
  base_var->set_scale(screen_width() * 2 / 3 / base_var->width());
  // On a screen 1200 wide the base is 800 wide and starts at 600 - 510 = 90. It ends at 890, which
  // leaves the right side to the icon.
  base_var->set_position(screen_width() / 2 - 0.6375 * base_var->width(),
                         (top_part_var - base_var->height()) / 2);
  base_var->add_listener(rt::event_type::click, [this](rt::Event& event) {
    if (auto* pointer = event.as<rt::PointerEvent>()) on_jump_function(pointer->stage_x());
  });
  add_child(base_var);
  slide_amount_var = base_var->width();
  pointer_var->set_name("pointer_var");
  pointer_var->set_mouse_children(false);
  pointer_var->set_scale((base_var->height() + 2 * gap) / pointer_var->width());
  // The art hangs from its top middle (the game score list slides it down its base): its middle goes on
  // the track's.
  pointer_var->set_position(base_var->x(), 0);
  // With y at 0, the pointer's centre is its offset from its own origin, so the difference brings
  // both centres to the same height. The scale has to be set before this is measured.
  pointer_var->set_y(base_var->bounds_in_parent().centre().y - pointer_var->bounds_in_parent().centre().y);
  pointer_var->add_listener(rt::event_type::pointer_down, [this](rt::Event&) { on_sliding_function(); });
  add_child(pointer_var);
  base_var->go_to_and_stop(2);
  show_tags();
  add_icon();
}

void book_chart_class::show_tags() {
  const auto books = book_bag_array_var.size();
  // Five books show 3 and 5, four show 2 and 4, two show the end tag alone, and a single book
  // shows neither.
  show_tag(*base_var, "middle_tag_var", books >= 3 ? std::optional((books + 1) / 2) : std::nullopt);
  show_tag(*base_var, "end_tag_var", books >= 2 ? std::optional(books) : std::nullopt);
}

void book_chart_class::add_icon() {
  const double gap = statics::app_gap;
  icon_var = still_art_function("common_ui.btn_" + level_var + "P_menu_icons_linkage");
  if (!icon_var) return;
  icon_var->set_name("icon_var");
  icon_var->set_mouse_enabled(false);
  icon_var->set_scale((top_part_var - 2 * gap) / icon_var->height());
  // Starts on the first book, to match the graph drawn first; choose_book changes the frame later.
  icon_var->go_to_and_stop(menu_frame_of(*book_bag_array_var.front().front()));
  // Its right margin is the base's left one: the slider and the icon stand balanced across the chart.
  icon_var->set_position(screen_width() - base_var->x() - icon_var->width(),
                         (top_part_var - icon_var->height()) / 2);
  add_child(icon_var);
}

// Divides the track into equal parts, one per book. With the base at 90, a track of 800 and four
// books a part is 200 wide, so x = 500 gives floor(410 / 200) = 2. The right end, 890, gives 4 and
// is clamped to 3. There must be at least one book, or the clamp's upper bound would fall below
// its lower one.
std::size_t book_chart_class::book_at(double x) const {
  const double books = double(book_bag_array_var.size());
  const double position = std::floor((x - base_var->x()) / (slide_amount_var / books));
  return std::size_t(std::clamp(position, 0.0, books - 1));
}

void book_chart_class::choose_book(double x) {
  const auto position = book_at(x);
  shown_book_var = position;
  const auto& first = *book_bag_array_var[position].front();
  pointer_var->go_to_and_stop(2);
  if (auto label = pointer_var->get_child_as<rt::Clip>("label_var")) {
    auto index = label->get_child_as<rt::TextField>("index_var");
    if (index) index->set_text(book_label_function(first));
    const double index_x = index ? index->x() : 0;
    // Moves the label further left the further right the book is. If the width and index_x add up
    // to 240, four books give 0, -60, -120 and -180. The text is set beforehand because the width
    // is read here.
    label->set_x(-((label->width() + index_x) / double(book_bag_array_var.size()) * double(position)));
  }
  if (icon_var) icon_var->go_to_and_stop(menu_frame_of(first));
  draw_graph_function(position);
}

double book_chart_class::local_x(double stage_x) const {
  auto local = global_to_local({stage_x, 0});
  return local ? local->x : 0;
}

void book_chart_class::on_jump_function(double stage_x) {
  // The tap comes in stage coordinates, while the base is placed in the chart's own. Clamping
  // keeps the pointer on the track.
  const double x = std::clamp(local_x(stage_x), base_var->x(), base_var->x() + slide_amount_var);
  pointer_var->set_x(x);
  choose_book(x);
  // The pointer goes back to frame 1 after 1.3 + 1 = 2.3 seconds. Weak pointers let the chart go
  // in the meantime, and a drag under way by then keeps its frame until end_slide.
  rt::anim::delayed_call(pointer_rest_delay + pointer_rest_seconds,
                         [pointer = std::weak_ptr<rt::Clip>(pointer_var), chart = weak_from_this()] {
                           auto shown = pointer.lock();
                           auto self = std::static_pointer_cast<book_chart_class>(chart.lock());
                           if (shown && self && !self->allow_slide_var) shown->go_to_and_stop(1);
                         },
                         {.owner = weak_from_this()});
}

void book_chart_class::on_sliding_function() {
  auto* on = stage();
  // A second press during a drag is ignored, so the stage listeners are not added twice.
  if (!on || allow_slide_var) return;
  allow_slide_var = true;
  // The rectangle has no height, so the pointer moves along the track and keeps its y.
  on->start_drag(pointer_var, false, rt::Rect{base_var->x(), pointer_var->y(), slide_amount_var, 0});
  choose_book(pointer_var->x());
  stage_listeners_var.push_back(on->add_listener(rt::event_type::pointer_move, [this](rt::Event&) {
    // The graph is rebuilt only when the pointer reaches another book.
    if (allow_slide_var && book_at(pointer_var->x()) != shown_book_var) choose_book(pointer_var->x());
  }));
  // Listening on the stage ends the drag even when the release is away from the pointer.
  stage_listeners_var.push_back(
      on->add_listener(rt::event_type::pointer_up, [this](rt::Event&) { end_slide(); }));
}

// Runs on release and on tear-down, with or without a drag. The flag is cleared last because the
// steps above still ask whether a drag was on. The listeners hold a bare `this`, so they must be
// off the stage before the chart goes.
void book_chart_class::end_slide() {
  if (auto* on = stage()) {
    if (allow_slide_var) on->stop_drag();
    for (auto id : stage_listeners_var) on->remove_listener(id);
  }
  stage_listeners_var.clear();
  if (allow_slide_var && pointer_var) pointer_var->go_to_and_stop(1);
  allow_slide_var = false;
}

void book_chart_class::draw_graph_function(std::size_t position) {
  // A position past the last book changes nothing.
  if (position < book_bag_array_var.size()) show_graph_function(book_bag_array_var[position]);
}

void book_chart_class::tear_down_function() {
  end_slide();
}

}  // namespace app
