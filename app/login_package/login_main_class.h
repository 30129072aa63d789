#pragma once
// The screen on which a user signs in with a user id and a password. It sends the manual login through the
// web-server client, shows a message frame for each failure word and hands an account reply to the hub,
// whose screen container then takes this screen away. On Android it lifts the hub's view above the
// on-screen keyboard. The password never leaves the field but in the login request, and both fields are
// emptied when the screen goes.

#include <memory>
#include <string>

#include "app/login_package/hub_view_slide.h"
#include "app/login_package/placeholder_field.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace app {

class login_main_class : public rt::Container {
 public:
  static inline const std::string default_username_var = "Enter User ID";
  static inline const std::string default_password_var = "Enter Password";
  static constexpr double slide_seconds = 0.24;

  login_main_class();
  ~login_main_class() override;

  // A failure word of the client or the login reply: a status word or failure shows its message and
  // unlocks the panel; an account document goes to the hub; anything else is "frame_notfound", no code.
  void get_login_status(const std::string& reply);
  // Shows the message at that frame label; a code of "" is not written.
  void edit_error_message_var(const std::string& frame_label, const std::string& error_code);
  void hide_error_function();
  // False locks the panel while a login is under way; true unlocks it.
  void toggle_edit_function(bool editable);

  // The message frame shown last and its code.
  std::string error_message_frame_var;
  std::string error_code_var;
  // The current lift of the view for the on-screen keyboard, in whole pixels.
  int keyboard_height = 0;
  // The id read at the login tap, handed to the hub with the account reply.
  std::string username_var;

 private:
  void build();
  void tear_down();
  void place_pictures();
  void place_version_tag();
  void make_fields();
  void login_tap();
  // "frame_notfound" without a code, and the panel unlocked for the next try.
  void refuse_sign_in();
  void keyboard_shown(const rt::TextField& field);
  void keyboard_hidden();
  void field_left();
  void show_message();
  void listen_to_keyboard(const std::shared_ptr<rt::TextField>& field);
  std::shared_ptr<rt::Clip> add_art(const std::string& class_name);

  std::shared_ptr<rt::Clip> panel_;
  std::shared_ptr<rt::Clip> error_message_var;
  std::shared_ptr<rt::DisplayObject> btn_login_var;
  std::shared_ptr<rt::DisplayObject> loading_bar_var;
  std::unique_ptr<placeholder_field> username_field_var;
  std::unique_ptr<placeholder_field> password_field_var;
  bool editable_ = true;
  bool android_ = false;
  hub_view_slide slide_;
};

}  // namespace app
