#pragma once
// A script of what a child does: taps, typing, keys, waits, snapshots and the picture the camera sees, one
// command a line. Demos and
// tests play it against the running app.

#include <optional>
#include <string>
#include <vector>

namespace rt {

struct ScriptCommand {
  enum class Kind { tap, type, key, wait, until, snapshot, camera };
  Kind kind;
  std::string argument;  // the path, text, key name or file
  double seconds = 0;    // wait: how long; until: the longest to wait
  int line = 0;
  std::string source;    // the line as written, for failure reports
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::optional<std::string> error;  // "line N: reason"
};

// Blank lines and lines starting with "#" are skipped. `until` waits 10 s unless told.
ScriptParse parse_script(const std::string& text);

}  // namespace rt
