#pragma once
// The scores side menu of the demo school's bookshelf, driven by taps on a manual clock against the school
// server: slide the panel in, tap its buttons, and wait for a chart's reply.

#include <functional>
#include <memory>
#include <string>

#include "app/networking_package/score_chart_interface.h"
#include "app/pop_score_package/pop_score_display_class.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "runtime/anim/anim.h"
#include "tests/app/shelf/shelf_fixture.h"

namespace app_test {

class scores_fixture : public shelf_fixture {
 protected:
  app::score_main_class& side_menu() { return *bookshelf()->side_menu_var; }
  rt::Clip& panel() { return *side_menu().side_menu_var; }
  std::shared_ptr<rt::Clip> panel_button(const std::string& name) { return panel().get_child_as<rt::Clip>(name); }

  // The scores button of the top bar, and the slide with its reachability check.
  void slide_in() {
    tap(*bookshelf()->score_var);
    loop->advance(0.4);
    ASSERT_TRUE(settle());
  }

  // A chart button of the slid-in panel: the chart made 0.4 s later, its reply and the overlay's fade.
  void tap_chart(const std::string& button) {
    tap(*panel_button(button));
    loop->advance(0.5);
    ASSERT_TRUE(settle());
    loop->advance(0.6);
  }

  template <class chart>
  std::shared_ptr<chart> open_chart_as() {
    return std::dynamic_pointer_cast<chart>(side_menu().score_info_var);
  }

  std::shared_ptr<rt::DisplayObject> chart_object() {
    return std::dynamic_pointer_cast<rt::DisplayObject>(side_menu().score_info_var);
  }

  bool input_open() const { return stage->input_enabled(); }

  // The user's game score list, opened from the slid-in panel.
  std::shared_ptr<app::quiz_score_chart_class> open_list(const std::string& user = "pupil1") {
    if (!open_bookshelf_and_wait(user)) return nullptr;
    slide_in();
    tap_chart("btn_quiz_score");
    return open_chart_as<app::quiz_score_chart_class>();
  }

  // The first bar whose unit and record `wanted` takes.
  static std::shared_ptr<rt::Clip> bar_where(
      app::quiz_score_chart_class& list,
      const std::function<bool(const app::quiz_score_chart_class::unit_scores&, const app::record&)>& wanted) {
    for (auto& level : list.assessment_bag_var) {
      for (auto& unit : level) {
        for (std::size_t k = 0; k < unit.records.size(); ++k) {
          if (wanted(unit, *unit.records[k])) return unit.bars[k];
        }
      }
    }
    return nullptr;
  }

  std::shared_ptr<app::pop_score_display_class> badge() {
    return bookshelf()->get_child_as<app::pop_score_display_class>("pop_score_var");
  }
};

}  // namespace app_test
