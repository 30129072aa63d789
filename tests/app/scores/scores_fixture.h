#pragma once
// The scores side menu of the demo school's bookshelf, driven by taps on a manual clock against the school
// server: slide the panel in, tap its buttons, and wait for a chart's reply.

#include <memory>
#include <string>

#include "app/networking_package/score_chart_interface.h"
#include "app/pop_score_package/pop_score_display_class.h"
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

  std::shared_ptr<app::pop_score_display_class> badge() {
    return bookshelf()->get_child_as<app::pop_score_display_class>("pop_score_var");
  }
};

}  // namespace app_test
