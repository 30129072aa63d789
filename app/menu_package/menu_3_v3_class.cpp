#include "app/menu_package/menu_3_v3_class.h"

#include "app/main.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"

namespace app {

menu_3_v3_class::menu_3_v3_class() : say_menu_base("menu_3_v3_class", 1.0 / 2) {}

// The icon and the menu, each centred on the screen height, stand in a row after the side panel with equal
// room around them.
void menu_3_v3_class::lay_out() {
  if (!icon_var || !pink_menu_var) return;
  const double width = main::stage_fullScreenWidth, height = main::stage_fullScreenHeight;
  const double gap = statics::app_gap;
  const double side = side_panel_var ? side_panel_var->width() : 0;
  scale_to_width_function(*pink_menu_var, width - side - icon_var->width() - 9 * gap);
  const double room = (width - side - icon_var->width() - pink_menu_var->width() + gap) / 3;
  const double icon_left = side_panel_right() + room;
  place_function(*icon_var, icon_left, (height - icon_var->height()) / 2);
  if (icon_label_var)
    place_function(*icon_label_var, icon_left, icon_var->bounds_in_parent().y - icon_label_var->height());
  place_function(*pink_menu_var, icon_var->bounds_in_parent().right() + room + gap,
                 (height - pink_menu_var->height()) / 2);
}

}  // namespace app
