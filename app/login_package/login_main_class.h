#pragma once
// The login screen, in its least form until the sign-in screen exists: a page of its own with a message
// line. It shows the invalid-user message, and hands an account reply on to the hub.

#include <memory>
#include <string>

#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace app {

class login_main_class : public rt::Container {
 public:
  login_main_class();

  // A reply naming an invalid user or item shows "frame_invalid"; any other reply goes to the hub as the
  // account of a manual login.
  void get_login_status(const std::string& reply);
  // Shows the message of that frame label; a code of "" is not written.
  void edit_error_message_var(const std::string& frame_label, const std::string& error_code);

  std::string error_message_frame_var;
  std::string error_code_var;

 private:
  void build();

  std::shared_ptr<rt::TextField> message_var;
};

}  // namespace app
