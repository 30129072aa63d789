#pragma once
// The school_server program's command line:
//   --data DIR (required)  --bind ADDRESS (127.0.0.1)  --port N (0: a free one)  --base PATH (/)
//   --silent-root  --empty-root  --stall SCRIPT=SECONDS  --answer SCRIPT=WORD  --http-status SCRIPT=CODE

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/school_server/server_switches.h"

namespace school {

class ServerOptions {
 public:
  struct Parsed;
  static Parsed parse(const std::vector<std::string>& arguments);
  static const char* usage();

  // Sets the switches the options ask for.
  void apply_to(ServerSwitches& switches) const;

  std::filesystem::path data_folder;
  std::string bind_address = "127.0.0.1";
  int port = 0;
  std::string base_path = "/";
  ServerSwitches::RootMode root_mode = ServerSwitches::RootMode::answer;
  std::vector<std::pair<std::string, std::chrono::milliseconds>> stalls;
  std::vector<std::pair<std::string, std::string>> status_words;
  std::vector<std::pair<std::string, int>> http_statuses;
};

struct ServerOptions::Parsed {
  std::optional<ServerOptions> options;
  std::string error;
};

}  // namespace school
