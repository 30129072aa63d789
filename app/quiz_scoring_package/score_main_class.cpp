/*
 * Runs a side menu that slides in from the right edge and puts the chosen score chart on the
 * screen. A chart button goes through open_chart, which drops the old chart, slides the menu out
 * and, after a delay, lets init_score_info_function make the new one. The chart is held in
 * score_info_var, where network replies, resizing and the level and semester choices find it. The
 * parent, when it is a menu_0_class, is told of slides and chart changes; without such a parent
 * those steps are skipped.
 */
#include "app/quiz_scoring_package/score_main_class.h"

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/network_main_class.h"
#include "app/networking_package/score_chart_interface.h"
#include "app/quiz_scoring_package/score_chart_maker_class.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"

namespace app {
namespace {

constexpr double slide_seconds = 0.3;
constexpr double chart_delay_seconds = 0.4;
// The charts stand a little below the top bar.
constexpr double chart_top_ratio = 1.04;
constexpr int shield_idle_frame = 1;
constexpr int shield_checking_frame = 2;

double screen_width() { return main::stage_fullScreenWidth; }
double screen_height() { return main::stage_fullScreenHeight; }

}  // namespace

// Building waits for the stage because build() needs weak_from_this(), which is still empty inside
// a constructor.
score_main_class::score_main_class(double start_x, double bar_height, std::string side_class)
    : start_x_var(start_x), bar_height_var(bar_height), side_menu_class(std::move(side_class)) {
  set_name("side_menu_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

// Null while there is no parent or the parent is of another type, so callers test it each time.
menu_0_class* score_main_class::bookshelf() const { return dynamic_cast<menu_0_class*>(parent()); }

// A cross-cast from the chart interface to the chart's display side; the result shares ownership
// and is null when no chart is held.
std::shared_ptr<rt::DisplayObject> score_main_class::chart_object() const {
  return std::dynamic_pointer_cast<rt::DisplayObject>(score_info_var);
}

// With its left edge at the screen's right edge, the menu lies wholly outside the view.
double score_main_class::parked_x() const { return screen_width(); }

void score_main_class::build() {
  // Chart replies reach only the chart that a side menu on the screen holds.
  network_main_class::init_instance()->held_score_chart_function = [weak = weak_from_this()] {
    auto self = std::static_pointer_cast<score_main_class>(weak.lock());
    return self && self->stage() ? self->score_info_var : nullptr;
  };
  bg_var = rt::AssetLibrary::current().make_clip("bg_bottom_score_linkage").clip;
  if (bg_var) {
    bg_var->set_name("bg_var");
    bg_var->set_width(screen_width() - start_x_var);
    bg_var->set_height(screen_height() - bar_height_var);
    bg_var->set_position(start_x_var, bar_height_var);
  }
  side_menu_var = rt::AssetLibrary::current().make_clip(side_menu_class).clip;
  // Without the menu art the background still works, and later methods test side_menu_var before
  // using it.
  if (!side_menu_var) return;
  side_menu_var->set_name("side_menu_art");
  side_menu_var->stop();
  // The scale must be set before y, which uses the scaled height. With a screen 800 high, a bar of
  // 100 and art 1400 high, the scale is 0.5, the height becomes 700 and y is 100, just under the
  // bar.
  side_menu_var->set_scale((screen_height() - bar_height_var) / side_menu_var->height());
  side_menu_var->set_y(screen_height() - side_menu_var->height());
  wire_button("btn_quiz_score", "frame_game_score", &score_main_class::on_quiz_score_tap);
  wire_button("btn_performance_chart", "frame_performance", &score_main_class::on_performance_tap);
  wire_button("btn_category_chart", "frame_chart_category", &score_main_class::on_category_tap);
  wire_button("btn_book_chart", "frame_chart_book", &score_main_class::on_book_tap);
  wire_button("btn_iplay", "frame_iplay", &score_main_class::on_iplay_tap);
  wire_button("btn_switchuser", "frame_switchuser", &score_main_class::on_switch_user_tap);
  wire_button("btn_menu", "frame_home", &score_main_class::close_side_score_function);
  if ((btn_shield_var = side_menu_var->get_child_as<rt::Clip>("btn_shield_var"))) {
    btn_shield_var->go_to_and_stop(shield_idle_frame);
    btn_shield_var->set_mouse_children(false);
    btn_shield_var->add_listener(rt::event_type::click, [this](rt::Event&) { on_shield_tap(); });
  }
  add_child(side_menu_var);
  side_menu_var->set_x(parked_x());
  // Parked off the screen, it is not drawn.
  side_menu_var->set_visible(false);
}

// A button missing from the art is skipped, so the art need not contain every name. The member
// pointer lets one lambda form serve all the buttons.
void score_main_class::wire_button(const std::string& name, const std::string& label,
                                   void (score_main_class::*tap)()) {
  auto button = side_menu_var->get_child_as<rt::Clip>(name);
  if (!button) return;
  if (auto label_var = button->get_child_as<rt::Clip>("label_var")) label_var->go_to_and_stop(label);
  button->set_mouse_children(false);
  button->add_listener(rt::event_type::click, [this, tap](rt::Event&) { (this->*tap)(); });
}

// Any mode other than the two fly modes is ignored, before the shelf's flag is touched.
void score_main_class::fly_function(const std::string& mode) {
  const bool in = mode == statics::ANIMATE_FLY_IN;
  if (!in && mode != statics::ANIMATE_FLY_OUT) return;
  if (auto* shelf = bookshelf()) shelf->fly_toggle_var = in;
  if (!side_menu_var) return;
  // A slide still running would pull x the other way, and an earlier slide out would hide the menu
  // at its end.
  rt::anim::stop_tweens_of(*side_menu_var);
  rt::TweenOptions options;
  if (in) {
    check_reachability();
    bring_to_top(*side_menu_var);
    side_menu_var->set_visible(true);
  } else {
    options.on_complete = [panel = std::weak_ptr<rt::Clip>(side_menu_var)] {
      if (auto parked = panel.lock()) parked->set_visible(false);
    };
  }
  // On a screen 1000 wide with a menu of 200, x goes to 800 on the way in and to 1000 on the way
  // out.
  const double x = in ? screen_width() - side_menu_var->width() : parked_x();
  rt::anim::to(side_menu_var, slide_seconds, {{"x", x}}, std::move(options));
}

// The answer may come after the menu is gone, so the callback holds it weakly and then does
// nothing. Until the answer comes, the shield stays on its checking frame.
void score_main_class::check_reachability() {
  if (btn_shield_var) btn_shield_var->go_to_and_stop(shield_checking_frame);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  main::check_for_internet_function(
      [self](bool reachable) {
        if (auto menu = std::static_pointer_cast<score_main_class>(self.lock())) {
          menu->allow_play_function(reachable);
        }
      },
      false);
}

// The shield is shown only while the network is unreachable. It returns to its idle frame in
// either case, and a tap on it then starts another check.
void score_main_class::allow_play_function(bool reachable) {
  if (!btn_shield_var) return;
  btn_shield_var->go_to_and_stop(shield_idle_frame);
  btn_shield_var->set_visible(!reachable);
}

void score_main_class::on_shield_tap() { check_reachability(); }

void score_main_class::on_quiz_score_tap() { open_chart(statics::SCORE_LIST_STATIC); }
void score_main_class::on_performance_tap() { open_chart(statics::SCORE_PERFORMANCE_STATIC); }
void score_main_class::on_category_tap() { open_chart(statics::SCORE_CATEGORY_STATIC); }
void score_main_class::on_book_tap() { open_chart(statics::SCORE_BOOK_STATIC); }

void score_main_class::on_iplay_tap() {
  if (auto* container = current_container_function()) container->init_iplay_function();
}

void score_main_class::on_switch_user_tap() {
  if (auto* container = current_container_function()) container->init_switch_user_function();
  fly_function(statics::ANIMATE_FLY_OUT);
}

void score_main_class::open_chart(const std::string& mode) {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  clear_score_infor_var_function();
  // Index 0 keeps the background under the menu and the chart. The parent test leaves it in place
  // when one chart follows another.
  if (bg_var && bg_var->parent() != this) add_child_at(bg_var, 0);
  fly_function(statics::ANIMATE_FLY_OUT);
  if (auto* shelf = bookshelf()) {
    // The category and book charts leave the shelf's top part as it is.
    if (mode == statics::SCORE_LIST_STATIC) shelf->original_top_part_ui_function(true);
    if (mode == statics::SCORE_PERFORMANCE_STATIC) shelf->original_top_part_ui_function(false);
  }
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  // The delay of 0.4 seconds outlasts the 0.3 second slide, so the chart is made once the menu is
  // off the screen.
  rt::anim::delayed_call(chart_delay_seconds, [self, mode] {
    if (auto menu = std::static_pointer_cast<score_main_class>(self.lock())) menu->init_score_info_function(mode);
  });
}

void score_main_class::init_score_info_function(const std::string& mode) {
  // Two chart buttons tapped within the delay: only the last one's chart stays.
  clear_score_infor_var_function();
  const std::string& own_shelf =
      main::instance ? main::instance->user_data_obj_var.text(statics::LOCAL_LEVEL_STATIC) : category_level_var;
  // For an account of this kind the category is set anew on each call, whatever tab was chosen,
  // and the shelf is switched to match.
  if (own_shelf.find(statics::CAT_LP_STATIC) != std::string::npos) {
    category_level_var = statics::CAT_LP_STATIC;
    if (auto* shelf = bookshelf()) shelf->external_choose_level_function(statics::CAT_LP_STATIC, true);
  }
  // Without a tab of its own shelf the account's charts are made for its own shelf.
  if (category_level_var.empty()) category_level_var = own_shelf;
  // Only the first 'P' is taken out, and the shortened text stays in category_level_var for later
  // calls.
  if (const auto p = category_level_var.find('P'); p != std::string::npos) category_level_var.erase(p, 1);
  score_mode_var = mode;
  score_info_var = score_chart_maker_class::make_chart_function(mode, category_level_var);
  auto chart = chart_object();
  if (!chart) return;
  if (chart->parent() != this) add_child(chart);
  // The chart was just added on top, so the menu is raised again to slide in over it.
  if (side_menu_var) bring_to_top(*side_menu_var);
}

// Clearing score_info_var as well as removing the child stops later replies from reaching the old
// chart. score_mode_var is left as it was.
void score_main_class::clear_score_infor_var_function() {
  if (auto chart = chart_object(); chart && chart->parent() == this) {
    remove_child(*chart);
    score_info_var = nullptr;
  }
}

void score_main_class::remove_background() {
  if (bg_var && bg_var->parent() == this) remove_child(*bg_var);
}

void score_main_class::resize_score_info_var_function() {
  auto chart = chart_object();
  if (!chart) return;
  const double area_width = screen_width() - start_x_var;
  // Back to natural size first, so that repeated calls measure the same width and height and the
  // scale does not build up.
  chart->set_scale(1);
  // The size tests avoid a division by zero for a chart that has nothing drawn yet. By height, a
  // screen of 800 and a bar of 100 leave 800 - 104 = 696, so a chart 1392 high gets scale 0.5; if
  // it is then wider than the area, its width is cut to the area's.
  if (score_chart_maker_class::fits_by_width_function(score_mode_var)) {
    if (chart->width() > 0) chart->set_scale(area_width / chart->width());
  } else if (chart->height() > 0) {
    chart->set_scale((screen_height() - chart_top_ratio * bar_height_var) / chart->height());
    if (chart->width() > area_width) chart->set_width(area_width);
  }
  // Centred in the area right of start_x_var: with a start of 200, an area of 800 and a chart 600
  // wide, x is 200 + 400 - 300 = 300.
  chart->set_position(start_x_var + area_width / 2 - chart->width() / 2, chart_top_ratio * bar_height_var);
  chart->set_visible(true);
}

void score_main_class::close_side_score_function() {
  clear_score_infor_var_function();
  remove_background();
  fly_function(statics::ANIMATE_FLY_OUT);
  if (auto* shelf = bookshelf()) {
    shelf->original_top_part_ui_function(true);
    shelf->reset_tabs_function();
  }
}

// Makes the open chart again in its current mode, at once, as no menu slide has to finish first.
// With no chart open it does nothing.
void score_main_class::external_score_set_function() {
  if (!score_info_var) return;
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  init_score_info_function(score_mode_var);
  if (auto* shelf = bookshelf()) shelf->original_top_part_ui_function(false);
}

// Unlike close_side_score_function, this parks the menu at once without a slide and makes no call
// to the shelf. The running tween is stopped first, or it would go on moving x.
void score_main_class::external_score_close_function() {
  clear_score_infor_var_function();
  remove_background();
  if (!side_menu_var) return;
  rt::anim::stop_tweens_of(*side_menu_var);
  side_menu_var->set_x(parked_x());
  side_menu_var->set_visible(false);
}

// The empty semester leaves that choice alone; get_sem_function does the same with the level. Both
// have an effect only while the performance chart is held.
void score_main_class::get_level_function(const std::string& name) {
  if (score_info_var) score_chart_maker_class::choose_performance_set_function(*score_info_var, name, "");
}

void score_main_class::get_sem_function(const std::string& name) {
  if (score_info_var) score_chart_maker_class::choose_performance_set_function(*score_info_var, "", name);
}

}  // namespace app
