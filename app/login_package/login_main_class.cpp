#include "app/login_package/login_main_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"

namespace app {
namespace {

std::string message_of(const std::string& frame_label) {
  return frame_label == "frame_invalid" ? "This user name or password is not right." : "";
}

}  // namespace

login_main_class::login_main_class() {
  set_name("login_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void login_main_class::build() {
  add_stand_in_page(*this, 0xfb8c00, "Sign in");
  message_var = std::make_shared<rt::TextField>();
  message_var->set_name("message_var");
  rt::TextFormat format;
  format.size = main::stage_fullScreenHeight / 20;
  format.color = 0xFFFFFF;
  format.align = rt::TextAlign::center;
  message_var->set_default_format(format);
  message_var->set_size(main::stage_fullScreenWidth, format.size * 1.5);
  message_var->set_position(0, main::stage_fullScreenHeight / 2);
  message_var->set_text(message_of(error_message_frame_var));
  add_child(message_var);
}

void login_main_class::get_login_status(const std::string& reply) {
  if (reply.find("INVALIDUSER") != std::string::npos || reply.find("INVALIDDATA") != std::string::npos) {
    edit_error_message_var("frame_invalid", "");
  } else if (main::instance) {
    main::instance->post_process_device_data_function(reply, std::nullopt, true);
  }
}

void login_main_class::edit_error_message_var(const std::string& frame_label, const std::string& error_code) {
  error_message_frame_var = frame_label;
  if (!error_code.empty()) error_code_var = error_code;
  if (message_var) message_var->set_text(message_of(frame_label));
}

}  // namespace app
