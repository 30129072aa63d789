// The manual login and the switch user carry a password: over plain http they go to loopback only. The
// school server is reached here through this machine's own network address, which is not loopback.

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "tests/app/client/client_fixture.h"

namespace {

using app::statics;

// An IPv4 address of an interface that is up and not loopback, or none.
std::optional<std::string> own_network_address() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK) ||
        !(entry->ifa_flags & IFF_UP)) {
      continue;
    }
    char text[INET_ADDRSTRLEN];
    auto* address = &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr;
    if (inet_ntop(AF_INET, address, text, sizeof text)) found = text;
  }
  freeifaddrs(interfaces);
  return found;
}

class secret_requests : public app_test::client_fixture {
 protected:
  void SetUp() override {
    client_fixture::SetUp();
    address_ = own_network_address();
    if (!address_) GTEST_SKIP() << "no network address besides loopback";
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    open_server_ = std::move(made.server);
    ASSERT_TRUE(open_server_->start(*address_, 0));
    statics::set_app_webserver("http://" + *address_ + ":" + std::to_string(open_server_->port()) + "/");
  }

  void TearDown() override {
    stage.reset();
    loop.reset();
    open_server_.reset();
    client_fixture::TearDown();
  }

  std::optional<std::string> address_;
  std::unique_ptr<school::SchoolServer> open_server_;
};

TEST_F(secret_requests, APasswordIsNeverSentOverPlainHttpToAnotherHost) {
  show_loading_overlay();
  client.login_function("pupil1", "reading", statics::PROMPT_LOGIN);
  ASSERT_TRUE(settle());
  EXPECT_EQ(login_message(), (std::pair<std::string, std::string>{"frame_notfound", "#1102"}));
  EXPECT_TRUE(progress_stopped());

  auto& panel = switch_user_panel();
  show_loading_overlay();
  client.switch_user_function(R"([{"newUserID":"teacher1","newUserPassword":"teaching"}])");
  ASSERT_TRUE(settle());
  EXPECT_EQ(panel.shared_data_var, "STREAMERROR_#1102");
  EXPECT_TRUE(progress_stopped());
  EXPECT_TRUE(open_server_->requests().to("bookLogin.php").empty());
  EXPECT_TRUE(open_server_->requests().to("bookSwitchUserVer2.php").empty());

  // The automatic login carries no password.
  client.login_function("pupil1", std::nullopt, statics::AUTO_LOGIN);
  ASSERT_TRUE(settle());
  EXPECT_EQ(open_server_->requests().to("bookPlayAgain.php").size(), 1u);
}

}  // namespace
