#pragma once
// The speaking exercises as a child meets them on the demo school: the demo pupil on a fresh device, a
// Starter book's Say menu, and the child's takes spoken by flite into the WAV microphone. Replies,
// downloads and decoding take real time while the app's clock is the test's, so waits step the clock in
// small steps and let the loop turn between them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/say_package/say_class.h"
#include "app/say_package/say_practice_class.h"
#include "runtime/display/text_field.h"
#include "runtime/fs/storage.h"
#include "runtime/media/microphone.h"
#include "tests/app/speech/speech_clock.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/runtime/ext/speech_unit.h"

class say_practice_fixture : public demo_school_fixture {
 protected:
  void TearDown() override {
    rt::Microphone::use_wav_file({});
    demo_school_fixture::TearDown();
  }

  // Serves the demo school with the packs of the book of `unit_key`, after `change` has altered its files.
  void serve_changed(const std::string& unit_key, const std::function<void(const std::filesystem::path&)>& change) {
    school_folder = SchoolServerFixture::make_temporary_folder();
    make_demo_school(school_folder, [&](const content::DemoBook& book) { return book.unit_key() == unit_key; });
    change(school_folder);
    serve_folder(school_folder);
  }

  // The child says `text`: every later listening hears it.
  void say(const std::string& text) {
    auto& file = takes_[text];
    if (file.empty()) file = made_.speech("take_" + std::to_string(takes_.size()), text);
    rt::Microphone::use_wav_file(file);
  }
  static void say_nothing() { rt::Microphone::use_silence(); }

  // True once `done` holds; false when `longest` seconds of the app's clock passed first.
  static bool run_until(e2e::app_driver& driver, const std::function<bool()>& done, double longest = 30) {
    return speech_test::run_until(driver.loop(), done, longest);
  }

  // From a fresh device to the Say menu of `book`.
  static void open_say_menu(e2e::app_driver& driver, const std::string& book) {
    sign_in_to_bookshelf(driver);
    open_book_hub(driver, book);
    open_say(driver);
  }

  static std::shared_ptr<app::say_class> say_host(e2e::app_driver& driver) {
    return std::dynamic_pointer_cast<app::say_class>(driver.find("say_class"));
  }

  static std::shared_ptr<rt::TextField> question_field(const app::say_practice_class& page) {
    return std::dynamic_pointer_cast<rt::TextField>(page.say_stage_var->find_by_name("question_field_var"));
  }
  // The text the question field shows; empty without a field.
  static std::string asked(const app::say_practice_class& page) {
    auto field = question_field(page);
    return field ? field->text() : "";
  }
  static bool shown(const std::shared_ptr<rt::DisplayObject>& object) { return object && object->visible(); }
  static bool shown_control(const app::say_practice_class& page, const std::string& name) {
    return shown(page.say_stage_var->get_child_by_name(name));
  }
  // Whether the record clip stands on that label.
  static bool on_label(const app::say_practice_class& page, const std::string& label) {
    auto clip = page.say_stage_var->get_child_as<rt::Clip>("btn_record_var");
    return clip && clip->current_frame() == clip->frame_of(label).value_or(-1);
  }
  // Waits for the judgement of the try under way: the reward sign comes up showing `frame`.
  static bool judged_as(e2e::app_driver& driver, const app::say_practice_class& page, int frame) {
    return run_until(driver, [&] {
      return page.reward_var && page.reward_var->visible() && page.reward_var->current_frame() == frame;
    });
  }
  // What the corner of the open card offers; empty without a corner.
  static std::string corner_mode(const app::say_practice_class& page) {
    auto corner = page.score_list_var->btn_list_var->get_child_as<rt::Clip>("btn_cross_var");
    if (!corner) return "";
    const int frame = corner->current_frame();
    return frame == 2   ? app::statics::SPEECH_NAVI_REPLAY
           : frame == 1 ? app::statics::SPEECH_NAVI_CLOSE
                        : app::statics::SPEECH_NAVI_PLAY;
  }

  // A judgement is drawn first; its score is stored and sent with the next frame.
  static void draw_judgement(e2e::app_driver& driver) { driver.wait(driver.loop().frame_interval()); }

  // The demo pupil's speech score file.
  std::string score_file() const {
    return rt::fs::read_text(storage / "SR/SRScorestudentS1001.xml").value_or("");
  }
  static std::string stored_score(const std::string& file, const std::string& id) {
    const auto at = file.find("scoreid=\"" + id + "\"");
    if (at == std::string::npos) return "";
    const auto begin = file.find('>', at) + 1;
    return file.substr(begin, file.find('<', begin) - begin);
  }

  // Whether the school server holds `score` for the word or sentence `id` of the demo pupil.
  bool server_holds(e2e::app_driver& driver, long long id, long long score, bool sentence = false) {
    return run_until(
        driver,
        [&] {
          auto scores = sentence ? server->store().speech_sentence_scores("pupil1")
                                 : server->store().speech_scores("pupil1");
          return std::any_of(scores.begin(), scores.end(), [&](const school::SpeechScore& kept) {
            return kept.id == id && kept.score == score;
          });
        },
        5);
  }

 private:
  ext_test::SpeechUnit made_;
  std::map<std::string, std::filesystem::path> takes_;
};
