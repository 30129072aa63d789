/*
 * Drives the recognizer as an app would, by named calls on an extension context, and judges it by
 * the order and contents of the status reports that come back. A test loads search files and a
 * dictionary, may switch to a search, then listens to a generated WAV file; the result's level
 * holds the recognized words. Reports pile up in the session's one event list, so tests that
 * listen more than once look only past an index noted beforehand. Other tests read the recorded
 * take files, the mixer's output, or the errors of a failed start.
 */
#include "runtime/ext/speech/speech_recognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "runtime/ext/speech/speech_decoder.h"
#include "runtime/ext/speech/take_folder.h"
#include "runtime/media/mixer.h"
#include "runtime/media/wav_reader.h"
#include "tests/runtime/ext/recognizer_session.h"

namespace {

using ext_test::RecognizerSession;
using ext_test::SpeechUnit;
using Codes = std::vector<std::string>;

// Each word gets a grammar of its own. The order matters: the search of the first, "apple", is
// active until a switch.
const std::vector<std::string> words = {"apple", "banana", "yellow", "window", "elephant"};
const std::vector<std::string> sentences = {"the cat is on the mat", "i like to read books",
                                            "we play in the park", "my dog can run fast"};

double seconds_of(std::size_t samples) {
  return static_cast<double>(samples) / rt::SpeechDecoder::sample_rate;
}

class SpeechRecognizerTest : public ::testing::Test {
 protected:
  bool init_words() {
    return session.init(unit.folder(), unit.word_dictionary(), unit.word_grammars(words), unit.take_folder());
  }

  // Gives the level of the first ERROR only, or an empty string when none was reported.
  std::string error_level() const {
    for (const auto& event : session.events) {
      if (event.code == "ERROR") return event.level;
    }
    return {};
  }

  // Declared before the session, so the unit is destroyed after the session and its context.
  SpeechUnit unit;
  RecognizerSession session;
};

TEST_F(SpeechRecognizerTest, UnknownExtensionOrContextTypeGivesNoContext) {
  EXPECT_NE(session.context, nullptr);
  EXPECT_EQ(rt::ExtensionContext::create("com.brisklark.pocketsphinxlib", "Other"), nullptr);
  EXPECT_EQ(rt::ExtensionContext::create("com.example.none", "PSRecognizer"), nullptr);
}

TEST_F(SpeechRecognizerTest, EachSpokenWordIsRecognizedUnderItsGrammar) {
  ASSERT_TRUE(init_words());
  for (const auto& word : words) {
    // The switch comes before listen_to() notes its starting index, so the reports compared below
    // are those of this listening alone.
    session.context->call("PSRecSwitch", {std::string(SpeechUnit::prefix) + word});
    auto reports = session.listen_to(unit.speech(word, word));
    EXPECT_EQ(RecognizerSession::codes_of(reports),
              (Codes{"LISTENING_STARTED", "LISTENING_STOPPED", "ON_RESULT"}))
        << word;
    EXPECT_EQ(reports.back().level, word);
  }
}

TEST_F(SpeechRecognizerTest, WordSpokenAsSoonAsTheListeningStartsIsHeardAndEndsTheTake) {
  const std::vector<std::string> soft_starting_words = {"water", "mother"};
  ASSERT_TRUE(session.init(unit.folder(), unit.word_dictionary(), unit.word_grammars(soft_starting_words),
                           unit.take_folder()));
  for (const auto& word : soft_starting_words) {
    session.context->call("PSRecSwitch", {std::string(SpeechUnit::prefix) + word});
    for (int silence_ms : {0, 10, 500}) {
      auto name = word + " after " + std::to_string(silence_ms) + " ms";
      auto speech = unit.speech(word, word, SpeechUnit::starting_after(silence_ms / 1000.0));
      auto reports = session.listen_to(speech);
      EXPECT_EQ(RecognizerSession::codes_of(reports),
                (Codes{"LISTENING_STARTED", "LISTENING_STOPPED", "ON_RESULT"}))
          << name;
      EXPECT_EQ(reports.back().level, word) << name;
      // The take is compared with the whole WAV file, leading silence included. A take longer than
      // the file shows that recording went on past the file's end, and the upper limit that it did
      // not run on until a timeout.
      double spoken = seconds_of(rt::WavReader::read_file(speech)->samples.size());
      // A .raw take has no header and two bytes per sample, so half its size is the sample count.
      // It is read right after the result, so it must be completely written by then.
      double heard = seconds_of(std::filesystem::file_size(*rt::TakeFolder(unit.take_folder()).latest()) / 2);
      EXPECT_GT(heard, spoken) << name << ": the take holds all the speech";
      EXPECT_LT(heard, spoken + 1) << name << ": the take ends soon after the speech";
    }
  }
}

TEST_F(SpeechRecognizerTest, SpokenSentenceGivesItsWordsUnderTheUnitModel) {
  auto model = unit.sentence_model(sentences);
  ASSERT_TRUE(session.init(unit.folder(), unit.sentence_dictionary(), model, unit.take_folder()));
  // The language model's search is named by the bare prefix, with no word after it.
  session.context->call("PSRecSwitch", {std::string(SpeechUnit::prefix)});
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    auto reports = session.listen_to(unit.speech("sentence" + std::to_string(i), sentences[i]));
    // The code is asserted first because an ERROR also carries a level, with a code and a message
    // in place of words.
    ASSERT_EQ(reports.back().code, "ON_RESULT");
    EXPECT_EQ(reports.back().level, sentences[i]);
  }
}

