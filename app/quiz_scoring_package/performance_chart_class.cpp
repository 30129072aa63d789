#include "app/quiz_scoring_package/performance_chart_class.h"

#include <algorithm>
#include <unordered_map>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/misc_package/whole_number.h"
#include "app/quiz_scoring_package/category_scores_document.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

const std::string band_colour = "#333333";

long long whole_value(const std::string& score) {
  return read_whole_number(score).value_or(0);
}

// Empty, and any negative value, is a score not attempted.
bool attempted(const std::string& score) {
  return !score.empty() && whole_value(score) >= 0;
}

std::shared_ptr<rt::Clip> art_or_empty(const std::string& name) {
  auto art = still_art_function(name);
  return art ? art : std::make_shared<rt::Clip>();
}

void set_field_text(const rt::Container& clip, const std::string& field, const std::string& text) {
  if (auto shown = clip.get_child_as<rt::TextField>(field)) shown->set_text(text);
}

menu_0_class* bookshelf_of(const rt::DisplayObject& chart) {
  auto* side_menu = chart.parent();
  return side_menu ? dynamic_cast<menu_0_class*>(side_menu->parent()) : nullptr;
}

}  // namespace

performance_chart_class::performance_chart_class(std::string level)
    : category_scores_chart_class(std::move(level), statics::SCORE_BOOK_STATIC, 1) {}

const std::string& performance_chart_class::bar_mark_function(const std::string& score) {
  if (!attempted(score)) return statics::PERFORM_NOATTEMP_STATIC;
  const auto value = whole_value(score);
  if (value <= 50) return statics::PERFORM_TRYAGAIN_STATIC;
  if (value < 75) return statics::PERFORM_GOODEFFORT_STATIC;
  return statics::PERFORM_WELLDONE_STATIC;
}

const std::string& performance_chart_class::update_unit_grading_symbol_function(const record_list& unit) {
  auto score = [](const record_ptr& entry) -> const std::string& {
    return entry->text(statics::QUIZ_SCORE_STATICS);
  };
  if (std::none_of(unit.begin(), unit.end(), [&](const auto& entry) { return attempted(score(entry)); }))
    return statics::PERFORM_DONSHOW_STATIC;
  if (std::all_of(unit.begin(), unit.end(), [&](const auto& entry) {
        return attempted(score(entry)) && whole_value(score(entry)) >= 75;
      }))
    return statics::PERFORM_WELLDONE_STATIC;
  if (std::any_of(unit.begin(), unit.end(), [&](const auto& entry) {
        return !attempted(score(entry)) || whole_value(score(entry)) < 50;
      }))
    return statics::PERFORM_DONSHOW_STATIC;
  return statics::PERFORM_GOODEFFORT_STATIC;
}

const std::string& performance_chart_class::update_semester_grade_function(
    const std::vector<std::string>& symbols) {
  auto is = [&](const std::string& word) {
    return std::find(symbols.begin(), symbols.end(), word) != symbols.end();
  };
  if (is(statics::PERFORM_NOATTEMP_STATIC) || is(statics::PERFORM_TRYAGAIN_STATIC) ||
      is(statics::PERFORM_DONSHOW_STATIC))
    return statics::CERT_NOTGRADED_STATIC;
  return is(statics::PERFORM_GOODEFFORT_STATIC) ? statics::CERT_MERIT_STATIC
                                                : statics::CERT_DISTINCTION_STATIC;
}

void performance_chart_class::build_from_reply_function() {
  remove_unavaliable_level_function();
  arrange_xml_function_v2_function();
  init_basic_function();
  if (auto* bookshelf = bookshelf_of(*this))
    bookshelf->init_performance_level_button_function(level_slots_array);
  organising_sem_array_function();
  init_packs_function();
  display_chosen_set_function();
  resize_in_side_menu_function();
  if (main::instance) main::instance->stop_progress_function();
}

void performance_chart_class::remove_unavaliable_level_function() {
  category_scores_document::remove_unavaliable_function(*xml_var,
                                                        category_scores_document::account_level_function());
}

