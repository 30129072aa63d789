// The recognizer's wrapper on the real PocketSphinx extension, fed speech made by flite through the WAV
// microphone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pocketsphinxlib/PSRecognizer.h"
#include "runtime/media/microphone.h"
#include "tests/app/speech/speech_clock.h"
#include "tests/runtime/ext/speech_unit.h"

namespace {

// One status event of the recognizer, kept as plain text so that it can be checked after the event
// is gone.
struct report {
  std::string code;
  std::string level;
};

class RecognizerWrapperTest : public ::testing::Test {
 protected:
  // The WAV file is set through a static call, not on the recognizer, so it is cleared here to
  // keep one test's speech out of the next.
  ~RecognizerWrapperTest() override { rt::Microphone::use_wav_file({}); }

  // Clearing the reports first keeps those of an earlier recognizer from satisfying a wait on the
  // new one.
  void open() {
    reports.clear();
    recognizer = std::make_unique<app::PSRecognizer>();
    ASSERT_TRUE(recognizer->isOpened());
    recognizer->add_status_listener([this](const app::PSRecognizerStatusEvent& event) {
      reports.push_back({event.code, event.level});
    });
  }
  // Looks at everything since open(), so a wait for a code that was already reported ends at once.
  bool heard(const std::string& code) const {
    for (const auto& item : reports) {
      if (item.code == code) return true;
    }
    return false;
  }
  bool run_until_heard(const std::string& code) {
    return speech_test::run_until(loop, [&] { return heard(code); });
  }
  void init_words() {
    auto names = unit.word_grammars({"cat", "dog"});
    recognizer->init(unit.folder().string() + "/", ext_test::model_folder.string() + "/",
                     unit.word_dictionary().string(), names, unit.take_folder().string() + "/");
    ASSERT_TRUE(run_until_heard("INITIALIZED"));
  }

  // Declared before the recognizer and therefore destroyed after it.
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  ext_test::SpeechUnit unit;
  std::unique_ptr<app::PSRecognizer> recognizer;
  std::vector<report> reports;
};

TEST_F(RecognizerWrapperTest, ReportsOfTheExtensionComeThroughUnchanged) {
  open();
  init_words();
  recognizer->Switch("u1_dog");
  rt::Microphone::use_wav_file(unit.speech("dog", "dog"));
  recognizer->listen();
  ASSERT_TRUE(run_until_heard("ON_RESULT"));
  EXPECT_TRUE(heard("LISTENING_STARTED"));
  EXPECT_TRUE(heard("LISTENING_STOPPED"));
  // The loop stops as soon as the result is heard, so the result is expected to be the last
  // report.
  EXPECT_EQ(reports.back().level, "dog");

  recognizer->shutdown();
  EXPECT_TRUE(run_until_heard("ON_DESTROY"));
}

TEST_F(RecognizerWrapperTest, AMicrophoneThatCannotOpenIsError10601) {
  open();
  init_words();
  rt::Microphone::use_wav_file(unit.root() / "no such file.wav");
  recognizer->listen();
  ASSERT_TRUE(run_until_heard("ERROR"));
  std::string level;
  for (const auto& item : reports) {
    if (item.code == "ERROR") level = item.level;
  }
  // Only the first eight characters count: the five digits and the "|&|" separator. The text after
  // them is free to vary.
  EXPECT_EQ(level.substr(0, 8), "10601|&|");
}

TEST_F(RecognizerWrapperTest, DroppingTheWrapperWhileListeningReleasesTheRecognizer) {
  open();
  init_words();
  rt::Microphone::use_wav_file(unit.speech("cat", "cat"));
  recognizer->listen();
  ASSERT_TRUE(run_until_heard("LISTENING_STARTED"));
  recognizer.reset();
  auto count = reports.size();
  // The condition is never true, so the loop runs to its limit of 2, giving late reports time to
  // arrive. The count must not move.
  speech_test::run_until(
      loop, [] { return false; }, 2);
  EXPECT_EQ(reports.size(), count);
  // The microphone is free again: a new recognizer listens and hears.
  open();
  init_words();
  // The WAV file set for the dropped recognizer is still in place, so it is not set again.
  recognizer->listen();
  EXPECT_TRUE(run_until_heard("ON_RESULT"));
}

}  // namespace
