/*
 * Sends one GET to the web server's root and turns its outcome into a success or an error event.
 */
#include "app/networking_package/internet_connection_check_function.h"

#include "app/misc_package/statics.h"
#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"

namespace app {

internet_connection_check_function::internet_connection_check_function()
    : _urlToCheck(root_of(statics::app_webserver())) {}

std::string internet_connection_check_function::root_of(const std::string& address) {
  auto scheme_end = address.find("://");
  auto authority = scheme_end == std::string::npos ? 0 : scheme_end + 3;
  auto path = address.find_first_of("/?#", authority);
  return address.substr(0, path) + "/";
}

void internet_connection_check_function::check() {
  rt::Loop* loop = rt::Loop::current_or_null();
  if (!loop) return report(false);
  auto request = rt::WebRequest::get(_urlToCheck);
  request.no_cache = true;
  request.idle_timeout_seconds = idle_delay / 1000.0;
  request_ = loop->service<rt::WebClient>().send(
      std::move(request), [self = shared_from_this()](const rt::WebOutcome& outcome) {
        bool answered = !outcome.failed() && !outcome.reply.empty();
        self->report(answered && outcome.reply.find(self->_contentToCheck) != std::string::npos);
      });
}

void internet_connection_check_function::report(bool reachable) {
  dispatch(reachable ? EVENT_SUCCESS : EVENT_ERROR);
}

}  // namespace app
