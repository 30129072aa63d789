/*
 * Prepares an opened help box: it shrinks the words panel in small steps until its top clears the
 * margin, then appends the words and connects the close button. Without the panel nothing is done.
 */
#include "app/play_package/primary/worksheet_package/helping_words_class.h"

#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"
#include "runtime/display/text_field.h"

namespace app {

void helping_words_class::set_up_helping_words_list(rt::Clip& box_var, const std::vector<std::string>& list,
                                                    const std::function<void()>& on_click_function) {
  auto panel = box_var.get_child_as<rt::Clip>("aid_container_var");
  if (!panel) return;
  fit_function(box_var, *panel);
  fill_function(*panel, list, on_click_function);
}

void helping_words_class::fit_function(rt::Clip& box_var, rt::Clip& panel) {
  const double bottom = panel.y() + panel.height();
  const auto screen = box_var.get_child_by_name("screen_var");
  auto too_high = [&] { return panel.bounds_in(nullptr).y < statics::app_gap; };
  // The half step absorbs rounding: 0.21 may still go to 0.20, as the limit is 0.195, but 0.20 may
  // not go to 0.19.
  while (too_high() && panel.scale_x() - scale_step >= least_scale - scale_step / 2) {
    panel.set_scale(panel.scale_x() - scale_step);
    // The height changes with the scale, so y is worked out again from the kept bottom: bottom 500
    // and height 396 give 104.
    panel.set_y(bottom - panel.height());
    if (screen) panel.set_x(screen->x() + screen->width() / 2 - panel.width() / 2);
  }
}

void helping_words_class::fill_function(rt::Clip& panel, const std::vector<std::string>& list,
                                        const std::function<void()>& on_click_function) {
  auto words = panel.get_child_as<rt::TextField>("helping_words_var");
  if (!words) return;
  // The words are added after whatever text the field already holds.
  auto text = words->text();
  for (const auto& word : list) text += word + "\n";
  words->set_text(text);
  if (auto arrow = panel.get_child_by_name("scroll_arrow_var")) arrow->set_visible(words->text_height() > words->height());
  auto close = panel.get_child_by_name("btn_close_var");
  if (close && !close->has_listener(rt::event_type::click)) on_tap_function(*close, on_click_function);
}

}  // namespace app
