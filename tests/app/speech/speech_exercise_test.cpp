// One speech exercise end to end: the unit fetched from the school server, the real recognizer hearing
// flite's speech through the WAV microphone, scores stored and uploaded, the newest take played back, and
// the shutdown; with the failures that must not lock an exercise.

#include <algorithm>
#include <cstdint>
#include <functional>

#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/device/device.h"
#include "runtime/ext/extension_catalog.h"
#include "runtime/ext/speech/speech_recognizer.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mixer.h"
#include "tests/app/speech/speech_exercise_fixture.h"

namespace {

using app::SRGlobal;
using Flags = app::SRSentenceScorer::Flags;

// The outcome of an exercise is looked for in three places: the event log, the stored score file
// and the school server. The helpers here read the server's side. The file can be read as soon as
// the manager has written it, while an upload has to travel first and is therefore waited for.
class SpeechExerciseTest : public speech_test::speech_exercise_fixture {
 protected:
  // Counts from the start of the test, so a second exercise in the same test adds to the requests
  // of the first.
  std::size_t requests_to(const std::string& script) const { return server->requests().to(script).size(); }
  // Pumps the loop instead of looking once, because the upload is still under way when a test
  // asks. Id and score must match in the same record; false means the pair had not come when the
  // pumping gave up.
  bool server_has_word_score(long long id, long long score) {
    return loop->pump_until([&] {
      auto scores = server->store().speech_scores("pupil1");
      return std::any_of(scores.begin(), scores.end(), [&](const school::SpeechScore& kept) {
        return kept.id == id && kept.score == score;
      });
    });
  }
};

TEST_F(SpeechExerciseTest, AStaleUnitIsFetchedUnpackedHeardScoredAndShutDown) {
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(run_until_heard("INITIALIZED")) << (log->events.empty() ? "" : log->last().type);
  EXPECT_EQ(requests_to("getSpeechWords.php"), 1u);
  EXPECT_EQ(requests_to("setSpeechWordScore.php"), 0u);  // the server's scores came with the list

  auto progress = log->progress();
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // One report has to lie strictly inside each half of the bar, so a bar that jumps from 0 to 1 or
  // skips a half fails.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](double p) { return p > 0 && p <= 0.5; }));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](double p) { return p > 0.5 && p < 1; }));
  EXPECT_EQ(progress.back(), 1.0);
  EXPECT_LT(index_of("COMPLETE"), index_of("INITIALIZED"));
  EXPECT_FALSE(rt::fs::exists(storage.root() / "SR/app1/1_1/w1_1.zip"));  // deleted once unpacked
  EXPECT_TRUE(manager->isRunning());
  ASSERT_EQ(manager->wordList().size(), 2u);

  manager->SwitchWord("hen");
  rt::Microphone::use_wav_file(made.speech("hen", "hen"));
  manager->Listen();
  // The refusal must leave the listening untouched: its result still has to arrive below.
  EXPECT_FALSE(manager->ShutDown());  // while listening
  ASSERT_TRUE(run_until_heard("ON_RESULT"));
  EXPECT_EQ(last_of("ON_RESULT")->data, "hen");

  // The judgement is drawn first: the score is stored and sent with the next frame.
  manager->UploadWordScore(1, 11);
  // Looked for before the loop moves, so a score stored inside the call itself would fail here.
  // The closing < keeps a score such as 10 from passing for 1.
  EXPECT_EQ(stored("SRScorestudentS1001.xml").find("scoreid=\"11\">1<"), std::string::npos);
  loop->advance(loop->frame_interval());
  EXPECT_NE(stored("SRScorestudentS1001.xml").find("scoreid=\"11\">1<"), std::string::npos);
  EXPECT_TRUE(server_has_word_score(11, 1));

  // ShutDown answers at once, but ON_DESTROY comes with a later turn of the loop, so the emptied
  // state is checked only after it was heard.
  EXPECT_TRUE(manager->ShutDown());
  EXPECT_TRUE(run_until_heard("ON_DESTROY"));
  EXPECT_FALSE(manager->isRunning());
  EXPECT_TRUE(manager->wordList().empty());
  EXPECT_TRUE(rt::fs::list(take_folder()).empty());
}

TEST_F(SpeechExerciseTest, AHeardSentenceIsScoredWordByWordStoredAndUploaded) {
  start(SRGlobal::MODE_SENTENCE);
  ASSERT_TRUE(run_until_heard("INITIALIZED")) << (log->events.empty() ? "" : log->last().type);
  ASSERT_EQ(manager->sentenceList().size(), 2u);

  ASSERT_TRUE(listen_to("the red hen finds a grain"));
  auto* result = last_of("ON_RESULT");
  ASSERT_NE(result, nullptr);
  auto flags = manager->UploadSentenceScoreAndGetCompareResult(speech_test::sentence_id, result->data);
  // The sentence has six words and gets one flag for each. The score packs the same flags as bits,
  // so six right words are 111111 in binary, the 63 expected from the server below.
  EXPECT_EQ(flags, Flags(6, true)) << result->data;
  loop->advance(loop->frame_interval());
  EXPECT_NE(stored("SRScorestudentS1001.xml").find("sentencePercent=\"100\""), std::string::npos);
  EXPECT_TRUE(loop->pump_until([&] {
    auto scores = server->store().speech_sentence_scores("pupil1");
    return std::any_of(scores.begin(), scores.end(), [](const school::SpeechScore& kept) {
      return kept.id == speech_test::sentence_id && kept.score == 63 && kept.percent == 100;
    });
  }));
  EXPECT_EQ(manager->DecodeSentenceScoreToBinaryArray(speech_test::sentence_id, 63), Flags(6, true));
  // 7 is 111 in binary, three right words out of six, so 0.5. This is a fraction, unlike the
  // percent of 0 to 100 that is stored and sent.
  EXPECT_EQ(manager->DecodeSentenceScoreToPercentageOfCorrectWords(speech_test::sentence_id, 7), 0.5);
  // An id that is not in the list gives -1, apart from the 0 of a sentence with no right word.
  EXPECT_EQ(manager->DecodeSentenceScoreToPercentageOfCorrectWords(99, 7), -1);
  EXPECT_TRUE(manager->DecodeSentenceScoreToBinaryArray(99, 7).empty());

  // A sentence that is not in the list gives no flags.
  EXPECT_EQ(manager->UploadSentenceScoreAndGetCompareResult(77, "~"), Flags{});
  EXPECT_TRUE(manager->ShutDown());
  EXPECT_TRUE(run_until_heard("ON_DESTROY"));
}

TEST_F(SpeechExerciseTest, ASentenceLongerThanAScoreHoldsIsJudgedButItsScoreIsNeitherStoredNorSent) {
  start(SRGlobal::MODE_SENTENCE);
  ASSERT_TRUE(run_until_heard("INITIALIZED")) << (log->events.empty() ? "" : log->last().type);
  // Taken after INITIALIZED, so that what the start itself stores and sends is not counted against
  // the judgement.
  const auto before = stored("SRScorestudentS1001.xml");
  const auto uploads = requests_to("setSpeechSentenceScore.php");
  auto flags = manager->UploadSentenceScoreAndGetCompareResult(speech_test::long_sentence_id, "one two three");
  // With one bit for each word this sentence would need 33 bits. The flags are still complete, so
  // the pupil's words can be judged though no score is kept.
  ASSERT_EQ(flags.size(), 33u);
  EXPECT_TRUE(flags[0] && flags[1] && flags[2]);
  EXPECT_FALSE(flags[3]);
  // The condition never holds, so the loop runs for the whole time given and a late store or
  // upload would show.
  speech_test::run_until(*loop, [] { return false; }, 0.5);
  EXPECT_EQ(stored("SRScorestudentS1001.xml"), before);
  EXPECT_EQ(requests_to("setSpeechSentenceScore.php"), uploads);
}

// The score waits for the next frame, unless the exercise ends or listens again first.
TEST_F(SpeechExerciseTest, AJudgedScoreIsStoredAndSentAtOnceWhenTheExerciseEndsOrListensBeforeTheNextFrame) {
  struct ending_case {
    std::string what;
    std::function<void()> end;
  };
  // None of these endings advances the loop to the next frame, so the score can only be stored by
  // the ending itself. Dropping the manager has to do it too, with or without a ShutDown before.
  const ending_case cases[] = {{"shut down and dropped",
                                [&] {
                                  ASSERT_TRUE(manager->ShutDown());
                                  manager.reset();
                                }},
                               {"dropped", [&] { manager.reset(); }},
                               {"listening again", [&] { manager->Listen(); }}};
  // Storage and server live on through the rounds, so each round uses a new score, 1, 2 and 3.
  // What an earlier round left behind cannot satisfy a later one.
  int score = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start(SRGlobal::MODE_WORD);
    ASSERT_TRUE(run_until_heard("INITIALIZED"));
    manager->UploadWordScore(score, 11);
    c.end();
    // Read with no turn of the loop in between: the store must be finished when the ending
    // returns. Only the upload may take longer.
    EXPECT_NE(stored("SRScorestudentS1001.xml").find("scoreid=\"11\">" + std::to_string(score) + "<"),
              std::string::npos);
    EXPECT_TRUE(server_has_word_score(11, score));
    // After "listening again" the manager is still there and has to go before the next start;
    // after the other two endings this does nothing.
    manager.reset();
    ++score;
  }
}

