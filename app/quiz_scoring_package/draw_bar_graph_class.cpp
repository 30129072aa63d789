/*
 * Draws the whole graph from the list given at construction, so new scores need a new graph. The
 * build first fixes the line thickness, text formats and axis height, which every later step
 * reads; the y axis then sets the length that bars are scaled by, and the bars of the chosen mode
 * come last. An empty list gets a centred note and no axes. In category mode a press on the strip
 * starts a stage drag, which ends on release or when the graph leaves the display.
 */
#include "app/quiz_scoring_package/draw_bar_graph_class.h"

#include <algorithm>
#include <cmath>

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/misc_package/whole_number.h"
#include "app/quiz_scoring_package/level_slots.h"
#include "runtime/display/stage.h"

namespace app {
namespace {

double screen_width() {
  return main::stage_fullScreenWidth;
}
double screen_height() {
  return main::stage_fullScreenHeight;
}

// The book-mode margin: a share of the axis that narrows as the bars grow in number.
double book_margin(std::size_t bars, double axis) {
  if (bars <= 1) return axis * 2 / 3;
  if (bars <= 3) return axis * 2 / 5;
  if (bars <= 5) return axis * 2 / 7;
  if (bars <= 7) return axis * 2 / 9;
  return axis * 2 / 11;
}

}  // namespace

draw_bar_graph_class::draw_bar_graph_class(double top_part, record_list data, std::string graph_type,
                                           std::string icon_level)
    : top_part_var(top_part),
      data_var(std::move(data)),
      graph_type_var(std::move(graph_type)),
      icon_level_var(std::move(icon_level)) {
  set_name("graph_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { stop_strip_drag(); });
}

double draw_bar_graph_class::bar_value_function(const std::string& score) {
  // A score that cannot be read counts as 0, and 140 counts as 100, so no bar runs past the scale.
  return double(std::clamp(read_whole_number(score).value_or(0), 0LL, 100LL));
}

void draw_bar_graph_class::build() {
  const double height = screen_height();
  line_var = screen_width() / line_thickness_dividen_var;
  textDesign3_var = {
      .font = font_1_var, .size = height / 30, .color = axis_color_var, .align = rt::TextAlign::center};
  textDesign9_var = {
      .font = font_1_var, .size = height / 40, .color = axis_color_var, .align = rt::TextAlign::center};
  if (data_var.empty()) {
    auto note = text_of(empty_note, true);
    note->set_name("note_var");
    note->set_width(screen_width());
    note->set_position(0, height / 2 - note->height());
    add_child(note);
  } else {
    const bool category_mode = graph_type_var == statics::SCORE_CATEGORY_STATIC;
    // As the axis starts 1.4 top parts down, this factor sets the room left below it: 2.6 leaves
    // 1.2 top parts for the icons, 1.65 leaves 0.25 for the labels. With height 768 and a top part
    // of 100, the category axis is 508 long and ends at 648.
    manual_y_var = height - (category_mode ? 2.6 : 1.65) * top_part_var;
    init_y_axis_function();
    init_x_axis_function();
    if (category_mode) {
      draw_catagory_bars_function();
    } else {
      draw_books_bars_function();
    }
  }
  if (main::instance) main::instance->stop_progress_function();
}

std::shared_ptr<rt::TextField> draw_bar_graph_class::text_of(const std::string& shown, bool large) const {
  return text_of(shown, large ? textDesign3_var : textDesign9_var);
}

std::shared_ptr<rt::TextField> draw_bar_graph_class::text_of(const std::string& shown,
                                                             const rt::TextFormat& format) const {
  auto field = std::make_shared<rt::TextField>();
  field->set_default_format(format);
  field->set_text(shown);
  // The field is sized to its measured text plus a third of the font size, so callers can align by
  // its width and height.
  const double pad = std::floor(format.size) / 3;
  field->set_size(field->text_width() + pad, field->text_height() + pad);
  field->set_mouse_enabled(false);
  return field;
}

// The geometry puts the axis' bottom so near the screen's that a label below it may not fit: a label a
// child cannot read is none.
std::shared_ptr<rt::TextField> draw_bar_graph_class::label_above_screen_bottom(const std::string& shown,
                                                                              double top) const {
  auto format = textDesign9_var;
  auto label = text_of(shown, format);
  // The room below the text is the field's padding, which shows nothing.
  while (top + label->text_height() > screen_height() && format.size > 1) {
    format.size -= 1;
    label = text_of(shown, format);
  }
  label->set_y(top);
  return label;
}

std::shared_ptr<rt::Shape> draw_bar_graph_class::block(double x, double y, double width, double height,
                                                       double alpha) const {
  auto shape = std::make_shared<rt::Shape>();
  shape->begin_fill(axis_color_var, alpha);
  shape->draw_rect(x, y, width, height);
  return shape;
}

double draw_bar_graph_class::axis_left() const {
  return 7 * statics::app_gap;
}
double draw_bar_graph_class::axis_bottom() const {
  return 1.4 * top_part_var + manual_y_var;
}
double draw_bar_graph_class::axis_length() const {
  return screen_width() - 10 * statics::app_gap;
}

void draw_bar_graph_class::init_y_axis_function() {
  const double top = 1.4 * top_part_var;
  const double t = line_var;
  y_axis_line_var = block(axis_left(), top, t, manual_y_var);
  add_child(y_axis_line_var);
  // One line thicker than the axis, because a bar's rise also spans the x-axis line it stands on.
  // This must be set before bar_of runs.
  y_length_var = manual_y_var + t;
  const double centre = axis_left() + t / 2;
  auto title = text_of("percentage(%)", false);
  title->set_position(centre - title->width() / 2, top - 1.6 * title->height());
  add_child(title);
  for (int i = 0; i <= 10; ++i) {
    // Steps of a tenth of the axis: i = 0 lies at the bottom and i = 10 at the top. Each step gets
    // a short tick, a faint line across the graph and its label.
    const double level = axis_bottom() - manual_y_var * i / 10;
    add_child(block(centre - 2.5 * t, level - t, 5 * t, t));
    add_child(block(centre - 2.5 * t, level - t, axis_length(), t, 0.1));
    auto label = text_of(std::to_string(i * 10), false);
    label->set_position(centre - 5 * t - label->width(), level - label->height() / 2);
    add_child(label);
  }
}

void draw_bar_graph_class::init_x_axis_function() {
  x_axis_line_var = block(axis_left(), axis_bottom() - line_var, axis_length(), line_var);
  add_child(x_axis_line_var);
}

std::shared_ptr<rt::Clip> draw_bar_graph_class::bar_of(std::size_t index, double x, double width,
                                                       double value) const {
  // Colours alternate by position in the list, not by slot, so an empty slot between levels does
  // not upset the alternation.
  auto bar = still_art_function(index % 2 == 0 ? "bar_blue_linkage" : "bar_green_linkage");
  if (!bar) bar = std::make_shared<rt::Clip>();
  bar->set_name("bar_" + std::to_string(index));
  const double rise = y_length_var * value / 100;
  const auto art = bar->local_bounds();
  bar->set_scale_x(width / std::max(art.width, 1.0));
  // The line thickness is taken off so that the bar ends on top of the x-axis line. With an axis
  // of 500 and a line of 3, a score of 100 rises 503 and is drawn 500 high; a score of 0 would go
  // negative and is held at 0. The lower limit of 1 on the art's size avoids dividing by zero for
  // an empty clip.
  bar->set_scale_y(std::max(0.0, rise - line_var) / std::max(art.height, 1.0));
  bar->set_position(x, axis_bottom() - rise);
  bar->set_mouse_enabled(false);
  bar->set_mouse_children(false);
  return bar;
}

void draw_bar_graph_class::draw_catagory_bars_function() {
  // The axis is divided into max_bar_var + 2, that is 10 slots, however many bars there are; the
  // surplus is reached by dragging.
  const double slot = axis_length() / (max_bar_var + 2);
  const double start = axis_left();
  scroll_container_var = std::make_shared<rt::Container>();
  scroll_container_var->set_name("scroll_container_var");
  const std::string icon_art = "common_ui.btn_" + icon_level_var + "P_menu_icons_linkage";
  double icon_height = 0;
  long long previous_unit = 0;
  std::size_t k = 0;
  for (std::size_t i = 0; i < data_var.size(); ++i) {
    const auto& entry = *data_var[i];
    const auto unit = read_whole_number(entry.text(statics::QUIZ_UNIT_STATICS)).value_or(0);
    // A new level shows as a unit of 1, 12, 23 and so on, or as a unit lower than the one before,
    // and skips one slot. Units 1, 2, 3, 1, 2 take slots 0, 1, 2, 4, 5. This relies on the list
    // being ordered by level and unit.
    if (i > 0 && (unit % 11 == 1 || unit < previous_unit)) ++k;
    previous_unit = unit;
    const double x = start + 1.5 * slot + double(k) * slot;
    scroll_container_var->add_child(
        bar_of(i, x, slot, bar_value_function(entry.text(statics::QUIZ_SCORE_STATICS))));
    scroll_container_var->add_child(block(x - 1, axis_bottom(), 2, 10));
    if (auto icon = still_art_function(icon_art)) {
      icon->go_to_and_stop(menu_frame_of(entry));
      // The frame is chosen first, so the height measured here is that of the icon shown; it is
      // scaled to the room under the axis.
      icon->set_scale((screen_height() - axis_bottom() - 5) / std::max(icon->height(), 1.0));
      icon->set_position(x - 1 - icon->width() / 2, axis_bottom() + line_var);
      icon->set_mouse_enabled(false);
      icon_height = icon->height();
      scroll_container_var->add_child(icon);
    }
    ++k;
  }
  const double strip_width = scroll_container_var->local_bounds().right();
  // The strip's right edge includes the axis offset. With that edge at 1500, a slot of 100 and an
  // axis of 1000, the strip can move 700; a short strip gives 0 and does not drag.
  scroll_amount_var = std::max(0.0, strip_width + 2 * slot - axis_length());
  // A transparent rectangle behind the bars gives presses between them something to land on, as
  // bars and icons take no mouse input. It is added after the width is measured.
  auto area = std::make_shared<rt::Shape>();
  area->begin_fill(0xffffff, 0);
  area->draw_rect(0, 0, strip_width, screen_height());
  scroll_container_var->add_child_at(area, 0);
  mask_var = std::make_shared<rt::Shape>();
  mask_var->begin_fill(0xffffff);
  // The window opens one slot in from the axis and is 8.5 slots wide, so the first bar starts half
  // a slot inside it. Its height takes in the ticks and icons below the axis.
  mask_var->draw_rect(start + slot, 1.4 * top_part_var - line_var, axis_length() - 1.5 * slot,
                      manual_y_var + 2 * line_var + icon_height + 10);
  scroll_container_var->set_mask(mask_var);
  scroll_container_var->add_listener(rt::event_type::pointer_down,
                                     [this](rt::Event&) { start_strip_drag(); });
  add_child(scroll_container_var);
}

void draw_bar_graph_class::start_strip_drag() {
  auto* on = stage();
  if (!on || scroll_amount_var <= 0) return;
  // The bounds allow only sideways movement: with a scroll amount of 700, x runs from -700 to 0
  // and y stays at 0.
  on->start_drag(scroll_container_var, false, rt::Rect{-scroll_amount_var, 0, scroll_amount_var, 0});
  if (!release_listener_var)
    release_listener_var =
        on->add_listener(rt::event_type::pointer_up, [this](rt::Event&) { stop_strip_drag(); });
}

void draw_bar_graph_class::stop_strip_drag() {
  auto* on = stage();
  // An empty listener id means this graph began no drag, so the stage's drag is left alone.
  if (!on || !release_listener_var) return;
  on->stop_drag();
  on->remove_listener(*release_listener_var);
  release_listener_var.reset();
}

void draw_bar_graph_class::draw_books_bars_function() {
  const double t = line_var;
  const double axis = axis_length();
  const double margin = book_margin(data_var.size(), axis);
  // The build has already turned away an empty list, so this cannot divide by zero. Four bars on
  // an axis of 700 get a margin of 200 and a pitch of 125.
  const double pitch = (axis - margin) / double(data_var.size());
  for (std::size_t i = 0; i < data_var.size(); ++i) {
    const auto& entry = *data_var[i];
    const double x = axis_left() + t / 2 + margin / 2 + pitch / 2 + double(i) * pitch;
    add_child(block(x - t / 2, axis_bottom(), t, 5 * t));
    auto label = label_above_screen_bottom(entry.text(statics::QUIZ_CATEGORY_STATICS), axis_bottom() + 5 * t);
    label->set_name("label_" + std::to_string(i));
    label->set_x(x + t / 2 - label->width() / 2);
    add_child(label);
    add_child(bar_of(i, x, pitch, bar_value_function(entry.text(statics::QUIZ_SCORE_STATICS))));
  }
}

}  // namespace app
