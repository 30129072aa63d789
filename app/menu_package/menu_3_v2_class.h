#pragma once
// The Say menu of a book above the Starter level: the upper half offers the book's words and sentences, the
// lower half, below a white divider, the book's conversations, one titled button each.

#include <memory>
#include <string>

#include "app/menu_package/say_menu_base.h"

namespace app {

class menu_3_v2_class : public say_menu_base {
 public:
  menu_3_v2_class();

  // A conversation's title as its button shows it: a closing "." dropped; a title still over 30 characters
  // cut at the last blank among its first 28 characters (hard at 27 when there is none past the first)
  // with " ..." appended.
  static std::string shown_title_function(const std::string& title);

  std::shared_ptr<rt::Shape> divider_var;
  std::shared_ptr<rt::Clip> conver_icon_var;
  std::shared_ptr<rt::Clip> conver_label_var;
  std::shared_ptr<rt::Clip> conver_menu_var;

 private:
  void lay_out() override;
  void build_divider();
  void build_conversation_parts();
  void place_columns();
  void arm_conversation_buttons();
};

}  // namespace app
