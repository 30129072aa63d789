#pragma once
// The program's settings: flags, or the same names upper-cased with an "APP_" prefix in the environment
// (--run-for is APP_RUN_FOR). A flag wins over the environment.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct screen_size {
  int width = 0;
  int height = 0;
};

struct program_settings {
  bool headless = false;
  std::string storage;     // the private storage folder
  std::string appdir;      // the read-only application folder
  std::string server;      // the web server's base address
  screen_size screen{1280, 800};
  std::optional<screen_size> visible;  // visible bounds, when smaller than the screen
  std::string os;          // replaces the operating-system text (tests take the iOS branches with it)
  std::string mic;         // a WAV file to use as the microphone
  std::string camera;      // a PNG picture that the QR scanner's camera sees
  // How the runtime-permission request is answered, by identifier; the others are granted.
  std::vector<std::pair<std::string, int>> permissions;
  std::string script;
  std::optional<double> run_for;
  std::string snapshot;    // written when the run ends
  std::optional<std::uint64_t> random_seed;  // makes the app's random choices repeatable
};

struct settings_parse {
  program_settings settings;
  std::optional<std::string> error;
};

// `environment` is a list of "NAME=value" texts, as in environ.
settings_parse parse_program_settings(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& environment);

std::string program_usage();

}  // namespace app
