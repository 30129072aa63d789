// "Say the Words" driven as a child meets it on the demo school, heard by the real recognizer on flite's
// takes: the first word asked with its voice, a right word scored 1 in the score file and on the server,
// misses that bring the try-again voice and the word again, three misses scoring 4 and passing the word
// over, the card dropping in when every word is done, replay clearing the unit's scores and row taps
// asking their word, and the score of a judgement kept however the child leaves at once; with the failures:
// a start that fails, a recognizer that never answers, a teardown while listening, and a row tap shortly
// after a reward.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/say_package/words_speech_class.h"
#include "runtime/display/text_field.h"
#include "runtime/ext/extension_catalog.h"
#include "runtime/ext/speech/speech_recognizer.h"
#include "runtime/zip/zip_reader.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/app/tap_middle.h"
#include "tests/e2e/reference_picture.h"
#include "tests/e2e/say_practice_fixture.h"

namespace {

using app::statics;
using app::words_speech_class;

class say_words_road : public say_practice_fixture {
 protected:
  // Say the Words on the Starter book whose words are "ball", "dog" and "run", once its voices have loaded.
  std::shared_ptr<words_speech_class> open_words(e2e::app_driver& driver) {
    open_say_menu(driver, "book_0_0");
    driver.tap("pink_menu_var.btn_words_var");
    auto host = say_host(driver);
    auto words = host ? std::dynamic_pointer_cast<words_speech_class>(host->version_intereactivity_var) : nullptr;
    if (!words) return nullptr;
    if (!run_until(driver, [&] { return words->say_stage_var != nullptr; })) return nullptr;
    return words;
  }

  static std::shared_ptr<rt::Clip> record_clip(const words_speech_class& words) {
    return words.say_stage_var->get_child_as<rt::Clip>("btn_record_var");
  }
  static bool speaker_shown(const words_speech_class& words) { return shown_control(words, "btn_blue_speaker_var"); }
  static const app::record* item(const words_speech_class& words, const std::string& word) {
    for (const auto& entry : words.list_var) {
      if (entry->text(statics::SPEECH_LIST_CONTENT) == word) return entry.get();
    }
    return nullptr;
  }
  static std::string score_of(const words_speech_class& words, const std::string& word) {
    auto* entry = item(words, word);
    return entry ? entry->text(statics::SPEECH_LIST_SCORE) : "";
  }
  static std::string id_of(const words_speech_class& words, const std::string& word) {
    auto* entry = item(words, word);
    return entry ? entry->text(statics::SPEECH_LIST_ID) : "";
  }

  // Waits for the next listening window of the same word (after a try-again).
  bool listening_again(e2e::app_driver& driver, const words_speech_class& words) {
    return run_until(driver, [&] { return on_label(words, "green"); });
  }
  bool card_open(const words_speech_class& words) const {
    return words.score_list_var && words.score_list_var->btn_list_var &&
           words.score_list_var->btn_list_var->current_frame() == 2;
  }
};

TEST_F(say_words_road, ARightWordAtTheFirstTryScoresOneInTheFileOnTheServerAndOnTheCardWhoseRowsAskTheirWords) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  say("ball");
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  ASSERT_EQ(words->list_var.size(), 3u);
  EXPECT_EQ(asked(*words), "ball");
  EXPECT_EQ(words->list_var[1]->text(statics::SPEECH_LIST_CONTENT), "dog");
  EXPECT_EQ(words->list_var[2]->text(statics::SPEECH_LIST_CONTENT), "run");
  EXPECT_FALSE(speaker_shown(*words));  // every control is off while the word is asked
  EXPECT_FALSE(shown(words->score_list_var));

  // The voice, the count-in, the window: the recognizer hears "ball".
  ASSERT_TRUE(run_until(driver, [&] { return on_label(*words, "green"); }));
  ASSERT_TRUE(judged_as(driver, *words, 1));
  EXPECT_EQ(words->current_num_of_tries_var, 1);
  EXPECT_EQ(score_of(*words, "ball"), "1");
  draw_judgement(driver);
  EXPECT_EQ(stored_score(score_file(), id_of(*words, "ball")), "1");
  EXPECT_TRUE(server_holds(driver, std::stoll(id_of(*words, "ball")), 1));
  EXPECT_EQ(record_clip(*words)->current_frame(), 1);
  // Other words are still to do: every control is on.
  EXPECT_TRUE(speaker_shown(*words));
  EXPECT_TRUE(shown(words->score_list_var));

  // The page as the child sees it between words: the word on its ground, the controls, the reward sign.
  driver.wait(3);
  e2e::expect_like_reference(driver, "say_words_page_1280x800.png", storage / "say_words_page.png");

