/*
 * Everything visible is made when the certificate joins the display: first the shade, then the
 * filled sheet above it. A click is passed to the current screen container as a removal request;
 * the certificate does not remove itself. Leaving the display then drops the children and both art
 * pointers. Art that cannot be had is skipped, and the rest is still built.
 */
#include "app/quiz_scoring_package/certificate_display_class.h"

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/quiz_scoring_package/percent_escapes.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

std::string child_name() {
  const auto* hub = main::instance;
  if (!hub || !hub->user_data_xml_var) return "";
  return decode_percent_escapes(
      hub->user_data_xml_var->document_element().child("userData").attribute("name").value());
}

std::tm local_today() {
  const std::time_t now = std::time(nullptr);
  // localtime_r fills this local struct, not the shared buffer that localtime would return.
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void show_text(const rt::Clip& sheet, const std::string& field, const std::string& text) {
  if (auto shown = sheet.get_child_as<rt::TextField>(field)) shown->set_text(text);
}

}  // namespace

certificate_display_class::certificate_display_class(std::string level, std::string semester,
                                                     std::string grade)
    : level_var(std::move(level)), semester_var(std::move(semester)), grade_var(std::move(grade)) {
  set_name("certificate_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

std::string certificate_display_class::date_text_function(const std::tm& local) {
  // tm_mon counts from 0 and tm_year from 1900: tm_mon 2 picks the third month name and tm_year
  // 124 prints as 2024. A month index outside the array makes at() throw.
  return "Date: " + std::to_string(local.tm_mday) + " " +
         statics::months_array_var.at(std::size_t(local.tm_mon)) + " " + std::to_string(local.tm_year + 1900);
}

void certificate_display_class::build() {
  const double width = main::stage_fullScreenWidth;
  const double height = main::stage_fullScreenHeight;
  if ((shade_var = still_art_function("black_screen_linkage"))) {
    shade_var->set_width(width);
    shade_var->set_height(height);
    // Centred by its bounds, wherever the art has its origin.
    const auto placed = shade_var->bounds_in_parent();
    // Measured after the resize and before any move. On a screen 1000 wide, art with its origin in
    // its middle has centre x 0 and moves to 500, while art with its origin at the left edge has
    // centre x 500 and stays at 0.
    shade_var->set_position(width / 2 - placed.centre().x, height / 2 - placed.centre().y);
    add_child(shade_var);
  }
  if ((sheet_var = still_art_function("certificate_linkage"))) {
    sheet_var->set_scale(height / sheet_var->height());
    // Uses the width left by the scaling above, so the order matters: the sheet fills the screen's
    // height and is then centred across it.
    sheet_var->set_position((width - sheet_var->width()) / 2, (height - sheet_var->height()) / 2);
    // The sheet and its children take no mouse input, which leaves taps to the click listener on
    // the certificate as a whole.
    sheet_var->set_mouse_enabled(false);
    sheet_var->set_mouse_children(false);
    fill_sheet(*sheet_var);
    add_child(sheet_var);
  }
  add_listener(rt::event_type::click, [](rt::Event&) {
    if (auto* container = current_container_function())
      container->control_certificate_function(statics::REMOVE_STATIC, "", "", "");
  });
}

void certificate_display_class::fill_sheet(rt::Clip& sheet) const {
  show_text(sheet, "child_name_var", child_name());
  show_text(sheet, "book_name_var",
            "Talvoren Primary Level " + level_var + (semester_var == "1" ? "A" : "B"));
  show_text(sheet, "date_var", date_text_function(local_today()));
  if (auto seal = sheet.get_child_as<rt::Clip>("wax_seal_var")) seal->go_to_and_stop("frame_" + grade_var);
}

void certificate_display_class::tear_down() {
  remove_children();
  shade_var.reset();
  sheet_var.reset();
}

}  // namespace app
