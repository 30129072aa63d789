/*
 * Walks the arguments as pairs of name and value and fills a fresh set of options, so names not
 * given keep their defaults and a repeated name takes its last value. The first problem ends the
 * parse with an error text and no options.
 */
#include "tools/teacher_station/station_options.h"

#include <charconv>

namespace station {

StationOptionsParse StationOptions::parse(const std::vector<std::string>& arguments) {
  StationOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name != "--port" && name != "--qr" && name != "--bind") return {{}, "unknown argument " + name};
    if (i + 1 >= arguments.size()) return {{}, name + " needs a value"};
    // Moves past the value, which is taken even if it looks like a name: "--qr --port" sets the
    // picture path to "--port".
    const std::string& value = arguments[++i];
    if (name == "--port") {
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.port);
      // The end test refuses text such as "80x", which from_chars would read as 80.
      if (error != std::errc{} || end != value.data() + value.size() || options.port < 0 || options.port > 65535) {
        return {{}, "--port needs a number from 0 to 65535"};
      }
    } else if (name == "--qr") {
      options.qr_path = value;
    } else {
      options.bind_address = value;
    }
  }
  return {options, {}};
}

std::string StationOptions::usage() { return "usage: teacher_station [--port N] [--qr FILE] [--bind ADDRESS]\n"; }

}  // namespace station