  // The closed card opens with the word marked right.
  app_test::tap_middle(driver.stage(), *words->score_list_var);
  ASSERT_TRUE(card_open(*words));
  EXPECT_EQ(corner_mode(*words), statics::SPEECH_NAVI_CLOSE);
  auto list = words->score_list_var->btn_list_var->get_child_as<rt::Clip>("say_list_var");
  auto row = list->get_child_as<rt::Clip>("list_object_2");
  ASSERT_TRUE(row);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(row->get_child_by_name("word_text_var"))->text(), "ball");
  EXPECT_EQ(row->get_child_as<rt::Clip>("marker_var")->current_frame(), 2);

  // Next with the card left open rebuilds the word list; after that try a row still asks the word it shows.
  say("dog");
  driver.tap("say_stage_var.btn_next_var");
  EXPECT_EQ(asked(*words), "dog");
  ASSERT_TRUE(judged_as(driver, *words, 1));
  driver.wait(3);
  ASSERT_TRUE(card_open(*words));
  std::shared_ptr<rt::DisplayObject> run_row;
  for (int i = 0; i < 3; ++i) {
    auto shown_row = list->get_child_as<rt::Clip>("list_object_" + std::to_string(i));
    if (std::dynamic_pointer_cast<rt::TextField>(shown_row->get_child_by_name("word_text_var"))->text() == "run")
      run_row = shown_row;
  }
  ASSERT_TRUE(run_row);
  app_test::tap_middle(driver.stage(), *run_row);
  EXPECT_EQ(asked(*words), "run");
}

TEST_F(say_words_road, AChildWhoLeavesAtOnceAfterAJudgementStillHasTheScoreInTheFileAndOnTheServer) {
  struct leaving_case {
    std::string what;
    std::function<void(e2e::app_driver&)> leave;
  };
  const leaving_case cases[] = {
      {"Home", [](e2e::app_driver& driver) { driver.tap("words_speech_class.say_bar_var.btn_home_var"); }},
      {"a log-out", [](e2e::app_driver&) { app::main::instance->logout_user_function(false); }},
      {"a fresh screen container", [](e2e::app_driver&) { app::main::instance->rebuild_container_function(); }}};
  serve({"0_1"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A server of its own, holding no score yet, and a fresh device.
    serve_folder(school_folder);
    e2e::app_driver driver(settings);
    say("ball");
    auto words = open_words(driver);
    ASSERT_TRUE(words);
    const auto ball = id_of(*words, "ball");
    // Left in the turn that judged the word, before any frame.
    ASSERT_TRUE(judged_as(driver, *words, 1));
    c.leave(driver);
    EXPECT_FALSE(words->parent());
    EXPECT_EQ(stored_score(score_file(), ball), "1");
    EXPECT_TRUE(server_holds(driver, std::stoll(ball), 1));
  }
}

TEST_F(say_words_road, MissesBringTheWordAgainThreeMissesScoreFourAndTheWordWaitsUntilTheOthersHadTheirTurn) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  say_nothing();
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  const auto ball = id_of(*words, "ball");

  // A silent take is "~": wrong at every level. The recognizer's time-out is one try, not two.
  for (int miss = 1; miss <= 2; ++miss) {
    SCOPED_TRACE(miss);
    ASSERT_TRUE(judged_as(driver, *words, 2));
    EXPECT_EQ(words->current_num_of_tries_var, miss);
    EXPECT_EQ(score_of(*words, "ball"), "4");
    EXPECT_EQ(item(*words, "ball")->text(statics::SPEECH_LIST_DONE), statics::SPEECH_DONE_RETRY);
    EXPECT_FALSE(speaker_shown(*words));
    // The try-again voice, the word's voice, and a new window.
    ASSERT_TRUE(listening_again(driver, *words));
    EXPECT_FALSE(words->reward_var->visible());
  }
  ASSERT_TRUE(judged_as(driver, *words, 3));
  EXPECT_EQ(words->current_num_of_tries_var, 3);
  draw_judgement(driver);
  EXPECT_EQ(stored_score(score_file(), ball), "4");
  EXPECT_TRUE(server_holds(driver, std::stoll(ball), 4));
  EXPECT_TRUE(speaker_shown(*words));
  EXPECT_FALSE(card_open(*words));

  // Next passes the missed word over: the words not tried come first.
  driver.wait(3);
  driver.tap("say_stage_var.btn_next_var");
  EXPECT_EQ(asked(*words), "dog");
  // A miss, then the word on the second try: stored as 4, then 2.
  ASSERT_TRUE(judged_as(driver, *words, 2));
  EXPECT_EQ(score_of(*words, "dog"), "4");
  say("dog");
  ASSERT_TRUE(judged_as(driver, *words, 1));
  EXPECT_EQ(score_of(*words, "dog"), "2");
  draw_judgement(driver);
  EXPECT_EQ(stored_score(score_file(), id_of(*words, "dog")), "2");
  EXPECT_TRUE(server_holds(driver, std::stoll(id_of(*words, "dog")), 2));

  driver.wait(3);
  driver.tap("say_stage_var.btn_next_var");
  EXPECT_EQ(asked(*words), "run");
  say("run");
  ASSERT_TRUE(judged_as(driver, *words, 1));
  // The pass has been reset: the missed word is still to do, so no card yet.
  EXPECT_FALSE(card_open(*words));
  EXPECT_TRUE(speaker_shown(*words));

  driver.wait(3);
  driver.tap("say_stage_var.btn_next_var");
  EXPECT_EQ(asked(*words), "ball");
  const double resting_y = words->score_list_var->y();
  say("ball");
  ASSERT_TRUE(judged_as(driver, *words, 1));
  draw_judgement(driver);
  EXPECT_EQ(stored_score(score_file(), ball), "1");

  // Every word right: the card slides in over 1 s from above, offering to start again.
  EXPECT_TRUE(card_open(*words));
  EXPECT_LT(words->score_list_var->y(), 0);
  driver.wait(1.05);
  EXPECT_DOUBLE_EQ(words->score_list_var->y(), resting_y);
  EXPECT_EQ(corner_mode(*words), statics::SPEECH_NAVI_REPLAY);
  EXPECT_TRUE(shown(driver.find("say_bar_var.btn_home_var")));
}

