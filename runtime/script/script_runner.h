#pragma once
// Plays a script against a running app: finds objects by name path, taps them through real hit testing,
// types into the focused field, waits on the loop's clock and takes snapshots.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/stage.h"
#include "runtime/script/script.h"

namespace rt {

class ScriptRunner {
 public:
  // Writes a PNG of the stage; false when it could not.
  using Snapshot = std::function<bool(const std::string& file)>;

  ScriptRunner(Stage& stage, Snapshot snapshot);

  // The first visible object, topmost first, whose own name and its ancestors' names end with `path` (one
  // name, or names joined by "."): "username_field_var" or "login_panel.username_field_var".
  static std::shared_ptr<DisplayObject> find(Stage& stage, std::string_view path);

  // Taps the middle of the object found by `path`; the tap reaches whatever takes input there.
  std::optional<std::string> tap(std::string_view path);
  // A press and a release at a point of the stage.
  void tap_at(double x, double y);
  // A press at the first point, moves frame by frame to the second over `seconds` of the loop's clock, and
  // a release there.
  void drag(double x1, double y1, double x2, double y2, double seconds);
  void type(std::string_view text);
  std::optional<std::string> key(std::string_view name);
  void wait(double seconds);
  // Waits until `path` finds an object; the reason when `seconds` of the loop's clock pass first.
  std::optional<std::string> until(std::string_view path, double seconds);

  // Runs each command in turn; the failing line and its reason, or nothing when all ran.
  std::optional<std::string> run(const std::vector<ScriptCommand>& commands);

 private:
  std::optional<std::string> run_one(const ScriptCommand& command);
  // Lets the loop run for `seconds` of its clock; with a manual clock real I/O still gets its turns.
  void let_time_pass(double seconds);

  Stage& stage_;
  Snapshot snapshot_;
};

}  // namespace rt
