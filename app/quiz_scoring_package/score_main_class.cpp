#include "app/quiz_scoring_package/score_main_class.h"

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/book_chart_class.h"
#include "app/quiz_scoring_package/category_chart_class.h"
#include "app/quiz_scoring_package/performance_chart_class.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"

namespace app {
namespace {

constexpr double slide_seconds = 0.3;
constexpr double chart_delay_seconds = 0.4;

std::shared_ptr<category_scores_chart_class> chart_of(const std::string& mode, std::string level) {
  if (mode == statics::SCORE_PERFORMANCE_STATIC)
    return std::make_shared<performance_chart_class>(std::move(level));
  if (mode == statics::SCORE_CATEGORY_STATIC) return std::make_shared<category_chart_class>(std::move(level));
  return std::make_shared<book_chart_class>(std::move(level));
}

// "lowerP" gives "lower": the first "P" goes.
std::string chart_level(std::string shelf) {
  if (auto p = shelf.find('P'); p != std::string::npos) shelf.erase(p, 1);
  return shelf;
}

}  // namespace

score_main_class::score_main_class(double chart_left, double bar_height_, std::string art_class)
    : start_x_var(chart_left), bar_height_var(bar_height_), art_class_var(std::move(art_class)) {
  set_name("side_menu_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void score_main_class::build() {
  art_var = rt::AssetLibrary::current().make_clip(art_class_var).clip;
  if (!art_var) return;
  art_var->set_name("side_menu_art");
  art_var->stop();
  art_var->set_scale((main::stage_fullScreenHeight - bar_height_var) / art_var->height());
  art_var->set_position(parked_x(), bar_height_var);
  // Parked off the screen, it is not drawn.
  art_var->set_visible(false);
  add_child(art_var);
  wire_chart_button("btn_performance_chart", statics::SCORE_PERFORMANCE_STATIC);
  wire_chart_button("btn_category_chart", statics::SCORE_CATEGORY_STATIC);
  wire_chart_button("btn_book_chart", statics::SCORE_BOOK_STATIC);
  if (auto home = art_var->get_child_by_name("btn_home"))
    home->add_listener(rt::event_type::click, [this](rt::Event&) { close_side_score_function(); });
}

void score_main_class::wire_chart_button(const std::string& button, const std::string& mode) {
  if (auto tapped = art_var->get_child_by_name(button))
    tapped->add_listener(rt::event_type::click, [this, mode](rt::Event&) { open_chart(mode); });
}

void score_main_class::open_chart(const std::string& mode) {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  clear_chart();
  fly_function(statics::ANIMATE_FLY_OUT);
  auto* bookshelf = dynamic_cast<menu_0_class*>(parent());
  if (bookshelf && mode == statics::SCORE_PERFORMANCE_STATIC) bookshelf->original_top_part_ui_function(false);
  rt::anim::delayed_call(chart_delay_seconds,
                         [this, mode] {
                           // A second button tapped within the delay: only its chart stays.
                           clear_chart();
                           auto chart = chart_of(mode, chart_level(category_level_var));
                           chart_var = chart;
                           add_child_at(chart, art_var ? *index_of(*art_var) : num_children());
                         },
                         {.owner = weak_from_this()});
}

void score_main_class::clear_chart() {
  if (auto shown = std::dynamic_pointer_cast<rt::DisplayObject>(chart_var); shown && shown->parent() == this)
    remove_child(*shown);
  chart_var.reset();
}

void score_main_class::resize_score_info_var_function() {
  auto chart = std::dynamic_pointer_cast<rt::DisplayObject>(chart_var);
  if (!chart) return;
  const double area_width = main::stage_fullScreenWidth - start_x_var;
  if (std::dynamic_pointer_cast<performance_chart_class>(chart)) {
    chart->set_scale(area_width / chart->width() * chart->scale_x());
  } else {
    chart->set_scale((main::stage_fullScreenHeight - 1.04 * bar_height_var) / chart->height() *
                     chart->scale_y());
    if (chart->width() > area_width) chart->set_scale_x(area_width / chart->width() * chart->scale_x());
  }
  chart->set_position(start_x_var + area_width / 2 - chart->width() / 2, 1.04 * bar_height_var);
  chart->set_visible(true);
}

double score_main_class::parked_x() const {
  return main::stage_fullScreenWidth;
}

double score_main_class::slid_in_x() const {
  return main::stage_fullScreenWidth - art_var->width();
}

void score_main_class::fly_function(const std::string& slide) {
  auto* bookshelf = dynamic_cast<menu_0_class*>(parent());
  const bool in = slide == statics::ANIMATE_FLY_IN;
  if (!in && slide != statics::ANIMATE_FLY_OUT) return;
  if (bookshelf) bookshelf->fly_toggle_var = in;
  if (!art_var) return;
  bring_to_top(*art_var);
  rt::anim::stop_tweens_of(*art_var);
  if (in) art_var->set_visible(true);
  rt::TweenOptions options;
  if (!in)
    options.on_complete = [art = std::weak_ptr<rt::Clip>(art_var)] {
      if (auto parked = art.lock()) parked->set_visible(false);
    };
  rt::anim::to(art_var, slide_seconds, {{"x", in ? slid_in_x() : parked_x()}}, std::move(options));
}

void score_main_class::external_score_set_function() {}

void score_main_class::external_score_close_function() {
  clear_chart();
  if (!art_var) return;
  rt::anim::stop_tweens_of(*art_var);
  art_var->set_x(parked_x());
  art_var->set_visible(false);
}

void score_main_class::close_side_score_function() {
  clear_chart();
  fly_function(statics::ANIMATE_FLY_OUT);
  if (auto* bookshelf = dynamic_cast<menu_0_class*>(parent())) {
    bookshelf->original_top_part_ui_function(true);
    bookshelf->reset_tabs_function();
  }
}

void score_main_class::get_level_function(const std::string& level) {
  if (auto chart = std::dynamic_pointer_cast<performance_chart_class>(chart_var)) {
    chart->level_select_var = level;
    chart->display_chosen_set_function();
  }
}

void score_main_class::get_sem_function(const std::string& semester) {
  if (auto chart = std::dynamic_pointer_cast<performance_chart_class>(chart_var)) {
    chart->sem_select_var = semester;
    chart->display_chosen_set_function();
  }
}

}  // namespace app
