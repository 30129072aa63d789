#pragma once
// The web-server client against the real school server on a loopback port: a manual-clock loop, the hub
// with the pupil signed in, and ways to wait for the client's outcomes while real I/O runs.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"
#include "tests/app/temporary_storage_root.h"
#include "tests/tools/school_server_fixture.h"

namespace app_test {

class client_fixture : public SchoolServerFixture {
 protected:
  void SetUp() override {
    SchoolServerFixture::SetUp();
    earlier_webserver_ = app::statics::app_webserver();
    app::statics::set_app_webserver(base());
    hub->user_data_obj_var = {{app::statics::LOCAL_USERID_STATIC, std::string("pupil1")},
                              {app::statics::LOCAL_STUDID_STATIC, std::string("1001")},
                              {app::statics::LOCAL_USERTYPE_STATIC, std::string("student")},
                              {app::statics::LOCAL_STUDTEACH_STATIC, std::string("S")},
                              {app::statics::LOCAL_POPSCORE_STATIC, std::string("34")}};
  }

  void TearDown() override {
    // The client's connections close before the server stops.
    loop.reset();
    SchoolServerFixture::TearDown();
    app::statics::set_app_webserver(earlier_webserver_);
  }

  // Runs real I/O without moving the manual clock until every request (and the checks that follow a
  // failure) has been handled.
  bool settle() {
    return loop->pump_until([this] { return loop->service<rt::WebClient>().transfers_under_way() == 0; });
  }

  bool received(const std::string& script, std::size_t count = 1) {
    return loop->pump_until([&] { return server->requests().to(script).size() >= count; });
  }

  const std::vector<std::string>& asked() const { return hub->asked_layer_operations_var; }

  static long long now_in_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }

  temporary_storage_root storage;
  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  std::shared_ptr<app::main> hub = std::make_shared<app::main>();
  app::network_main_class& client = *app::network_main_class::init_instance();

 private:
  std::string earlier_webserver_;
};

}  // namespace app_test