TEST_F(SpeechRecognizerTest, SilenceAndNoiseAreNotRecognized) {
  ASSERT_TRUE(init_words());
  const std::pair<const char*, const char*> sounds[] = {
      {"silence", "trim 0 2"},
      {"white_noise", "synth 2 whitenoise vol 0.3"},
      {"hum", "synth 3 sine 50 vol 0.05"},
  };
  for (const auto& [name, effects] : sounds) {
    auto reports = session.listen_to(unit.sox_sound(name, effects));
    auto codes = RecognizerSession::codes_of(reports);
    // A sound may be cut off by the timeout or be found finished earlier, so three or four reports
    // are both right. With four, TIME_OUT stands between start and stop; the checks below count
    // from the back to fit either length.
    if (codes.size() == 4) {
      EXPECT_EQ(codes[1], "TIME_OUT") << name;
    }
    EXPECT_EQ(codes.front(), "LISTENING_STARTED") << name;
    EXPECT_EQ(codes[codes.size() - 2], "LISTENING_STOPPED") << name;
    EXPECT_EQ(codes.back(), "NOT_RECOGNIZED") << name;
  }
}

TEST_F(SpeechRecognizerTest, ListeningTimesOutOnTheLoopsClock) {
  ASSERT_TRUE(init_words());
  struct Case {
    const char* name;
    const char* effects;
    double timeout;
  };
  // The bursts repeat every 0.5 + 0.3 = 0.8 s, and sox's "repeat 24" makes 25 copies, 20 s in all.
  // Their gaps are too short to count as the end of speech, so the limit on the whole take applies
  // instead of the one for hearing no speech.
  const Case cases[] = {
      {"silence", "trim 0 1", rt::SpeechRecognizer::no_speech_timeout_seconds},
      {"low noise", "synth 6 whitenoise vol 0.002", rt::SpeechRecognizer::no_speech_timeout_seconds},
      {"steady noise", "synth 6 whitenoise vol 0.02", rt::SpeechRecognizer::no_speech_timeout_seconds},
      {"noise bursts with short gaps", "synth 0.5 whitenoise vol 0.3 pad 0 0.3 repeat 24",
       rt::SpeechRecognizer::longest_take_seconds},
  };
  for (const auto& test : cases) {
    rt::Microphone::use_wav_file(unit.sox_sound("sound", test.effects));
    auto first = session.events.size();
    session.context->call("PSRecListen");
    // The two advances bracket the timeout: nothing may be reported 0.1 s before it, and the
    // report must have come 0.1 s after it.
    session.loop.advance(test.timeout - 0.1);
    EXPECT_FALSE(session.has("TIME_OUT", first)) << test.name;
    session.loop.advance(0.2);
    ASSERT_TRUE(session.wait_for({"ON_RESULT", "NOT_RECOGNIZED"}, first)) << test.name;
    auto codes = RecognizerSession::codes_of(session.events);
    // The session is shared by the cases, so the reports of INITIALIZED and of earlier cases are
    // cut off before counting.
    codes.erase(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(first));
    // The fourth report is not checked by name, since noise may end in either ON_RESULT or
    // NOT_RECOGNIZED.
    ASSERT_EQ(codes.size(), 4u) << test.name;
    EXPECT_EQ(codes[0], "LISTENING_STARTED");
    EXPECT_EQ(codes[1], "TIME_OUT");
    EXPECT_EQ(codes[2], "LISTENING_STOPPED");
  }
}

