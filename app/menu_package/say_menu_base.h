#pragma once
// What both Say menus are made of: the white page with the background picture, the side panel with its back
// button, the book's icon with its label, and the Words / Sentences menu, whose buttons call the Say host.
// Each menu lays them out its own way once it is added; taken off, a menu removes its background, gives a
// collection hint and opens the input gate.

#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"

namespace app {

class say_menu_base : public rt::Container {
 public:
  std::shared_ptr<rt::Shape> white_var;
  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> side_panel_var;
  std::shared_ptr<rt::Clip> icon_var;
  std::shared_ptr<rt::Clip> icon_label_var;
  std::shared_ptr<rt::Clip> pink_menu_var;

 protected:
  // The book icon is `icon_share` of the usable screen height high.
  say_menu_base(std::string name, double icon_share);

  // Lays the menu out; the parts exist when it runs (those the library lacks are none).
  virtual void lay_out() = 0;

  // The held category's shelf level ("lowerP" or "upperP") and the held book's icon frame.
  static std::string held_shelf_level();
  static int held_icon_frame();
  // The art "common_ui." + shelf level + `suffix`, scaled uniformly to `height` on its frame 1, then showing
  // the held book's frame.
  std::shared_ptr<rt::Clip> add_shelf_icon(const std::string& suffix, const std::string& name, double height);
  // Art of the library added to this menu, or none.
  std::shared_ptr<rt::Clip> add_art(const std::string& class_name, const std::string& name);
  double side_panel_right() const;

 private:
  void build();
  void build_background();
  void build_side_panel();
  void build_book_icon();
  void build_pink_menu();
  void tear_down();

  const double icon_share_var;
};

// Scales `object` uniformly so that it is `height` high (or `width` wide).
void scale_to_height_function(rt::DisplayObject& object, double height);
void scale_to_width_function(rt::DisplayObject& object, double width);

}  // namespace app
