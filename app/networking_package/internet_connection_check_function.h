#pragma once
// The reachability check: one GET of the web server's root, with the cache off both ways and an idle
// time-out of 20 s, reported by exactly one event: "success" when a non-empty reply came, else "error".
// Made shared (std::make_shared); a check keeps itself alive until it has reported.
//
//   auto checker = std::make_shared<internet_connection_check_function>();
//   checker->add_listener(internet_connection_check_function::EVENT_SUCCESS, ...);
//   checker->check();

#include <memory>
#include <string>

#include "runtime/display/event_dispatcher.h"
#include "runtime/net/pending_request.h"

namespace app {

class internet_connection_check_function
    : public rt::EventDispatcher,
      public std::enable_shared_from_this<internet_connection_check_function> {
 public:
  static inline const std::string EVENT_SUCCESS = "success";
  static inline const std::string EVENT_ERROR = "error";
  static constexpr int idle_delay = 20000;

  internet_connection_check_function();

  // Starts the one check of this object. Without a loop to send on, "error" comes at once.
  void check();

  // The server of `statics::app_webserver()` with no path: "scheme://host[:port]/".
  static std::string root_of(const std::string& address);

 private:
  void report(bool reachable);

  std::string _urlToCheck;
  // Text a reply must contain: none, so every non-empty reply passes.
  std::string _contentToCheck;
  rt::PendingRequest request_;
};

}  // namespace app
