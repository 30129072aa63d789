#pragma once
// What a child does on a cloze passage's page, and what it shows, as the cloze tests read them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/play_package/primary/worksheet_package/closepassage_class.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/typing_taps.h"

namespace e2e {

inline int shown_passage(const app::closepassage_class& sheet) { return sheet.q_index_array_var[sheet.ques_num_var]; }

inline std::shared_ptr<rt::TextField> blank_field(const app::closepassage_class& sheet, int blank) {
  return sheet.player_answer_array_var.at(shown_passage(sheet)).at(blank);
}

// Whether the loading overlay, whose veil takes every tap, is off the screen.
inline bool overlay_gone(app_driver& driver) {
  auto overlay = driver.find("loading_var");
  return !overlay || !overlay->visible();
}

// Whether every field of every passage lies in its page: the placing has run.
inline bool fields_placed(const app::closepassage_class& sheet) {
  for (const auto& fields : sheet.player_answer_array_var) {
    for (const auto& field : fields) {
      if (!field->parent()) return false;
    }
  }
  return !sheet.text_array_var.empty() && sheet.text_array_var.front()->parent();
}

// A tap into the blank's emptied field, then `text` typed as one change.
inline void fill(app_driver& driver, const app::closepassage_class& sheet, int blank, const std::string& text) {
  auto field = blank_field(sheet, blank);
  field->set_text("");
  tap_middle(driver, *field);
  driver.type(text);
}

// Every blank of the shown passage filled in turn, then Mark.
inline void mark_all(app_driver& driver, const app::closepassage_class& sheet,
                     const std::vector<std::string>& typed) {
  for (std::size_t j = 0; j < typed.size(); ++j) {
    if (blank_field(sheet, static_cast<int>(j))->mouse_enabled()) fill(driver, sheet, static_cast<int>(j), typed[j]);
  }
  ASSERT_TRUE(bar_shows(driver, "btn_mark_var"));
  driver.tap("silver_bar_var.btn_mark_var");
}

}  // namespace e2e
