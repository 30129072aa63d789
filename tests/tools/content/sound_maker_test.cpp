#include "tools/content/sound_maker.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/fs/storage.h"
#include "tools/content/temporary_folder.h"

namespace content {
namespace {

// Without the speech programs a sound fails as a value naming the program, and no file is left behind.
TEST(SoundMaker, AMissingProgramIsAnErrorAndLeavesNoFile) {
  TemporaryFolder folder("sound_maker_test_");
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (folder.path() / "no_programs").c_str(), 1);
  auto error = SoundMaker(folder.path()).speak("Well done!", folder.path() / "done.mp3");
  setenv("PATH", path.c_str(), 1);
  EXPECT_NE(error.find("flite: cannot start"), std::string::npos) << error;
  EXPECT_FALSE(rt::fs::exists(folder.path() / "done.mp3"));
}

}  // namespace
}  // namespace content
