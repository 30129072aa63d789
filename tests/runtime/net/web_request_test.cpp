/*
 * Sends requests through rt::WebClient to the loopback server and checks what arrives there, and
 * that a reply reaches its own handler or, once the request is given up, none. WebRequests records
 * the last request on a server thread and the test reads it after the outcome is in, with one
 * mutex over both. OverlappingRequests counts arrivals with atomics, so that its handlers can hold
 * replies back until two requests are open.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "tests/runtime/net/net_test_loop.h"

namespace {

using Fields = std::multimap<std::string, std::string>;

struct SeenRequest {
  std::string method;
  Fields fields;
  std::string body;
  std::string content_type;
  std::string cache_control;
  std::string pragma;
};

struct WebRequests : test::NetTestLoop {
  WebRequests() {
    auto record = [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      seen.method = request.method;
      // params holds the decoded fields, from the query or from the form body, so one comparison
      // serves both forms; as a multimap it also shows a field sent twice.
      seen.fields = Fields(request.params.begin(), request.params.end());
      seen.body = request.body;
      seen.content_type = request.get_header_value("Content-Type");
      seen.cache_control = request.get_header_value("Cache-Control");
      seen.pragma = request.get_header_value("Pragma");
      response.set_content("OK", "text/plain");
    };
    server.server.Get("/script.php", record);
    server.server.Post("/script.php", record);
  }

  std::mutex mutex;
  SeenRequest seen;
};

// Names and values with characters that have a meaning in form encoding, besides non-ASCII text
// and an empty value. "%41" must arrive as those three characters and not as "A", and "1+1 2" with
// its plus and its space kept apart.
const rt::FormFields awkward_fields = {
    {"login", "Zoë Łukasz 学生"}, {"and", "fish & chips"}, {"equals", "a=b=c"}, {"plus", "1+1 2"},
    {"tt", "1700000000000"},      {"k&y=", "%41"},         {"empty", ""},
};

TEST_F(WebRequests, GetAndFormPostSendExactlyTheirFields) {
  for (auto form : {rt::WebRequest::Form::get, rt::WebRequest::Form::form_post}) {
    auto request = rt::WebRequest::get(server.url("/script.php"), awkward_fields);
    request.form = form;
    auto outcome = fetch(request);
    ASSERT_FALSE(outcome.failed()) << outcome.failure->text;
    EXPECT_EQ(outcome.reply, "OK");
    // Taken after fetch and freed at the end of each pass; held over the next fetch, it would
    // block the handler and with it the reply.
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.method, form == rt::WebRequest::Form::get ? "GET" : "POST");
    EXPECT_EQ(seen.fields, Fields(awkward_fields.begin(), awkward_fields.end()));
    if (form == rt::WebRequest::Form::form_post) {
      EXPECT_EQ(seen.content_type, "application/x-www-form-urlencoded");
    }
  }
}

TEST_F(WebRequests, JsonPostSendsItsTextUnchanged) {
  // Holds &, +, < and escaped quotes, which form encoding would change.
  const std::string json = R"({"userID":"pupil & one","activity_id":7,"activity_data":"<a b=\"c\">+</a>"})";
  auto outcome = fetch(rt::WebRequest::json_post(server.url("/script.php"), json));
  ASSERT_FALSE(outcome.failed()) << outcome.failure->text;
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, json);
  EXPECT_EQ(seen.content_type, "text/plain; charset=utf-8");
}

TEST_F(WebRequests, NoCacheAddsBothHeadersOnlyWhenAsked) {
  for (bool no_cache : {true, false}) {
    auto request = rt::WebRequest::get(server.url("/script.php"));
    request.no_cache = no_cache;
    ASSERT_FALSE(fetch(request).failed());
    std::lock_guard lock(mutex);
    // An absent header reads as an empty string, so the second pass shows that neither is sent.
    EXPECT_EQ(seen.cache_control, no_cache ? "no-cache" : "");
    EXPECT_EQ(seen.pragma, no_cache ? "no-cache" : "");
  }
}

struct OverlappingRequests : test::NetTestLoop {
  std::atomic<int> arrived = 0;
  std::atomic<bool> both_arrived = false;
};

TEST_F(OverlappingRequests, EachGetsItsOwnReply) {
  // The server answers neither until both are open, so the two are truly under way at once.
  server.server.Get("/echo", [this](const httplib::Request& request, httplib::Response& response) {
    // The increment is atomic, so just one of the two handlers sees 2 and frees both.
    if (++arrived == 2) both_arrived = true;
    test::LoopbackServer::stall_until(both_arrived);
    response.set_content("reply to " + request.get_param_value("n"), "text/plain");
  });
  // The handlers append, so one that ran twice would leave its text doubled.
  std::vector<std::string> replies(2);
  auto first = client.send(rt::WebRequest::get(server.url("/echo"), {{"n", "first"}}),
                           [&](const rt::WebOutcome& outcome) { replies[0] += outcome.reply; });
  auto second = client.send(rt::WebRequest::get(server.url("/echo"), {{"n", "second"}}),
                            [&](const rt::WebOutcome& outcome) { replies[1] += outcome.reply; });
  ASSERT_TRUE(pump_until([&] { return !first.active() && !second.active(); }));
  EXPECT_TRUE(both_arrived);
  EXPECT_EQ(replies[0], "reply to first");
  EXPECT_EQ(replies[1], "reply to second");
}

TEST_F(OverlappingRequests, CancelledOrDroppedRequestsRunNoHandler) {
  std::atomic<bool> released = false;
  server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
    ++arrived;
    test::LoopbackServer::stall_until(released);
    response.set_content("late", "text/plain");
  });
  int handled = 0;
  auto cancelled = client.send(rt::WebRequest::get(server.url("/slow")), [&](auto&) { ++handled; });
  // Held by pointer so that the test can destroy the handle at a chosen moment, while the request
  // is open.
  auto dropped = std::make_unique<rt::PendingRequest>(
      client.send(rt::WebRequest::get(server.url("/slow")), [&](auto&) { ++handled; }));
  ASSERT_TRUE(pump_until([&] { return arrived == 2; }));
  cancelled.cancel();
  dropped.reset();
  EXPECT_FALSE(cancelled.active());
  released = true;
  // released is set, so this one is not held; waiting for it gives the two earlier replies time to
  // arrive and run a handler that was wrongly kept.
  auto control = fetch(rt::WebRequest::get(server.url("/slow")));
  EXPECT_EQ(control.reply, "late");
  loop.advance(1);
  EXPECT_EQ(handled, 0);
}

}  // namespace
