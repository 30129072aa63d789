#pragma once
// A failure the recognizer reports as "ERROR": its code and its text, carried in the level as
// code "|&|" text.

#include <string>

namespace rt {

struct RecognizerFailure {
  static constexpr int other = 1;
  static constexpr int missing_file = 201;
  static constexpr int no_microphone = 10601;

  int code = other;
  std::string text;

  std::string level() const { return std::to_string(code) + "|&|" + text; }
};

}  // namespace rt
