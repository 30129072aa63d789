// The reachability check and the hub's `check_for_internet_function` over it.

#include <httplib.h>

#include <thread>

#include "app/networking_package/internet_connection_check_function.h"
#include "tests/app/client/client_fixture.h"

namespace {

using app::internet_connection_check_function;
using app::main;
using Mode = school::ServerSwitches::RootMode;
using strings = std::vector<std::string>;

using reachability_check = app_test::client_fixture;

// The cases fix the boundary of the rule: a body of one blank already counts as reachable, while
// an empty body and a status of 500 both count as unreachable.
TEST_F(reachability_check, AnyNonEmptyReplyOfTheRootCountsAsReachable) {
  struct root_case {
    const char* what;
    std::function<void(school::ServerSwitches&)> make;
    bool reachable;
  };
  const root_case cases[] = {
      {"the root's page", [](auto&) {}, true},
      {"one blank", [](auto& s) { s.answer_with("/", " "); }, true},
      {"an empty reply", [](auto& s) { s.set_root_mode(Mode::empty); }, false},
      {"an error status", [](auto& s) { s.answer_http_status("/", 500); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One server serves all four cases, so what an earlier case set is cleared before the next
    // case is made.
    server->switches().clear();
    c.make(server->switches());
    // A list instead of a single flag, so that a callback that came twice, or not at all, would
    // fail the comparison below.
    std::vector<bool> answers;
    main::check_for_internet_function([&answers](bool reachable) { answers.push_back(reachable); }, false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(answers, std::vector<bool>{c.reachable});
  }
}

// The limit is measured on the loop's clock, which the test moves by hand, so the twenty seconds
// cost no real waiting.
TEST_F(reachability_check, AStalledRootIsUnreachableAfterTwentySecondsOfTheLoopsClock) {
  server->switches().stall("/");
  std::vector<bool> answers;
  main::check_for_internet_function([&answers](bool reachable) { answers.push_back(reachable); }, false);
  // The request has to have reached the server before the clock moves; otherwise the time-out
  // could run out on a request that was not yet under way.
  ASSERT_TRUE(received("/"));
  loop->advance(19.9);
  EXPECT_TRUE(answers.empty());
  // 19.9 + 0.1 reaches 20 seconds exactly, and the answer is there without any further settling.
  loop->advance(0.1);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(reachability_check, TheOverlaysStopAfterTheCallbackWhetherOrNotTheLoadingOverlayWasShown) {
  for (bool show_loading : {true, false}) {
    SCOPED_TRACE(show_loading);
    loop->advance(app::progress_overlay::fade_seconds);  // an earlier stop has faded the overlay out
    ASSERT_FALSE(loading_overlay().visible());
    // With `show_loading` false the check does not show the overlay itself, so it is put up first;
    // both passes then start their wait with the overlay visible and input off.
    if (!show_loading) show_loading_overlay();  // as an earlier caller left it
    strings seen;
    main::check_for_internet_function(
        [this, &seen](bool reachable) {
          // The stop is looked up inside the callback, which records the order of the two.
          // `std::to_string` turns true into 1, hence "callback 1" in the expected text.
          seen.push_back("callback " + std::to_string(reachable) +
                         (progress_stopped() ? " after" : " before") + " the stop");
        },
        show_loading);
    EXPECT_TRUE(loading_overlay().visible());
    EXPECT_FALSE(stage->input_enabled());
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen, strings{"callback 1 before the stop"});
    EXPECT_TRUE(progress_stopped());
  }
}

TEST_F(reachability_check, WithoutALoopTheErrorComesAtOnce) {
  // The stage goes before the loop it stands on, and the checker is made after both are gone.
  stage.reset();
  loop.reset();
  auto checker = std::make_shared<internet_connection_check_function>();
  strings events;
  for (const auto& type :
       {internet_connection_check_function::EVENT_SUCCESS, internet_connection_check_function::EVENT_ERROR}) {
    // The type is captured by value because the loop variable is gone by the time `check` raises
    // an event.
    checker->add_listener(type, [&events, type](rt::Event&) { events.push_back(type); });
  }
  // No loop is left to deliver anything later, so the error has to be raised before this call
  // returns, and without a success beside it.
  checker->check();
  EXPECT_EQ(events, strings{"error"});
}

// Scheme, host and port are kept, path and query are dropped, and the result ends in a slash even
// where the address had none.
TEST(reachability_address, IsTheServersRootWithoutItsPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://bookclub.example/", "https://bookclub.example/"},
      {"http://127.0.0.1:8123/school/", "http://127.0.0.1:8123/"},
      {"https://bookclub.example:8443/a/b/?x=1", "https://bookclub.example:8443/"},
      {"http://bookclub.example", "http://bookclub.example/"}};
  for (const auto& [address, root] : cases) {
    EXPECT_EQ(internet_connection_check_function::root_of(address), root) << address;
  }
}

TEST(reachability_headers, TheRootIsAskedWithTheCacheOffBothWays) {
  httplib::Server root;
  httplib::Headers seen;
  // The handler runs on the serving thread and writes `seen`; the test reads it after the join
  // below.
  root.Get("/", [&seen](const httplib::Request& request, httplib::Response& response) {
    seen = request.headers;
    response.set_content("up", "text/plain");
  });
  // Bound before the thread starts, so the port is known when the address is put together.
  int port = root.bind_to_any_port("127.0.0.1");
  std::thread serving([&root] { root.listen_after_bind(); });
  while (!root.is_running()) std::this_thread::yield();
  const std::string earlier = app::statics::app_webserver();
  // The address has a path, but the server answers at its root alone, so a true answer also shows
  // that the path was cut off.
  app::statics::set_app_webserver("http://127.0.0.1:" + std::to_string(port) + "/school/");
  {
    // The loop lives in its own block and is gone before the address is put back and the server
    // stops.
    rt::Loop loop(std::make_unique<rt::ManualClock>());
    std::vector<bool> answers;
    main::check_for_internet_function([&answers](bool reachable) { answers.push_back(reachable); }, false);
    loop.pump_until([&answers] { return !answers.empty(); });
    EXPECT_EQ(answers, std::vector<bool>{true});
  }
  // The address is static state shared with other tests, so it is restored.
  app::statics::set_app_webserver(earlier);
  root.stop();
  serving.join();
  // A header that was not sent reads as an empty string, which fails the comparisons below.
  auto header = [&seen](const char* name) {
    auto found = seen.find(name);
    return found == seen.end() ? std::string() : found->second;
  };
  EXPECT_EQ(header("Cache-Control"), "no-cache");
  EXPECT_EQ(header("Pragma"), "no-cache");
}

}  // namespace
