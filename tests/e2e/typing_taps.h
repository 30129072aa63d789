#pragma once
// What a child does on a typing worksheet's page, and what it shows, as the typing tests read them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/play_package/primary/worksheet_package/typing_worksheet_class.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/worksheet_taps.h"

namespace e2e {

inline int shown_question(const app::typing_worksheet_class& sheet) {
  return sheet.q_index_array_var[sheet.ques_num_var];
}

inline std::shared_ptr<rt::Clip> shown_page(const app::typing_worksheet_class& sheet) {
  return sheet.work_sheet_array_var.at(shown_question(sheet));
}

inline std::shared_ptr<rt::TextField> shown_field(const app::typing_worksheet_class& sheet) {
  return sheet.player_answer_array_var.at(shown_question(sheet));
}

inline std::string shown_answer(const app::typing_worksheet_class& sheet) {
  return sheet.answer_array_var.at(shown_question(sheet));
}

inline bool bar_shows(app_driver& driver, const std::string& button) {
  auto found = driver.find("silver_bar_var." + button);
  return found && found->visible();
}

inline void tap_middle(app_driver& driver, const rt::DisplayObject& object) {
  const auto middle = object.bounds_in(nullptr).centre();
  driver.tap_at(middle.x, middle.y);
}

// A tap into the shown page's field, then `text` typed as one change.
inline void type_in(app_driver& driver, const app::typing_worksheet_class& sheet, const std::string& text) {
  tap_middle(driver, *shown_field(sheet));
  driver.type(text);
}

// A tap on the page's number: the field loses the focus.
inline void tap_away(app_driver& driver, const app::typing_worksheet_class& sheet) {
  tap_middle(driver, *shown_page(sheet)->get_child_by_name("question_number_var"));
}

// `text` into the emptied field, marked by Enter.
inline void enter(app_driver& driver, const app::typing_worksheet_class& sheet, const std::string& text) {
  shown_field(sheet)->set_text("");
  type_in(driver, sheet, text);
  driver.key("Enter");
}

// `text` into the emptied field, marked by Mark once the field has lost the focus.
inline void mark(app_driver& driver, const app::typing_worksheet_class& sheet, const std::string& text) {
  shown_field(sheet)->set_text("");
  type_in(driver, sheet, text);
  tap_away(driver, sheet);
  ASSERT_TRUE(bar_shows(driver, "btn_mark_var"));
  driver.tap("silver_bar_var.btn_mark_var");
}

// The colour of the field's whole text, or 1 for a mix.
inline std::uint32_t colour_of(const rt::TextField& field) {
  for (std::size_t i = 1; i < field.length(); ++i) {
    if (field.text_format(i).color != field.text_format(0).color) return 1;
  }
  return field.text_format(0).color;
}

}  // namespace e2e
