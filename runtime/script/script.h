#pragma once
// A script of what a child does: taps, typing, keys, waits, snapshots, the picture the camera sees and what
// the microphone hears, one command a line. Demos and tests play it against the running app.

#include <optional>
#include <string>
#include <vector>

namespace rt {

struct ScriptCommand {
  enum class Kind { tap, tap_at, drag, type, key, wait, until, snapshot, camera, mic };
  Kind kind;
  std::string argument;  // the path, text, key name or file
  double seconds = 0;    // wait: how long; until: the longest to wait; drag: how long the pointer moves
  std::vector<double> points;  // tap_at: x y; drag: x1 y1 x2 y2 (stage coordinates)
  int line = 0;
  std::string source;    // the line as written, for failure reports
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::optional<std::string> error;  // "line N: reason"
};

// Blank lines and lines starting with "#" are skipped. `until` waits 10 s unless told. `tap X Y` taps a
// point of the stage, `drag X1 Y1 X2 Y2 SECONDS` presses at the first point, moves to the second on the
// clock and releases there. `mic FILE` names the WAV file that every later listening hears, `mic none` a
// quiet room.
ScriptParse parse_script(const std::string& text);

}  // namespace rt
