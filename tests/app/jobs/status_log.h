#pragma once
// Everything a manager reported under "status", in order, as plain values.

#include <string>
#include <vector>

#include "app/ManagerEventSource.h"

namespace jobs_test {

struct heard_event {
  std::string type;
  int code = 0;
  std::string data;
};

class status_log {
 public:
  explicit status_log(app::ManagerEventSource& source) {
    source.add_status_listener([this](const app::ManagerEvent& event) {
      events.push_back({event.METype(), event.MECode(), event.MEData});
    });
  }

  bool ended() const { return !events.empty() && events.back().type != "ON_PROGRESS"; }
  const heard_event& last() const { return events.back(); }
  std::vector<double> progress() const {
    std::vector<double> fractions;
    for (const auto& event : events) {
      if (event.type == "ON_PROGRESS") fractions.push_back(std::stod(event.data));
    }
    return fractions;
  }
  // The reports that end a job; a job sends exactly one.
  int endings() const {
    int count = 0;
    for (const auto& event : events) count += event.type != "ON_PROGRESS";
    return count;
  }

  std::vector<heard_event> events;
};

}  // namespace jobs_test