TEST_F(SpeechExerciseTest, TheNewestTakePlaysAtTheSlowSpeed) {
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(run_until_heard("INITIALIZED"));
  std::size_t heard_frames = 0;
  // The output holds two samples for each frame, so stepping by two looks at one channel and
  // counts frames. The takes hold a constant sample that is not zero, so a silent frame is one in
  // which no take played.
  loop->service<rt::Mixer>().on_virtual_output([&](std::span<const float> frames) {
    for (std::size_t i = 0; i < frames.size(); i += 2) heard_frames += frames[i] != 0.0f;
  });
  // A take of a constant sample, `seconds` long at 22,050 samples per second.
  auto take = [&](const std::string& name, double seconds) {
    std::vector<std::uint8_t> bytes;
    // Two bytes for each sample, low byte first: 0x1000, which is 4096.
    for (int i = 0; i < static_cast<int>(seconds * 22050); ++i) bytes.insert(bytes.end(), {0x00, 0x10});
    ASSERT_TRUE(rt::fs::write_bytes(take_folder() / name, bytes));
  };
  // The lengths differ so that the time played tells which take was chosen. 12 is the newest by
  // number, though 7.raw would come last in the order of text, and notes.txt is not a take at all.
  take("3.raw", 0.5);
  take("12.raw", 1);
  take("7.raw", 2);
  take("notes.txt", 3);
  manager->PlayPlayBackSound();
  // Long enough for any of these files to play out: even 3 seconds at speed 0.72 take about 4.2.
  loop->advance(5);
  // One second at 0.72 is 61,250 frames, played out to the end of its 30th block.
  EXPECT_NEAR(static_cast<double>(heard_frames), 30.0 * rt::audio::block_frames, 50);

  heard_frames = 0;
  // About 1,024 samples, or 2,048 bytes, now stand in the newest take. So short a take is not
  // played, and the older, longer ones are not played in its place.
  take("12.raw", 2048.0 / 2 / 22050);
  manager->PlayPlayBackSound();
  loop->advance(5);
  EXPECT_EQ(heard_frames, 0u);
  EXPECT_TRUE(manager->ShutDown());
}

