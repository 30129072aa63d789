#pragma once
// The web-server client against the real school server on a loopback port: the app started on a fresh
// device and standing at its login screen, the pupil's fields set as a sign-in leaves them, and ways to wait
// for the client's outcomes while real I/O runs and to see where they went: the login screen, the screen
// container's switch-user panel, the error note and the loading overlay.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/login_package/splash_screen_main_class.h"
#include "app/login_package/switch_user_hidden_class.h"
#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/progress_overlay.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/anim/anim.h"
#include "tests/app/hub/hub_fixture.h"

namespace app_test {

class client_fixture : public hub_fixture {
 protected:
  void SetUp() override {
    hub_fixture::SetUp();
    start();
    ASSERT_TRUE(hub->login_var);
    hub->user_data_obj_var = {{app::statics::LOCAL_USERID_STATIC, std::string("pupil1")},
                              {app::statics::LOCAL_STUDID_STATIC, std::string("1001")},
                              {app::statics::LOCAL_USERTYPE_STATIC, std::string("student")},
                              {app::statics::LOCAL_STUDTEACH_STATIC, std::string("S")},
                              {app::statics::LOCAL_POPSCORE_STATIC, std::string("34")}};
  }

  bool received(const std::string& script, std::size_t count = 1) {
    return loop->pump_until([&] { return server->requests().to(script).size() >= count; });
  }

  static long long now_in_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }

  // The screen container with its switch-user panel open, as the bookshelf's switch-user button leaves it.
  app::switch_user_hidden_class& switch_user_panel() {
    if (!hub->container_var) hub->init_container_function();
    hub->container_var->init_switch_user_function();
    return *hub->container_var->switch_user_var;
  }

  // What the switch-user panel was handed last; none without a panel.
  std::optional<std::string> switch_user_reply() const {
    if (!hub->container_var || !hub->container_var->switch_user_var) return std::nullopt;
    return hub->container_var->switch_user_var->shared_data_var;
  }

  // The message the login screen shows: its frame and its code.
  std::pair<std::string, std::string> login_message() const {
    if (!hub->login_var) return {"<no login screen>", ""};
    return {hub->login_var->error_message_frame_var, hub->login_var->error_code_var};
  }

  // The type of the error note that shows; none while it is hidden.
  std::optional<int> shown_note() const {
    if (!hub->error_var->shown()) return std::nullopt;
    return hub->error_var->error_type_var;
  }

  app::progress_overlay& loading_overlay() const {
    return *std::dynamic_pointer_cast<app::progress_overlay>(hub->get_child_by_name("loading_var"));
  }

  // The loading overlay and the input gate as a request under way leaves them.
  void show_loading_overlay() { hub->show_progress_function(app::statics::PROGRESS_TYPE_LOAD); }

  // Whether the hub stopped the progress overlays since they were shown: the gate open, the overlay
  // fading out or gone.
  bool progress_stopped() const {
    const auto& overlay = loading_overlay();
    return stage->input_enabled() && (!overlay.visible() || rt::anim::is_tweening(overlay));
  }

  // Whether the splash lies above the screen container, as a layered splash does.
  bool splash_above_container() const {
    auto splash = hub->index_of(*hub->splash_screen_var);
    auto container = hub->index_of(*hub->container_var);
    return splash && container && *splash > *container;
  }

  app::network_main_class& client = *app::network_main_class::init_instance();
};

}  // namespace app_test