TEST_F(SpeechRecognizerTest, StopListenEndsTheListeningWithOneResult) {
  ASSERT_TRUE(init_words());
  session.context->call("PSRecSwitch", {std::string(SpeechUnit::prefix) + "yellow"});
  rt::Microphone::use_wav_file(unit.speech("yellow", "yellow"));
  session.context->call("PSRecListen");
  session.loop.advance(0.7);
  session.context->call("PSRecStopListen");
  // The second stop must do nothing: the list compared below has one LISTENING_STOPPED and one
  // result.
  session.context->call("PSRecStopListen");
  ASSERT_TRUE(session.wait_for({"ON_RESULT", "NOT_RECOGNIZED"}));
  // Gives a surplus report time to arrive before the whole list is compared.
  session.loop.advance(1);
  EXPECT_EQ(RecognizerSession::codes_of(session.events),
            (Codes{"INITIALIZED", "LISTENING_STARTED", "LISTENING_STOPPED", "ON_RESULT"}));
}

TEST_F(SpeechRecognizerTest, SwitchChoosesTheSearchOfTheNextListening) {
  ASSERT_TRUE(init_words());
  EXPECT_EQ(session.listen_to(unit.speech("apple", "apple")).back().level, "apple")
      << "the first file's search is active at first";

  session.context->call("PSRecSwitch", {std::string(SpeechUnit::prefix) + "yellow"});
  rt::Microphone::use_wav_file(unit.speech("yellow", "yellow"));
  auto first = session.events.size();
  session.context->call("PSRecListen");
  // Switching during a listening must not touch the take under way: it still gives "yellow", and
  // "window" applies from the next one.
  session.context->call("PSRecSwitch", {std::string(SpeechUnit::prefix) + "window"});
  session.run_clock_until({"LISTENING_STOPPED"}, first, 5);
  ASSERT_TRUE(session.wait_for({"ON_RESULT"}, first));
  EXPECT_EQ(session.events.back().level, "yellow");
  EXPECT_EQ(session.listen_to(unit.speech("window", "window")).back().level, "window");

  session.context->call("PSRecSwitch", {std::string("u1_pear")});
  // This searches from the first report on, which works because no ERROR has come earlier in this
  // test; the new one is therefore also the last event.
  ASSERT_TRUE(session.wait_for({"ERROR"}));
  EXPECT_EQ(session.events.back().level, "1|&|no search named u1_pear");
}