TEST_F(say_words_road, ReplayClearsTheUnitsScoresARowTapAsksItsWordAndARightWordOpensTheCardAtTheStart) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  say("ball");
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  ASSERT_TRUE(judged_as(driver, *words, 1));
  driver.wait(3);
  driver.tap("say_bar_var.btn_home_var");
  ASSERT_TRUE(run_until(driver, [&] { return !words->parent(); }));
  EXPECT_TRUE(driver.stage().input_enabled());

  // Again on the same unit: a word is right, so the card is open at once, the first word shown unvoiced.
  driver.wait(1);
  driver.tap("pink_menu_var.btn_words_var");
  auto host = say_host(driver);
  words = std::dynamic_pointer_cast<words_speech_class>(host->version_intereactivity_var);
  ASSERT_TRUE(words);
  ASSERT_TRUE(run_until(driver, [&] { return words->say_stage_var != nullptr; }));
  EXPECT_TRUE(card_open(*words));
  EXPECT_EQ(corner_mode(*words), statics::SPEECH_NAVI_PLAY);
  EXPECT_EQ(asked(*words), "dog");
  EXPECT_FALSE(speaker_shown(*words));
  EXPECT_TRUE(shown(driver.find("say_bar_var.btn_home_var")));
  driver.wait(3);
  EXPECT_EQ(record_clip(*words)->current_frame(), 1);  // not voiced, so no count-in

  // A row tap asks that row's word with its voice: row 1 is "run".
  auto list = words->score_list_var->btn_list_var->get_child_as<rt::Clip>("say_list_var");
  app_test::tap_middle(driver.stage(), *list->get_child_by_name("list_object_1"));
  EXPECT_EQ(asked(*words), "run");
  EXPECT_FALSE(card_open(*words));
  say("run");
  ASSERT_TRUE(judged_as(driver, *words, 1));
  driver.wait(3);
  driver.tap("say_stage_var.btn_next_var");
  EXPECT_EQ(asked(*words), "dog");
  say("dog");
  ASSERT_TRUE(judged_as(driver, *words, 1));
  ASSERT_TRUE(card_open(*words));
  EXPECT_EQ(corner_mode(*words), statics::SPEECH_NAVI_REPLAY);

  // Replay: every word score of the unit is 0 in the file and on the server, and the first word is asked.
  driver.wait(2);
  driver.tap("btn_list_var.btn_cross_var");
  for (const std::string word : {"ball", "dog", "run"}) {
    EXPECT_EQ(stored_score(score_file(), id_of(*words, word)), "0") << word;
    EXPECT_TRUE(server_holds(driver, std::stoll(id_of(*words, word)), 0)) << word;
    EXPECT_EQ(item(*words, word)->text(statics::SPEECH_LIST_TAG), app::say_class::EMPTY_SAY_TAG);
  }
  EXPECT_EQ(asked(*words), "ball");
  EXPECT_FALSE(card_open(*words));
  EXPECT_TRUE(run_until(driver, [&] { return on_label(*words, "green"); }));
}

