/*
 * Draws a coloured background over the given size and lays a bold white title across its middle.
 */
#include "app/program/placeholder_hub.h"

#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace app {

placeholder_hub::placeholder_hub(double width, double height) {
  set_name("placeholder_hub");
  auto background = std::make_shared<rt::Shape>();
  background->begin_fill(0x2a9df4);
  background->draw_rect(0, 0, width, height);
  background->end_fill();
  add_child(background);

  auto title = std::make_shared<rt::TextField>();
  title->set_name("title_text");
  rt::TextFormat format;
  format.size = height / 10;
  format.color = 0xffffff;
  format.bold = true;
  format.align = rt::TextAlign::center;
  title->set_default_format(format);
  title->set_size(width, format.size * 1.5);
  title->set_text("Book Club");
  // At a height of 800 the type size is 80, and a field 120 high starts at (800 - 120) / 2 = 340.
  title->set_position(0, (height - title->field_height()) / 2);
  add_child(title);
}

}  // namespace app