TEST_F(SpeechRecognizerTest, TakesAreNumberedAfterTheHighestAndHoldTheMicrophonesSamples) {
  ASSERT_TRUE(init_words());
  std::filesystem::create_directories(unit.take_folder());
  // Only .raw files count for the numbering: after 7.raw come 8 and 9, although 12.txt has a
  // higher number. The second take is silence, which shows that takes without a result are kept
  // and numbered too.
  SpeechUnit::write(unit.take_folder() / "7.raw", "");
  SpeechUnit::write(unit.take_folder() / "12.txt", "");
  auto speech = unit.speech("apple", "apple");
  session.listen_to(speech);
  session.listen_to(unit.sox_sound("silence", "trim 0 1"));

  EXPECT_TRUE(std::filesystem::exists(unit.take_folder() / "8.raw"));
  EXPECT_TRUE(std::filesystem::exists(unit.take_folder() / "9.raw"));
  std::ifstream in(unit.take_folder() / "8.raw", std::ios::binary);
  std::vector<char> take{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto spoken = rt::WavReader::read_file(speech);
  ASSERT_TRUE(spoken);
  // Besides showing that the take goes on after the speech, this keeps the byte indices below
  // within the take.
  ASSERT_GT(take.size(), spoken->samples.size() * 2);
  for (std::size_t i = 0; i < spoken->samples.size(); ++i) {
    // Samples are stored low byte first. Going through uint8_t stops a signed char from spreading
    // its sign: bytes D4 FE give FED4, which is -300, while a sign-extended D4 would turn it into
    // -44.
    auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(take[2 * i]) |
                                            static_cast<std::uint8_t>(take[2 * i + 1]) << 8);
    ASSERT_EQ(sample, spoken->samples[i]) << "sample " << i;
  }
}

TEST_F(SpeechRecognizerTest, PlayBackPlaysTheLatestTakeUntilStopped) {
  ASSERT_TRUE(init_words());
  // Holds the peak since it was last set to 0; it can only rise, so it must be reset before
  // silence can be checked again.
  float loudest = 0;
  session.loop.service<rt::Mixer>().on_virtual_output([&](std::span<const float> frames) {
    for (float sample : frames) loudest = std::max(loudest, std::abs(sample));
  });
  session.context->call("PSRecPlayBack");
  session.loop.advance(0.3);
  EXPECT_EQ(loudest, 0) << "no take yet";

  session.listen_to(unit.speech("banana", "banana"));
  session.context->call("PSRecPlayBack");
  session.loop.advance(0.3);
  EXPECT_GT(loudest, 0.05);
  session.context->call("PSRecStopPlayBack");
  // Lets sound already on its way run out before the peak is reset, so that only output after the
  // stop is judged.
  session.loop.advance(0.1);
  loudest = 0;
  session.loop.advance(0.3);
  EXPECT_EQ(loudest, 0);
}

TEST_F(SpeechRecognizerTest, ShutdownReportsOnDestroyAndListeningAfterItIsRefused) {
  ASSERT_TRUE(init_words());
  session.context->call("PSRecShutdown");
  ASSERT_TRUE(session.wait_for({"ON_DESTROY"}));
  auto reports = session.listen_to(unit.speech("apple", "apple"));
  // The context still answers after a shutdown, but the listening never starts: there is no
  // LISTENING_STARTED, and NOT_RECOGNIZED closes the attempt, so a caller waiting for a result
  // gets one.
  ASSERT_EQ(RecognizerSession::codes_of(reports), (Codes{"ERROR", "NOT_RECOGNIZED"}));
  EXPECT_EQ(reports.front().level.substr(0, 4), "1|&|");
}

