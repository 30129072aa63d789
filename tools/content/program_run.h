#pragma once
// Runs another program (flite, sox, lame) from an argument vector, never through a shell, and waits for it.
// Its output goes nowhere; its error stream stays the caller's so that a failing tool explains itself.

#include <string>
#include <vector>

namespace content {

class ProgramRun {
 public:
  // Empty when the program ran and exited with status 0; else what went wrong.
  static std::string run(const std::vector<std::string>& arguments);
};

}  // namespace content
