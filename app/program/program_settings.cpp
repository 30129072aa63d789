/*
 * Builds the program's settings from two sources through one function, apply, which checks a value
 * and stores it under its flag name. The environment is read first and the command line second, so
 * a flag overwrites what the environment set. The first value that does not fit ends the parse,
 * with its reason in the result. Number parsers accept a text when it is used up to its last
 * character, so trailing letters are refused.
 */
#include "app/program/program_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace app {
namespace {

// Each side must be a whole number from 1 to 16384. "1280x800" passes, while "1280x800x2" fails
// because its second part, "800x2", is not used up by the number.
std::optional<screen_size> parse_size(const std::string& text) {
  auto cross = text.find('x');
  if (cross == std::string::npos) return std::nullopt;
  screen_size size;
  auto parse = [](const std::string& part, int& value) {
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && value > 0 && value <= 16384;
  };
  if (!parse(text.substr(0, cross), size.width) || !parse(text.substr(cross + 1), size.height)) {
    return std::nullopt;
  }
  return size;
}

std::optional<double> parse_seconds(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan" as doubles, so finiteness needs its own test. Zero is
  // accepted.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// "identifier=state" pairs joined with "&", the states whole numbers; none when the text is not that.
std::optional<std::vector<std::pair<std::string, int>>> parse_permissions(std::string_view text) {
  std::vector<std::pair<std::string, int>> answers;
  while (!text.empty()) {
    // For the last pair find returns npos, and substr then takes all the text that is left.
    const auto pair = text.substr(0, text.find('&'));
    const auto equals = pair.find('=');
    int state = 0;
    if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
    auto [end, error] = std::from_chars(pair.data() + equals + 1, pair.data() + pair.size(), state);
    if (error != std::errc() || end != pair.data() + pair.size()) return std::nullopt;
    answers.emplace_back(std::string(pair.substr(0, equals)), state);
    // The pair goes together with its "&", but the last pair has none, and remove_prefix must not
    // pass the end. In "a=1&b=0" the first step removes 4 characters and the second min(4, 3) = 3.
    text.remove_prefix(std::min(pair.size() + 1, text.size()));
  }
  return answers;
}

// Applies one setting by its flag name (without "--"); returns the reason when the value does not fit.
std::optional<std::string> apply(program_settings& settings, const std::string& name,
                                 const std::string& value) {
  if (name == "headless") {
    // Values other than "0" and "false" switch it on, the empty text included.
    settings.headless = value != "0" && value != "false";
  } else if (name == "storage") {
    settings.storage = value;
  } else if (name == "appdir") {
    settings.appdir = value;
  } else if (name == "server") {
    settings.server = value;
  } else if (name == "screen" || name == "visible") {
    auto size = parse_size(value);
    if (!size) return "--" + name + " takes WIDTHxHEIGHT, not " + value;
    if (name == "screen") settings.screen = *size;
    else settings.visible = size;
  } else if (name == "os") {
    settings.os = value;
  } else if (name == "mic") {
    settings.mic = value;
  } else if (name == "camera") {
    settings.camera = value;
  } else if (name == "permissions") {
    auto answers = parse_permissions(value);
    if (!answers) return "--permissions takes identifier=state pairs joined with &, not " + value;
    settings.permissions = std::move(*answers);
  } else if (name == "script") {
    settings.script = value;
  } else if (name == "run-for") {
    settings.run_for = parse_seconds(value);
    // An empty optional here means the text was no valid time, since the setting was given.
    if (!settings.run_for) return "--run-for takes seconds, not " + value;
  } else if (name == "snapshot") {
    settings.snapshot = value;
  } else if (name == "random-seed") {
    std::uint64_t seed = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (error != std::errc() || end != value.data() + value.size()) return "--random-seed takes a whole number, not " + value;
    settings.random_seed = seed;
  } else {
    return "unknown setting --" + name;
  }
  return std::nullopt;
}

// The names looked up in the environment. A setting added to apply must be added here too, or it
// can be set by flag alone.
const std::vector<std::string>& setting_names() {
  static const std::vector<std::string> names{"headless", "storage", "appdir",   "server",     "screen",
                                              "visible",  "os",      "mic",      "camera",     "permissions",
                                              "script",   "run-for", "snapshot", "random-seed"};
  return names;
}

// Turns "run-for" into "APP_RUN_FOR". The lambda takes an unsigned char because toupper is
// undefined for negative values other than EOF.
std::string environment_name(std::string name) {
  std::replace(name.begin(), name.end(), '-', '_');
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return "APP_" + name;
}

}  // namespace

settings_parse parse_program_settings(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& environment) {
  settings_parse result;
  std::map<std::string, std::string> from_environment;
  for (const auto& entry : environment) {
    auto equals = entry.find('=');
    // The split is at the first "=", so a value may hold more of them, as APP_PERMISSIONS=a=1&b=0
    // does.
    if (equals != std::string::npos) from_environment[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  for (const auto& name : setting_names()) {
    auto found = from_environment.find(environment_name(name));
    if (found == from_environment.end()) continue;
    if (auto error = apply(result.settings, name, found->second)) {
      result.error = *error;
      // A bad environment value ends the parse before the flags are read, even if a flag would
      // have replaced it.
      return result;
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    if (argument.rfind("--", 0) != 0) {
      result.error = "unexpected argument " + argument;
      return result;
    }
    std::string name = argument.substr(2);
    std::string value;
    if (auto equals = name.find('='); equals != std::string::npos) {
      // The value is cut out before the name is shortened, because both come from the same text.
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    } else if (name == "headless") {
      // This flag does not take the next argument as its value: "--headless=0" switches it off,
      // but in "--headless 0" the "0" is an unexpected argument.
      value = "1";
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as it stands, even when it begins with "--".
      value = arguments[++i];
    } else {
      result.error = "--" + name + " needs a value";
      return result;
    }
    // Flags are applied in order, so the last of several equal flags wins.
    if (auto error = apply(result.settings, name, value)) {
      result.error = *error;
      return result;
    }
  }
  return result;
}

std::string program_usage() {
  return "usage: app [--headless] [--storage DIR] [--appdir DIR] [--server URL] [--screen WxH]\n"
         "           [--visible WxH] [--os TEXT] [--mic FILE] [--camera FILE] [--permissions ID=STATE&...]\n"
         "           [--script FILE] [--run-for SECONDS] [--snapshot FILE] [--random-seed N]\n"
         "Each setting may also come from the environment as APP_<NAME> (APP_RUN_FOR, APP_STORAGE, ...).\n";
}

}  // namespace app