// The real recognizer with its reports filtered: while `deaf` is set its answers never reach the app (the
// one thing the real recognizer cannot be made to do); while `chatty` is set each listening also brings a
// partial result and a time-out, as a recognizer that reports while the child speaks would.
struct filtered_recognizer {
  static inline bool deaf = false;
  static inline bool chatty = false;
  static std::shared_ptr<rt::Extension> make(rt::Loop& loop, rt::Extension::Reporter report) {
    return rt::SpeechRecognizer::make(loop, [report](std::string code, std::string level) {
      const bool answer = code == "ON_RESULT" || code == "NOT_RECOGNIZED" || code == "TIME_OUT";
      if (deaf && answer) return;
      const bool started = code == "LISTENING_STARTED";
      report(std::move(code), std::move(level));
      if (chatty && started) {
        report("ON_PARTIAL_RESULT", "ba");
        report("TIME_OUT", "");
      }
    });
  }
  // In the catalogue while it lives; the real recognizer is back afterwards.
  struct in_use {
    in_use() {
      rt::ExtensionCatalog::add(rt::SpeechRecognizer::extension_id, rt::SpeechRecognizer::context_type, make);
    }
    ~in_use() {
      deaf = chatty = false;
      rt::ExtensionCatalog::add(rt::SpeechRecognizer::extension_id, rt::SpeechRecognizer::context_type,
                                rt::SpeechRecognizer::make);
    }
  };
};

// A unit that cannot be downloaded shows the download note, whose OK leaves the child in the exercise with
// Home as the way out; a failure whose code has no note of its own shows none and leaves for the Say menu.
TEST_F(say_words_road, AStartThatFailsShowsOnlyItsOwnNoteAndLeavesByHomeOrForTheSayMenu) {
  struct failure_case {
    std::string what;
    std::function<void(school::ServerSwitches&)> spoil;
    bool download_note;
  };
  const failure_case cases[] = {
      {"no unit list", [](school::ServerSwitches& switches) { switches.answer_with("getSpeechWords.php", "INVALIDDATA"); }, false},
      {"unit zip cut short", [](school::ServerSwitches& switches) { switches.cut_short("files/speech/w0_1.zip", 64); }, true}};
  serve({"0_1"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::app_driver driver(settings);
    open_say_menu(driver, "book_0_0");
    c.spoil(server->switches());
    driver.tap("pink_menu_var.btn_words_var");
    auto host = say_host(driver);
    ASSERT_TRUE(host);
    auto words = std::dynamic_pointer_cast<words_speech_class>(host->version_intereactivity_var);
    ASSERT_TRUE(run_until(driver, [&] { return words->parent() != nullptr; }));
    if (c.download_note) {
      ASSERT_TRUE(run_until(driver, [&] { return app::main::instance->error_var->shown(); }));
      EXPECT_EQ(app::main::instance->error_var->error_type_var, statics::ERROR_TYPE_DOWNLOAD);
      driver.tap("btn_ok");
      driver.wait(2);
      EXPECT_TRUE(words->parent());
      EXPECT_TRUE(driver.stage().input_enabled());
      driver.tap("words_speech_class.say_bar_var.btn_home_var");
    }
    ASSERT_TRUE(run_until(driver, [&] { return !words->parent(); }, 30));
    EXPECT_FALSE(app::main::instance->error_var->shown());
    EXPECT_FALSE(host->version_intereactivity_var);
    EXPECT_FALSE(words->say_stage_var);
    EXPECT_TRUE(driver.stage().input_enabled());
    driver.wait(1);
    EXPECT_TRUE(driver.find("menu_3_v3_class.pink_menu_var.btn_words_var"));
    server->switches().clear();
    storage = SchoolServerFixture::make_temporary_folder();
    settings.storage = storage.string();
  }
}

TEST_F(say_words_road, ARecognizerThatNeverAnswersIsJudgedNotHeard8SecondsAfterTheWindowCloses) {
  serve({"0_1"});
  filtered_recognizer::in_use filtered;
  filtered_recognizer::deaf = true;
  e2e::app_driver driver(settings);
  say("ball");
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  ASSERT_TRUE(run_until(driver, [&] { return on_label(*words, "green"); }));
  const double green = driver.loop().now();
  ASSERT_TRUE(run_until(driver, [&] { return on_label(*words, "recognising"); }));
  EXPECT_NEAR(driver.loop().now() - green, 5, 0.1);
  const double stopped = driver.loop().now();
  ASSERT_TRUE(judged_as(driver, *words, 2));
  EXPECT_NEAR(driver.loop().now() - stopped, 8, 0.1);
  EXPECT_EQ(words->current_num_of_tries_var, 1);
  EXPECT_EQ(score_of(*words, "ball"), "4");
}

// A partial result and the recognizer's time-out, as the child starts to speak, end nothing: the try is
// judged by what the child said once finished.
TEST_F(say_words_road, APartialResultOrATimeOutInTheWindowIsNoAnswer) {
  serve({"0_1"});
  filtered_recognizer::in_use filtered;
  filtered_recognizer::chatty = true;
  e2e::app_driver driver(settings);
  say("ball");
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  ASSERT_TRUE(judged_as(driver, *words, 1));
  EXPECT_EQ(words->current_num_of_tries_var, 1);
  EXPECT_EQ(score_of(*words, "ball"), "1");
}

TEST_F(say_words_road, LeavingWhileListeningStopsTheRecognizerAndTheMicrophoneAndIgnoresWhatComesLater) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  say_nothing();
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  ASSERT_TRUE(run_until(driver, [&] { return on_label(*words, "green"); }));
  const auto takes = storage / "SR/Raw";
  const auto takes_before = rt::fs::list(takes).size();
  const auto scores_before = score_file();
  // The error notes' way back: a fresh screen container while the child is listening.
  app::main::instance->rebuild_container_function();
  EXPECT_FALSE(words->parent());
  // A listening still open would end (and keep its take) within 15 s.
  run_until(driver, [] { return false; }, 20);
  EXPECT_EQ(rt::fs::list(takes).size(), takes_before);
  EXPECT_EQ(score_file(), scores_before);
  EXPECT_EQ(words->current_num_of_tries_var, 0);
  EXPECT_TRUE(driver.find("container_var.menu_0_class"));
}

