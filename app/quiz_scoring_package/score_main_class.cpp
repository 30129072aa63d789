#include "app/quiz_scoring_package/score_main_class.h"

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/misc_package/container_main_class.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"

namespace app {
namespace {

constexpr double slide_seconds = 0.3;

}  // namespace

score_main_class::score_main_class(double, double bar_height_, std::string art_class)
    : bar_height_var(bar_height_), art_class_var(std::move(art_class)) {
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
  if (auto classroom = art_var->get_child_by_name("btn_iplay")) {
    on_tap_function(*classroom, [] {
      if (auto* container = current_container_function()) container->init_iplay_function();
    });
  }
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
  if (!art_var) return;
  rt::anim::stop_tweens_of(*art_var);
  art_var->set_x(parked_x());
  art_var->set_visible(false);
}

void score_main_class::close_side_score_function() {
  fly_function(statics::ANIMATE_FLY_OUT);
  if (auto* bookshelf = dynamic_cast<menu_0_class*>(parent())) {
    bookshelf->original_top_part_ui_function(true);
    bookshelf->reset_tabs_function();
  }
}

void score_main_class::get_level_function(const std::string&) {}

void score_main_class::get_sem_function(const std::string&) {}

}  // namespace app