TEST_F(SpeechExerciseTest, OfflineWithTheUnitsFilesMissingIsError101) {
  // Nothing answers at this address, and the storage holds no files of the unit to fall back on.
  start(SRGlobal::MODE_WORD, "http://127.0.0.1:1/tablet/php/bookclub/");
  ASSERT_TRUE(run_until_heard("ERROR"));
  EXPECT_EQ(log->last().code, 101);
  EXPECT_FALSE(heard("INITIALIZED"));
  EXPECT_TRUE(manager->ShutDown());
}

TEST_F(SpeechExerciseTest, AfterAMicrophoneErrorTheExerciseStillShutsDown) {
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(run_until_heard("INITIALIZED"));
  // The file does not exist, so opening the microphone fails after Listen was accepted. If the
  // error left the exercise listening, the ShutDown below would be refused.
  rt::Microphone::use_wav_file(storage.outside() / "no microphone.wav");
  manager->Listen();
  ASSERT_TRUE(run_until_heard("ERROR"));
  EXPECT_EQ(last_of("ERROR")->code, 10601);
  EXPECT_TRUE(manager->ShutDown());
  EXPECT_TRUE(run_until_heard("ON_DESTROY"));
}

TEST_F(SpeechExerciseTest, AUnitZipThatKeepsLackingAFileIsFetchedABoundedNumberOfTimes) {
  // Each fetch succeeds and unpacks, yet the unit stays incomplete, so without a limit the manager
  // would fetch it again and again.
  write_unit_zips({"w1_1_cat.mp3"});
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(run_until_heard("ERROR"));
  EXPECT_EQ(log->last().code, 201);
  EXPECT_EQ(log->last().data, "w1_1_cat.mp3");
  EXPECT_EQ(requests_to("getSpeechWords.php"), static_cast<std::size_t>(app::SRManager::MAX_FETCH_ROUNDS));
  // Runs on after the error to show that no further round begins.
  speech_test::run_until(
      *loop, [] { return false; }, 2);
  EXPECT_EQ(log->endings(), app::SRManager::MAX_FETCH_ROUNDS + 1);  // each round's unzip, then the error
  EXPECT_FALSE(heard("INITIALIZED"));
}

