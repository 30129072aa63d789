#include "tools/content/program_run.h"

#include <gtest/gtest.h>

namespace content {
namespace {

struct RunCase {
  std::vector<std::string> arguments;
  std::string error_part;  // empty: the run succeeds
};

class ProgramRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ProgramRunTest, ReportsTheOutcomeAsAValue) {
  auto error = ProgramRun::run(GetParam().arguments);
  if (GetParam().error_part.empty()) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().error_part), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRunTest,
    testing::Values(RunCase{{"true"}, ""}, RunCase{{"false"}, "false exited with status 1"},
                    RunCase{{"no_such_program_anywhere"}, "no_such_program_anywhere: cannot start"},
                    RunCase{{}, "no program"},
                    // Arguments reach the program as they are: no shell splits or expands them.
                    RunCase{{"test", "a;b $(x) *", "=", "a;b $(x) *"}, ""}));

}  // namespace
}  // namespace content