record_ptr performance_chart_class::score_record_of(const pugi::xml_node& item) const {
  const std::string level = item.attribute("level").value();
  const std::string unit = item.attribute("unit").value();
  std::string score = item.text().get();
  if (score == "-1" || score == "0") score.clear();
  return std::make_shared<record>(record{
      {statics::QUIZ_LEVEL_STATICS, level},
      {statics::QUIZ_UNIT_STATICS, unit},
      {statics::QUIZ_SCORE_STATICS, score},
      {statics::QUIZ_CATEGORY_STATICS,
       category_scores_document::category_name_function(*xml_var, item.attribute("category_id").value())},
      {statics::QUIZ_NAME_STATICS,
       category_scores_document::book_title_function(*xml_var, level, unit).value_or("UNKNOWN")},
      {statics::QUIZ_MENUINDEX_STATICS,
       category_scores_document::book_attribute_function(level_var, level, unit, "mid").value_or("0")}});
}

void performance_chart_class::arrange_xml_function_v2_function() {
  const auto items = category_scores_document::items_function(*xml_var);
  std::vector<std::string> levels;
  std::vector<std::string> level_units;
  std::unordered_map<std::string, record_list> records_of;
  for (const auto& item : items) {
    const std::string level = item.attribute("level").value();
    const auto level_unit = level + "-" + item.attribute("unit").value();
    levels.push_back(level);
    level_units.push_back(level_unit);
    records_of[level_unit].push_back(score_record_of(item));
  }
  main::remove_duplicate_function(levels);
  main::remove_duplicate_function(level_units);
  for (const auto& level : levels) {
    const bool starter = level == "0";
    level_entry halves(starter ? 1 : 2);
    for (const auto& level_unit : level_units) {
      if (level_unit.substr(0, level_unit.find('-')) != level) continue;
      const auto unit = whole_value(level_unit.substr(level_unit.find('-') + 1));
      // The Starter's units, whatever their number, share its one half.
      halves[starter || unit <= 5 ? 0 : 1].push_back(records_of[level_unit]);
    }
    level_slots_array.push_back(std::move(halves));
  }
}

void performance_chart_class::init_basic_function() {
  const double gap = statics::app_gap;
  bg_var = art_or_empty("bg_bottom_score_linkage");
  bg_var->set_width(screen_width());
  bg_var->set_height(screen_height());
  add_child(bg_var);
  for (int i = 1; i <= num_sem_var; ++i) {
    auto button = art_or_empty("btn_sem_linkage");
    const auto name = std::to_string(i);
    button->set_name(name);
    button->set_scale((screen_width() - 4 * gap) / 2 / std::max(button->width(), 1.0));
    button->set_x(i == 1 ? 1.5 * gap : sem_buttons_var.back()->x() + sem_buttons_var.back()->width() + gap);
    // Centred in the band above the pages: at the chart's very top the bookshelf's top bar, which reaches a
    // little below the chart's top, would cut them.
    button->set_y((visible_top() - button->height()) / 2);
    button->go_to_and_stop(i == 1 ? 1 : 2);
    button->set_mouse_children(false);
    set_field_text(*button, "labling_text_var", "Semester " + name);
    button->add_listener(rt::event_type::click,
                         [this, clip = button.get()](rt::Event&) { choose_sem_function(*clip); });
    add_child(button);
    sem_buttons_var.push_back(std::move(button));
  }
}

void performance_chart_class::organising_sem_array_function() {
  if (!level_slots_array.empty())
    level_select_var = (*first_record_of_level(level_slots_array.front()))->text(statics::QUIZ_LEVEL_STATICS);
  sem_select_var = "1";
  for (const auto& level : level_slots_array) {
    const auto& name = (*first_record_of_level(level))->text(statics::QUIZ_LEVEL_STATICS);
    for (std::size_t half = 0; half < level.size(); ++half) {
      if (level[half].empty()) continue;
      container_array.push_back(make_page(name, half, level[half]));
      add_child(container_array.back());
    }
  }
}

