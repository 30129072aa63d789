// The program: runs the app in a window, or headless with --headless.

#include <cstdio>
#include <string>
#include <vector>

#include "app/program/app_session.h"

extern char** environ;

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Help is recognised as the first argument; later on, "--help" goes through the settings parser
  // like other flags.
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(app::program_usage().c_str(), stdout);
    return 0;
  }
  std::vector<std::string> environment;
  // The environment array ends with a null pointer.
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  auto parse = app::parse_program_settings(arguments, environment);
  if (parse.error) {
    std::fprintf(stderr, "app: %s\n%s", parse.error->c_str(), app::program_usage().c_str());
    // Status 2 marks settings that do not parse, apart from the 1 of a run that failed.
    return 2;
  }
  app::app_session session(parse.settings, std::make_unique<rt::RealClock>());
  if (auto reason = session.open_host()) std::fprintf(stderr, "app: no window (%s), running headless\n", reason->c_str());
  std::string error;
  int status = session.run(error);
  if (status != 0) std::fprintf(stderr, "app: %s\n", error.c_str());
  return status;
}
