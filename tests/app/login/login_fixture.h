#pragma once
// The app started on a fresh device (so on the login screen), with ways to reach the named art of the
// screens, focus and type into their fields, and tap through the stage's hit testing.

#include <memory>
#include <string>

#include "app/login_package/login_main_class.h"
#include "runtime/anim/anim.h"
#include "runtime/display/clip.h"
#include "runtime/display/text_field.h"
#include "tests/app/hub/hub_fixture.h"

namespace app_test {

class login_fixture : public hub_fixture {
 protected:
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> named(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(stage->find_by_name(name));
  }

  std::shared_ptr<rt::TextField> field(const std::string& name) const { return named<rt::TextField>(name); }

  // Focus by a tap, as a child gives it; the view is given time to settle.
  void focus(const std::string& name) {
    tap(*field(name));
    loop->advance(1);
  }

  void type_into(const std::string& name, const std::string& text) {
    focus(name);
    stage->text_input(text);
  }

  // A tap on the screen's background takes the focus away.
  void unfocus() {
    stage->pointer_down(2, 2);
    stage->pointer_up(2, 2);
    loop->advance(1);
  }

  void tap_named(const std::string& name) { tap(*named(name)); }

  std::string message_frame(const std::string& message = "error_message_var") const {
    auto clip = named<rt::Clip>(message);
    return clip && clip->visible() ? clip->current_frame_label() : "(hidden)";
  }

  std::string error_code(const std::string& message = "error_message_var") const {
    auto clip = named<rt::Clip>(message);
    auto code = clip ? clip->get_child_as<rt::TextField>("error_id_var") : nullptr;
    return code ? code->text() : "(no code field)";
  }

  std::size_t requests_to(const std::string& script) const { return server->requests().to(script).size(); }

  // Taps and waits for the request the tap sends to be answered and handled.
  void tap_and_wait_for(const std::string& name, const std::string& script) {
    const auto before = requests_to(script);
    tap_named(name);
    ASSERT_TRUE(loop->pump_until([&] { return requests_to(script) > before; }));
    ASSERT_TRUE(settle());
  }

  void sign_in(const std::string& password = "reading") {
    type_into("username_field_var", "pupil1");
    type_into("password_field_var", password);
    tap_and_wait_for("btn_login_var", "bookLogin.php");
  }
};

}  // namespace app_test