TEST_F(say_words_road, ThePopGamesResetAfterARewardNeitherStartsNorCutsShortAListeningWindow) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  say_nothing();
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  auto* container = app::main::instance->container_var.get();
  // The reset the hub runs 2 s after a reward voice, completing every pending delayed call, comes between
  // frame 30 and listening, and again inside the window.
  ASSERT_TRUE(run_until(driver, [&] { return record_clip(*words)->current_frame() >= 30; }));
  container->reset_current_num_of_pop_times_function();
  ASSERT_TRUE(run_until(driver, [&] { return on_label(*words, "green"); }));
  const double green = driver.loop().now();
  driver.wait(1);
  container->reset_current_num_of_pop_times_function();
  EXPECT_TRUE(on_label(*words, "green"));
  ASSERT_TRUE(run_until(driver, [&] { return !on_label(*words, "green"); }));
  EXPECT_GT(driver.loop().now() - green, 4.8);
  EXPECT_EQ(words->current_num_of_tries_var, 1);
}

TEST_F(say_words_road, AWordWhoseVoiceFailedToLoadGoesStraightToTheCountInAndItsSpeakerIsSilent) {
  // The unit zip's voice of "ball" is no MP3.
  serve_changed("0_1", [](const std::filesystem::path& school) {
    const auto zip = school / "files/speech/w0_1.zip";
    rt::ZipReader reader;
    ASSERT_TRUE(reader.open_file(zip));
    std::vector<jobs_test::zip_item> items;
    for (std::size_t i = 0; i < reader.entry_count(); ++i) {
      const auto& name = reader.entry(i).path;
      auto bytes = reader.read(i);
      ASSERT_TRUE(bytes);
      items.push_back({name, name.ends_with("ball.mp3") ? "no sound here" : std::string(bytes->begin(), bytes->end())});
    }
    ASSERT_TRUE(rt::fs::write_bytes(zip, jobs_test::make_zip(items)));
  });
  e2e::app_driver driver(settings);
  say("ball");
  auto words = open_words(driver);
  ASSERT_TRUE(words);
  EXPECT_EQ(asked(*words), "ball");
  // No voice to wait for: the count-in starts at once.
  EXPECT_GE(record_clip(*words)->current_frame(), 2);
  ASSERT_TRUE(judged_as(driver, *words, 1));
  driver.wait(3);
  auto channel_before = app::main::instance->sound_channel_var;
  driver.tap("say_stage_var.btn_blue_speaker_var");
  EXPECT_EQ(app::main::instance->sound_channel_var, channel_before);
  EXPECT_EQ(record_clip(*words)->current_frame(), 1);
}

}  // namespace
