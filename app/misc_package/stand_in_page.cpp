/*
 * Fills part of a screen with a flat colour and sets a centred white title on it. Sizes come from
 * the usable screen at the time of the call and do not follow later changes.
 */
#include "app/misc_package/stand_in_page.h"

#include "app/misc_package/hub_services.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace app {

void add_stand_in_page(rt::Container& screen, std::uint32_t colour, const std::string& title,
                       double width_share) {
  const double width = hub_services::stage_fullScreenWidth * width_share;
  const double height = hub_services::stage_fullScreenHeight;
  auto page = std::make_shared<rt::Shape>();
  page->begin_fill(colour);
  page->draw_rect(0, 0, width, height);
  page->end_fill();
  // Added before the caption, which would otherwise be covered.
  screen.add_child(page);
  auto caption = std::make_shared<rt::TextField>();
  caption->set_name("title_text");
  rt::TextFormat format;
  // All caption measures follow the height: at 768 the text is 64, its field 96 tall and its top
  // at 96.
  format.size = height / 12;
  format.color = 0xFFFFFF;
  format.bold = true;
  format.align = rt::TextAlign::center;
  caption->set_default_format(format);
  caption->set_size(width, format.size * 1.5);
  caption->set_text(title);
  caption->set_position(0, height / 8);
  screen.add_child(caption);
}

}  // namespace app
