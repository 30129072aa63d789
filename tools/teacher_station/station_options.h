#pragma once
// The teacher_station program's command line: --port N (0 picks a free port), --qr FILE (where the QR
// picture goes), --bind ADDRESS (127.0.0.1 unless a LAN address is given).

#include <optional>
#include <string>
#include <vector>

namespace station {

struct StationOptionsParse;

struct StationOptions {
  int port = 0;
  std::string qr_path;
  std::string bind_address = "127.0.0.1";

  static StationOptionsParse parse(const std::vector<std::string>& arguments);
  static std::string usage();
};

struct StationOptionsParse {
  std::optional<StationOptions> options;
  std::string error;
};

}  // namespace station