TEST_F(SpeechExerciseTest, ARecognizerThatCannotBeOpenedIsError201) {
  // The catalog is shared by the whole process, so this factory, which gives no recognizer,
  // replaces the real one for later tests too until it is put back.
  rt::ExtensionCatalog::add(rt::SpeechRecognizer::extension_id, rt::SpeechRecognizer::context_type,
                            [](rt::Loop&, rt::Extension::Reporter) { return nullptr; });
  start(SRGlobal::MODE_WORD);
  // Kept in a variable and asserted only after the real factory is back: an assertion here would
  // leave the test with the catalog still changed.
  bool ended = run_until_heard("ERROR");
  rt::ExtensionCatalog::add(rt::SpeechRecognizer::extension_id, rt::SpeechRecognizer::context_type,
                            &rt::SpeechRecognizer::make);
  ASSERT_TRUE(ended);
  EXPECT_EQ(log->last().code, 201);
  EXPECT_EQ(log->last().data, "recognizer");
  // The unit was fetched and unpacked before the recognizer was asked for.
  EXPECT_TRUE(heard("COMPLETE"));
}

TEST_F(SpeechExerciseTest, AFreshUnitSendsItsStoredScoresAndStartsWithoutAListRequest) {
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(run_until_heard("INITIALIZED"));
  manager->UploadWordScore(2, 12);
  loop->advance(loop->frame_interval());
  ASSERT_TRUE(server_has_word_score(12, 2));
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(run_until_heard("ON_DESTROY"));
  // Taken after the first exercise has ended, so the second start has to add exactly one upload,
  // that of the stored scores.
  auto uploads = requests_to("setSpeechWordScore.php");

  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(run_until_heard("INITIALIZED"));
  // Still the one request of the first start: the unit on disk is used as it is, hence no COMPLETE
  // either.
  EXPECT_EQ(requests_to("getSpeechWords.php"), 1u);
  EXPECT_FALSE(heard("COMPLETE"));
  EXPECT_TRUE(loop->pump_until([&] { return requests_to("setSpeechWordScore.php") == uploads + 1; }));
  // The word said right comes last.
  ASSERT_EQ(manager->wordList().size(), 2u);
  EXPECT_EQ(manager->wordList().back()->text("content"), "cat");
  EXPECT_TRUE(manager->ShutDown());
}

TEST_F(SpeechExerciseTest, AShutDownWhilePreparingIgnoresTheFetchUnderWay) {
  start(SRGlobal::MODE_SENTENCE);
  EXPECT_TRUE(manager->ShutDown());
  speech_test::run_until(
      *loop, [] { return false; }, 3);
  // Not even ON_DESTROY is expected, since the exercise had not yet been initialized.
  EXPECT_TRUE(log->events.empty());
  EXPECT_FALSE(manager->isRunning());
}

TEST_F(SpeechExerciseTest, OnOtherSystemsTheRecognizerPlaysTheTakeAndInitKeepsTheTakes) {
  rt::Device::Settings settings;
  // Set before the start, so that the initialization already runs as on this system.
  settings.os_text = "iPhone OS 17.2";
  loop->service<rt::Device>().configure(settings);
  // Takes are 16,000 samples per second here, not 22,050. Read at the higher rate this one would
  // last only about 0.73 seconds, which the count of frames below would show.
  std::vector<std::uint8_t> second_at_16k;
  for (int i = 0; i < 16000; ++i) second_at_16k.insert(second_at_16k.end(), {0x00, 0x10});
  ASSERT_TRUE(rt::fs::write_bytes(take_folder() / "5.raw", second_at_16k));

  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(run_until_heard("INITIALIZED"));
  EXPECT_TRUE(rt::fs::exists(take_folder() / "5.raw"));
  std::size_t heard_frames = 0;
  loop->service<rt::Mixer>().on_virtual_output([&](std::span<const float> frames) {
    for (std::size_t i = 0; i < frames.size(); i += 2) heard_frames += frames[i] != 0.0f;
  });
  manager->PlayPlayBackSound();
  loop->advance(3);
  // As recorded: one second.
  EXPECT_NEAR(static_cast<double>(heard_frames), rt::audio::frame_rate, rt::audio::block_frames);
  EXPECT_TRUE(manager->ShutDown());
  // Kept by the start but deleted by ShutDown, with no turn of the loop needed.
  EXPECT_FALSE(rt::fs::exists(take_folder() / "5.raw"));
}

}  // namespace
