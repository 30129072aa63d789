/*
 * Plays parsed commands against a stage one after another. run hands each command to run_one,
 * which calls the matching action; pointer, text and key actions go straight into the stage, while
 * drag, wait and until spend time through let_time_pass. Objects are looked up afresh in the
 * stage's tree when a path is used, so none is held between commands. An action that can fail
 * returns a reason, and run stops there.
 */
#include "runtime/script/script_runner.h"

#include <algorithm>
#include <map>
#include <vector>

#include "runtime/ext/qr/qr_scanner.h"
#include "runtime/media/microphone.h"

namespace rt {
namespace {

// A path without a dot gives one name, and "a.b" gives a and b. The views point into the caller's
// text, which must outlive them.
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> names;
  while (true) {
    auto dot = path.find('.');
    names.push_back(path.substr(0, dot));
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return names;
}

// Compares from the last name upwards through the parents without gaps: "panel.ok" fits an ok
// whose direct parent is panel, whatever lies above.
bool path_matches(const DisplayObject& object, const std::vector<std::string_view>& names) {
  const DisplayObject* at = &object;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!at || at->name() != *name) return false;
    at = at->parent();
  }
  return true;
}

// Topmost first: a container's children from the last added, each subtree before the container itself.
std::shared_ptr<DisplayObject> find_visible(const std::shared_ptr<DisplayObject>& object,
                                            const std::vector<std::string_view>& names) {
  // A hidden container ends the search of its whole subtree, even when children in it are visible
  // themselves.
  if (!object->visible()) return nullptr;
  if (auto* container = dynamic_cast<Container*>(object.get())) {
    const auto& children = container->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (auto found = find_visible(*child, names)) return found;
    }
  }
  return path_matches(*object, names) ? object : nullptr;
}

const std::map<std::string_view, Key>& key_names() {
  static const std::map<std::string_view, Key> names{
      {"Enter", Key::enter}, {"Backspace", Key::backspace}, {"Delete", Key::delete_forward},
      {"Tab", Key::tab},     {"Escape", Key::escape},       {"Left", Key::left},
      {"Right", Key::right}, {"Up", Key::up},               {"Down", Key::down},
      {"Home", Key::home},   {"End", Key::end},             {"Back", Key::back}};
  return names;
}

}  // namespace

ScriptRunner::ScriptRunner(Stage& stage, Snapshot snapshot) : stage_(stage), snapshot_(std::move(snapshot)) {}

std::shared_ptr<DisplayObject> ScriptRunner::find(Stage& stage, std::string_view path) {
  return find_visible(stage.shared_from_this(), split_path(path));
}

std::optional<std::string> ScriptRunner::tap(std::string_view path) {
  auto object = find(stage_, path);
  if (!object) return "nothing visible is named " + std::string(path);
  const Point middle = object->bounds_in(nullptr).centre();
  tap_at(middle.x, middle.y);
  return std::nullopt;
}

void ScriptRunner::tap_at(double x, double y) {
  stage_.pointer_move(x, y);
  stage_.pointer_down(x, y);
  stage_.pointer_up(x, y);
}

void ScriptRunner::drag(double x1, double y1, double x2, double y2, double seconds) {
  Loop& loop = stage_.loop();
  stage_.pointer_move(x1, y1);
  stage_.pointer_down(x1, y1);
  const double start = loop.now();
  // Zero seconds skips the loop and with it the division below. The 1e-9 absorbs rounding in the
  // summed clock, which could otherwise cost one more tiny step.
  while (seconds > 0 && loop.now() - start < seconds - 1e-9) {
    let_time_pass(std::min(loop.frame_interval(), start + seconds - loop.now()));
    // From x 0 to 100 over 2 s, 0.5 s in gives a share of 0.25 and x 25. The cap keeps a clock
    // that ran past the end from overshooting the target.
    const double share = std::min((loop.now() - start) / seconds, 1.0);
    stage_.pointer_move(x1 + (x2 - x1) * share, y1 + (y2 - y1) * share);
  }
  // Lands exactly on the end point, also when the loop made no step.
  stage_.pointer_move(x2, y2);
  stage_.pointer_up(x2, y2);
}

void ScriptRunner::type(std::string_view text) { stage_.text_input(text); }

std::optional<std::string> ScriptRunner::key(std::string_view name) {
  auto found = key_names().find(name);
  if (found == key_names().end()) return "unknown key " + std::string(name);
  stage_.key_down(found->second);
  return std::nullopt;
}

void ScriptRunner::let_time_pass(double seconds) {
  Loop& loop = stage_.loop();
  double end = loop.now() + seconds;
  if (!loop.is_manual()) {
    loop.pump_until([&] { return loop.now() >= end || loop.quitting(); }, seconds + 1);
    return;
  }
  // Frame by frame, with a short real wait each step so replies from real servers can arrive.
  while (loop.now() < end - 1e-9) {
    // With a frame of 0.04 s, 0.1 s is passed as 0.04, 0.04 and 0.02, so the clock stops at the
    // end and not a frame later.
    loop.advance(std::min(loop.frame_interval(), end - loop.now()));
    loop.turn(0.001);
  }
}

void ScriptRunner::wait(double seconds) { let_time_pass(seconds); }

std::optional<std::string> ScriptRunner::until(std::string_view path, double seconds) {
  Loop& loop = stage_.loop();
  double end = loop.now() + seconds;
  while (!find(stage_, path)) {
    // Looked at only after a failed find, so an object already there costs no time and one that
    // appears in the last step still counts.
    if (loop.now() >= end - 1e-9) {
      return "nothing visible is named " + std::string(path) + " after " + std::to_string(seconds) + " s";
    }
    let_time_pass(std::min(loop.frame_interval(), end - loop.now()));
  }
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::run_one(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::tap:
      return tap(command.argument);
    case Kind::tap_at:
      // Indexing is unchecked: a command not built by parse_script must bring two points here and
      // four for drag.
      tap_at(command.points[0], command.points[1]);
      return std::nullopt;
    case Kind::drag:
      drag(command.points[0], command.points[1], command.points[2], command.points[3], command.seconds);
      return std::nullopt;
    case Kind::type:
      type(command.argument);
      return std::nullopt;
    case Kind::key:
      return key(command.argument);
    case Kind::wait:
      wait(command.seconds);
      return std::nullopt;
    case Kind::until:
      return until(command.argument, command.seconds);
    case Kind::snapshot:
      // An empty snapshot function is tested first, since calling it would throw.
      if (!snapshot_ || !snapshot_(command.argument)) return "could not write " + command.argument;
      return std::nullopt;
    case Kind::camera:
      QrScanner::set_camera_picture(command.argument);
      return std::nullopt;
    case Kind::mic:
      if (command.argument == "none") {
        Microphone::use_silence();
      } else {
        Microphone::use_wav_file(command.argument);
      }
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const auto& command : commands) {
    if (auto reason = run_one(command)) {
      return "line " + std::to_string(command.line) + " (" + command.source + "): " + *reason;
    }
  }
  return std::nullopt;
}

}  // namespace rt
