#pragma once
// The book hub: the screen of one opened book, over the bookshelf and the preview box. The book's icon with
// Read, Sing, Play and Say around it and a back button; each activity is stacked in the one activity slot
// and removed again when it asks. Play needs the web server: while a check runs, and while the server cannot
// be reached, a shield covers it, and a tap on the shield checks again. A check never holds the other
// buttons: a silent server takes 20 s to give up.

#include <memory>

#include "app/misc_package/activity_opener.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class menu_1_class : public rt::Container, public activity_opener {
 public:
  menu_1_class();

  // Removes the slot's activity when it is still a child of the hub and empties the slot; else nothing.
  void clear_intereactivity_function() override;
  // The reachability check's answer: the shield is hidden when the server answered, shown when not.
  void toggle_internet_shield_function(bool reachable);

  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> icon_var;
  std::shared_ptr<rt::Clip> btn_read_var;
  std::shared_ptr<rt::Clip> btn_sing_var;
  std::shared_ptr<rt::Clip> btn_play_var;
  std::shared_ptr<rt::Clip> btn_say_var;
  std::shared_ptr<rt::Clip> btn_play_shield_var;
  std::shared_ptr<rt::Clip> btn_back_var;
  std::shared_ptr<rt::DisplayObject> intereactivity_var;

 private:
  void build();
  void build_background();
  void build_icon();
  void build_activity_buttons();
  void build_back_button();
  void build_shield();
  // Shields Play in its checking frame until the server's answer.
  void check_server();
  void open_activity(std::shared_ptr<rt::DisplayObject> activity);
  void on_read();
  void on_sing();
  void on_say();
  void on_play();
  void on_back();
  void tear_down();
};

}  // namespace app
