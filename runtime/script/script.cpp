/*
 * Turns script text into a list of commands, stopping at the first line that does not fit.
 * parse_script splits off a line's first word, kind_of maps it to a kind, and fill checks the
 * remaining words and stores them as text, points or seconds. Reasons travel back as optional
 * strings, and parse_script puts the line number in front. Nothing is kept between calls.
 */
#include "runtime/script/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace rt {
namespace {

// Cuts spaces, tabs and carriage returns from both ends, so a script with CRLF line ends reads the
// same; a blank text gives an empty string.
std::string trim(const std::string& text) {
  auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  auto end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::optional<double> parse_seconds(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check makes the whole text count: "2.5" passes, "2.5s" does not. Infinity, NaN and
  // negatives are refused too, since the result is used as a duration.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// The numbers of a line's words, when every word is one.
std::optional<std::vector<double>> numbers_of(const std::string& rest) {
  std::istringstream words(rest);
  std::vector<double> numbers;
  for (std::string word; words >> word;) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    numbers.push_back(value);
  }
  // No words give an empty list, not nullopt, so callers check the size as well.
  return numbers;
}

// Fills `command` from the words after the verb; returns the reason when they do not fit.
std::optional<std::string> fill(ScriptCommand& command, const std::string& rest) {
  using Kind = ScriptCommand::Kind;
  if (command.kind == Kind::type) {
    command.argument = rest;  // typed text keeps its inner spaces
    return std::nullopt;
  }
  if (rest.empty()) return "missing argument";
  if (command.kind == Kind::wait) {
    auto seconds = parse_seconds(rest);
    if (!seconds) return "not a number of seconds: " + rest;
    command.seconds = *seconds;
    return std::nullopt;
  }
  if (command.kind == Kind::drag) {
    auto numbers = numbers_of(rest);
    if (!numbers || numbers->size() != 5 || numbers->back() < 0) return "drag takes X1 Y1 X2 Y2 SECONDS: " + rest;
    command.seconds = numbers->back();
    command.points.assign(numbers->begin(), numbers->end() - 1);
    return std::nullopt;
  }
  if (command.kind == Kind::tap) {
    // Two numbers are a point of the stage; anything else is a name path.
    if (auto numbers = numbers_of(rest); numbers && numbers->size() == 2) {
      // "tap 120 80" becomes tap_at with points {120, 80}, while "tap 120" has one number and
      // stays a name path.
      command.kind = Kind::tap_at;
      command.points = *numbers;
      return std::nullopt;
    }
  }
  if (command.kind == Kind::until) {
    // With "panel.ok 2.5" the path is panel.ok and the limit 2.5; without a space substr takes the
    // whole rest and the 10 stands.
    auto space = rest.find(' ');
    command.argument = rest.substr(0, space);
    command.seconds = 10;
    if (space != std::string::npos) {
      auto seconds = parse_seconds(trim(rest.substr(space + 1)));
      if (!seconds) return "not a number of seconds: " + rest.substr(space + 1);
      command.seconds = *seconds;
    }
    return std::nullopt;
  }
  command.argument = rest;
  return std::nullopt;
}

std::optional<ScriptCommand::Kind> kind_of(const std::string& verb) {
  using Kind = ScriptCommand::Kind;
  if (verb == "tap") return Kind::tap;
  if (verb == "drag") return Kind::drag;
  if (verb == "type") return Kind::type;
  if (verb == "key") return Kind::key;
  if (verb == "wait") return Kind::wait;
  if (verb == "until") return Kind::until;
  if (verb == "snapshot") return Kind::snapshot;
  if (verb == "camera") return Kind::camera;
  if (verb == "mic") return Kind::mic;
  return std::nullopt;
}

}  // namespace

ScriptParse parse_script(const std::string& text) {
  ScriptParse parse;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    auto space = line.find(' ');
    std::string verb = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (verb == "type") {
      // Typed text keeps its trailing spaces: take it from the line as written.
      std::string untrimmed = raw.substr(raw.find_first_not_of(" \t"));
      if (!untrimmed.empty() && untrimmed.back() == '\r') untrimmed.pop_back();
      // Skips the verb and one separating space, so a second space after "type" is typed; a bare
      // "type" gives an empty text rather than a substr past the end.
      rest = untrimmed.size() > verb.size() ? untrimmed.substr(verb.size() + 1) : "";
    } else {
      rest = trim(rest);
    }
    auto kind = kind_of(verb);
    if (!kind) {
      parse.error = "line " + std::to_string(number) + ": unknown command: " + verb;
      return parse;
    }
    ScriptCommand command{*kind, "", 0, {}, number, line};
    if (auto reason = fill(command, rest)) {
      // Commands parsed before this line stay in the result, so a caller has to look at error
      // before playing them.
      parse.error = "line " + std::to_string(number) + ": " + *reason;
      return parse;
    }
    parse.commands.push_back(std::move(command));
  }
  return parse;
}

}  // namespace rt