std::shared_ptr<rt::Container> performance_chart_class::make_page(const std::string& level, std::size_t half,
                                                                  const std::vector<record_list>& units) {
  auto page = std::make_shared<rt::Container>();
  page->set_name(level + "_" + std::to_string(half + 1));
  auto area = std::make_shared<rt::Shape>();
  area->begin_fill(0xffffff, 0);
  area->draw_rect(0, 0, screen_width(), screen_height());
  page->add_child(area);
  std::vector<std::string> symbols;
  std::vector<std::shared_ptr<rt::Container>> rows;
  for (const auto& unit : units) {
    symbols.emplace_back();
    rows.push_back(init_unit_basic_function(unit, rows.size(), symbols.back()));
  }
  double top = 0;
  if (const auto& grade = update_semester_grade_function(symbols); grade != statics::CERT_NOTGRADED_STATIC) {
    auto button = certificate_button(grade);
    page->add_child(button);
    top = button->height();
  }
  for (auto& row : rows) {
    row->set_y(top);
    top += row->height();
    page->add_child(row);
  }
  return page;
}

std::shared_ptr<rt::Container> performance_chart_class::init_unit_basic_function(const record_list& unit,
                                                                                 std::size_t row,
                                                                                 std::string& symbol) {
  const double gap = statics::app_gap;
  const auto& first = *unit.front();
  auto line = std::make_shared<rt::Container>();
  line->set_name("unit_" + first.text(statics::QUIZ_UNIT_STATICS));
  auto icon = art_or_empty("common_ui.btn_" + level_var + "P_menu_icons_linkage");
  icon->set_name("icon_var");
  icon->go_to_and_stop(menu_frame_of(first));
  icon->set_scale((screen_width() / 5 - 4 * gap) / std::max(icon->width(), 1.0));
  icon->set_position(1.2 * gap, 5 * gap);
  line->add_child(icon);
  symbol = update_unit_grading_symbol_function(unit);
  auto grading = art_or_empty("grading_symbol_linkage");
  grading->set_name("grading_symbol_var");
  grading->set_scale(icon->width() / std::max(grading->width(), 1.0));
  grading->set_position(1.2 * gap, icon->y() + icon->height() + gap);
  grading->go_to_and_stop("frame_" + symbol);
  grading->set_visible(symbol != statics::PERFORM_DONSHOW_STATIC);
  line->add_child(grading);
  add_bars(*line, unit, *icon, *grading);
  const auto content = line->local_bounds();
  auto band = std::make_shared<rt::Shape>();
  band->begin_fill(main::unit_color_converter_function(band_colour), row % 2 == 0 ? 0.1 : 0.2);
  band->draw_rect(0, 0, content.width + gap, content.height + 8 * gap);
  line->add_child_at(band, 0);
  return line;
}

void performance_chart_class::add_bars(rt::Container& row, const record_list& unit,
                                       const rt::DisplayObject& icon, const rt::DisplayObject& symbol) {
  const double gap = statics::app_gap;
  const auto art =
      unit.size() <= thick_bar_most ? "category_list_bar_thick_linkage" : "category_list_bar_linkage";
  const double span = icon.height() + gap + symbol.height();
  for (std::size_t m = 0; m < unit.size(); ++m) {
    auto bar = art_or_empty(art);
    bar->set_name("bar_" + std::to_string(m));
    bar->set_scale((screen_width() - 3.2 * gap - icon.width()) / std::max(bar->width(), 1.0));
    const double n = double(unit.size());
    const double spacing = unit.size() > 1 ? (span - n * bar->height()) / (n - 1) : 0;
    bar->set_position(icon.x() + icon.width() + 1.2 * gap, icon.y() + double(m) * (bar->height() + spacing));
    set_field_text(*bar, "category_name_field_var", unit[m]->text(statics::QUIZ_CATEGORY_STATICS));
    color_bars_function(*bar, unit[m]->text(statics::QUIZ_SCORE_STATICS));
    row.add_child(bar);
  }
}