TEST_F(SpeechRecognizerTest, InitFailuresReportErrorAndNoInitialized) {
  // `prepare` writes the case's files and gives their names joined by "&". An error's level reads
  // code, "|&|", text; the code must match exactly, while the expected text need only occur
  // somewhere in the level.
  struct Case {
    const char* name;
    std::function<std::string(const SpeechUnit&)> prepare;  // gives the file names
    std::string expected_code;
    std::string expected_text;  // empty: any
  };
  const Case cases[] = {
      {"missing grammar file",
       [](const SpeechUnit& unit) { return unit.word_grammars({"apple"}) + "&u1_pear.gram"; }, "201",
       "/unit/u1_pear.gram"},
      {"grammar word not in the dictionary",
       [](const SpeechUnit& unit) {
         auto names = unit.word_grammars({"apple"});
         SpeechUnit::write(unit.folder() / "u1_zebra.gram",
                           "#JSGF V1.0;\ngrammar z;\npublic <word> = zebra;\n");
         return names + "&u1_zebra.gram";
       },
       "1", ""},
      {"file outside the unit folder",
       [](const SpeechUnit& unit) { return unit.word_grammars({"apple"}) + "&../main.dict"; }, "1", ""},
      {"grammar too large for a unit",
       [](const SpeechUnit& unit) {
         auto names = unit.word_grammars({"apple"});
         // Grows the valid grammar file to 33 MiB with zero bytes, so its size is what is wrong
         // with it. The file must exist already, hence the call to word_grammars() first.
         std::filesystem::resize_file(unit.folder() / "u1_apple.gram", 33u << 20);
         return names;
       },
       "1", "too large"},
      {"not a search file",
       [](const SpeechUnit& unit) { return unit.word_grammars({"apple"}) + "&u1_apple.txt"; }, "1", ""},
  };
  for (const auto& test : cases) {
    // A fresh unit and session for each case keep files and reports apart, so the first event
    // below belongs to this case.
    SpeechUnit case_unit;
    RecognizerSession case_session;
    auto names = test.prepare(case_unit);
    EXPECT_FALSE(
        case_session.init(case_unit.folder(), case_unit.word_dictionary(), names, case_unit.take_folder()))
        << test.name;
    ASSERT_TRUE(case_session.has("ERROR")) << test.name;
    const auto& level = case_session.events.front().level;
    EXPECT_EQ(level.substr(0, level.find("|&|")), test.expected_code) << test.name << ": " << level;
    if (!test.expected_text.empty()) {
      EXPECT_NE(level.find(test.expected_text), std::string::npos) << level;
    }
    // The condition is never met, so this pumps for the full 0.2 s and gives a late INITIALIZED
    // the chance to show up.
    case_session.loop.pump_until([] { return false; }, 0.2);
    EXPECT_FALSE(case_session.has("INITIALIZED")) << test.name;
  }
}

TEST_F(SpeechRecognizerTest, MissingDictionaryIsAMissingFile) {
  // Called only to write u1_apple.gram, so that the dictionary is the one file missing.
  unit.word_grammars({"apple"});
  EXPECT_FALSE(session.init(unit.folder(), unit.root() / "none.dict", "u1_apple.gram", unit.take_folder()));
  EXPECT_EQ(error_level(), "201|&|" + (unit.root() / "none.dict").string());
}

TEST_F(SpeechRecognizerTest, MicrophoneThatCannotOpenGives10601AndTheNextListeningWorks) {
  ASSERT_TRUE(init_words());
  auto reports = session.listen_to(unit.root() / "no_such_microphone.wav");
  // The failed listening is closed by NOT_RECOGNIZED as well, and the recognizer needs no new
  // "PSRecInit" before the next one.
  ASSERT_EQ(RecognizerSession::codes_of(reports), (Codes{"ERROR", "NOT_RECOGNIZED"}));
  EXPECT_EQ(reports.front().level.substr(0, 8), "10601|&|");
  session.context->call("PSRecSwitch", {std::string(SpeechUnit::prefix) + "window"});
  reports = session.listen_to(unit.speech("window", "window"));
  EXPECT_EQ(reports.back().level, "window");
}

TEST_F(SpeechRecognizerTest, NothingIsReportedAfterDispose) {
  ASSERT_TRUE(init_words());
  rt::Microphone::use_wav_file(unit.speech("apple", "apple"));
  session.context->call("PSRecListen");
  // Stops as soon as the take has ended, without waiting for its result, so dispose() can come
  // while decoding is still under way.
  session.run_clock_until({"LISTENING_STOPPED"}, 0, 5);
  ASSERT_TRUE(session.has("LISTENING_STOPPED"));
  auto reported = session.events.size();
  session.context->dispose();
  // Without the dispose() this call would report ON_DESTROY; here it must stay silent, as must the
  // pending result during the half second of pumping.
  session.context->call("PSRecShutdown");
  session.loop.pump_until([] { return false; }, 0.5);
  EXPECT_EQ(session.events.size(), reported);
}

}  // namespace
