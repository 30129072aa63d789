#pragma once
// What a child sees and taps on a worksheet's page, and what the app plays, as the worksheet tests read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "app/main.h"
#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/text_field.h"
#include "runtime/media/channel.h"
#include "runtime/media/mixer.h"
#include "tests/app/text_of.h"
#include "tests/e2e/app_driver.h"

namespace e2e {

using app_test::text_of;

// The code on the shown note.
inline std::string note_code(app_driver& driver) {
  auto code = std::dynamic_pointer_cast<rt::TextField>(driver.find("error_id_var"));
  return code ? code->text() : "<no code field>";
}

// What an option button shows: its word, or the name of the picture it carries.
inline std::string shown_option(const rt::Clip& button) {
  if (auto word = button.get_child_as<rt::TextField>("option_text_var")) return word->text();
  for (auto j = button.num_children(); j > 0; --j) {
    if (auto picture = std::dynamic_pointer_cast<rt::Bitmap>(button.child_at(j - 1))) return picture->name();
  }
  return "<nothing>";
}

// The shown page's option button j.
inline std::shared_ptr<rt::Clip> button_of(app::mcq_worksheet_class& sheet, int j) {
  const int question = sheet.q_index_array_var[sheet.ques_num_var];
  auto set = sheet.work_sheet_array_var[question]->get_child_as<rt::Clip>("option_set_var");
  return set->get_child_as<rt::Clip>(app::mcq_worksheet_class::option_button_name_function(j));
}

// The shown page's untapped option button that shows the answer, or that does not.
inline std::shared_ptr<rt::Clip> option(app::mcq_worksheet_class& sheet, bool right) {
  const int question = sheet.q_index_array_var[sheet.ques_num_var];
  for (int j = 0; j < app::mcq_worksheet_class::option_buttons; ++j) {
    auto button = button_of(sheet, j);
    if (button && button->current_frame() == 1 &&
        (shown_option(*button) == sheet.answer_array_var[question]) == right) {
      return button;
    }
  }
  return nullptr;
}

inline void tap_button(app_driver& driver, const rt::Clip& button) {
  const auto middle = button.bounds_in(nullptr).centre();
  driver.tap_at(middle.x, middle.y);
}

inline void pick(app_driver& driver, app::mcq_worksheet_class& sheet, bool right) {
  auto button = option(sheet, right);
  ASSERT_TRUE(button);
  tap_button(driver, *button);
}

inline std::shared_ptr<rt::Channel> shared_channel() {
  return app::main::instance->sound_channel_var;
}

// Records the loudest sample the virtual device plays from now on.
inline std::shared_ptr<float> loudest_from_now(app_driver& driver) {
  auto loudest = std::make_shared<float>(0);
  driver.loop().service<rt::Mixer>().on_virtual_output([loudest](std::span<const float> frames) {
    for (float sample : frames) *loudest = std::max(*loudest, std::abs(sample));
  });
  return loudest;
}

}  // namespace e2e