void performance_chart_class::color_bars_function(rt::Clip& bar, const std::string& score) {
  const auto& shown = bar_mark_function(score);
  for (const auto* word : {&statics::PERFORM_NOATTEMP_STATIC, &statics::PERFORM_TRYAGAIN_STATIC,
                           &statics::PERFORM_GOODEFFORT_STATIC, &statics::PERFORM_WELLDONE_STATIC}) {
    if (auto mark = bar.get_child_as<rt::Clip>(*word + "_var"))
      mark->go_to_and_stop(*word == shown ? "frame_" + *word : std::string("frame_nothing"));
  }
}

std::shared_ptr<rt::Clip> performance_chart_class::certificate_button(const std::string& grade) {
  auto button = art_or_empty("btn_certificate_linkage");
  button->set_name(grade);
  button->set_scale(screen_width() / std::max(button->width(), 1.0));
  button->set_mouse_children(false);
  set_field_text(*button, "grade_var", grade);
  button->add_listener(rt::event_type::click, [this, grade](rt::Event&) {
    if (auto* container = current_container_function())
      container->control_certificate_function(statics::CREATE_STATIC, grade, level_select_var,
                                              sem_select_var);
  });
  return button;
}

void performance_chart_class::choose_sem_function(const rt::Clip& tapped) {
  for (auto& button : sem_buttons_var) button->go_to_and_stop(button.get() == &tapped ? 1 : 2);
  sem_select_var = tapped.name();
  display_chosen_set_function();
}

void performance_chart_class::display_chosen_set_function() {
  if (sem_buttons_var.size() == num_sem_var) {
    auto& second = *sem_buttons_var[1];
    const bool starter = level_select_var == "0";
    second.set_visible(!starter);
    if (starter) {
      second.go_to_and_stop(2);
      sem_buttons_var[0]->go_to_and_stop(1);
      sem_select_var = "1";
    }
  }
  const auto shown = level_select_var + "_" + sem_select_var;
  for (auto& page : container_array) page->set_visible(page->name() == shown);
}

double performance_chart_class::visible_top() const {
  return statics::bar_height - statics::app_gap;
}

void performance_chart_class::init_packs_function() {
  const double gap = statics::app_gap;
  const double top = visible_top();
  const double window = screen_height() - top;
  for (auto& page : container_array) {
    auto mask = std::make_shared<rt::Shape>();
    mask->begin_fill(0xffffff);
    mask->draw_rect(0, top, screen_width(), window);
    page->set_mask(mask);
    page->set_y(top);
    double range = page->height() - window + 3 * gap;
    const auto& last_row = page->children().back();
    if (const double reach = window - last_row->height() - 2 * gap; reach > 0) range += reach;
    page->add_listener(rt::event_type::pointer_down,
                       [this, index = drags_var.size()](rt::Event&) { start_page_drag(drags_var[index]); });
    drags_var.push_back({page, range});
  }
}

void performance_chart_class::start_page_drag(const page_drag& drag) {
  auto* on = stage();
  auto page = drag.page.lock();
  if (!on || !page) return;
  const double highest = visible_top() + statics::app_gap;
  on->start_drag(page, false, rt::Rect{page->x(), highest - drag.range, 0, drag.range});
  if (!release_listener_var)
    release_listener_var =
        on->add_listener(rt::event_type::pointer_up, [this](rt::Event&) { stop_page_drag(); });
}

void performance_chart_class::stop_page_drag() {
  auto* on = stage();
  if (!on) return;
  on->stop_drag();
  if (release_listener_var) on->remove_listener(*release_listener_var);
  release_listener_var.reset();
}

void performance_chart_class::tear_down_function() {
  if (auto* bookshelf = bookshelf_of(*this)) bookshelf->remove_performance_level_button_function();
  stop_page_drag();
  drags_var.clear();
  sem_buttons_var.clear();
  container_array.clear();
  remove_children();
}

}  // namespace app
