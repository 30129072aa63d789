/*
 * Hosts the Say menu and at most one exercise above it. Being added to the stage builds the menu
 * for the level read at construction; selection_class then creates an exercise, holds it in
 * version_intereactivity_var and adds it after a delay. That pointer decides which exercise is
 * current, so clearing or replacing it also calls off one that is still waiting. The static
 * helpers need no host and serve the speaking exercises.
 */
#include "app/say_package/say_class.h"

#include "app/main.h"
#include "app/menu_package/menu_3_v2_class.h"
#include "app/menu_package/menu_3_v3_class.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/reader_package/conversational_reads_v1_class.h"
#include "app/say_package/sente_speech_class_v1.h"
#include "app/say_package/words_speech_class.h"
#include "runtime/anim/anim.h"
#include "runtime/device/device.h"

namespace app {
namespace {

constexpr double exercise_delay_seconds = 1;
constexpr double slide_seconds = 1.2;

// Gives 0 when there is no container, no held book or no readable level, so those cases get the
// same menu as a book of level 0.
int held_level() {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return 0;
  const auto level = read_whole_number(container->held_bk_var->text(statics::BOOKS_LEVEL_STATICS));
  return static_cast<int>(level.value_or(0));
}

std::shared_ptr<rt::DisplayObject> exercise_of(const std::string& mode, const std::any& add_arg) {
  if (mode == say_class::WORDS_MODE) return std::make_shared<words_speech_class>();
  if (mode == say_class::SENTENCES_MODE) return std::make_shared<sente_speech_class_v1>();
  if (mode == say_class::CONVERSATION_MODE) {
    // The pointer form of any_cast gives null instead of throwing. The argument must hold exactly
    // an int: an empty one, or an index stored as std::size_t, opens conversation 0.
    const int* index = std::any_cast<int>(&add_arg);
    return std::make_shared<conversational_reads_v1_class>(index ? *index : 0);
  }
  return nullptr;
}

}  // namespace

say_class::say_class() : level_var(held_level()) {
  set_name("say_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

void say_class::build() {
  if (level_var == 0) {
    menu_3_var = std::make_shared<menu_3_v3_class>();
  } else {
    menu_3_var = std::make_shared<menu_3_v2_class>();
  }
  add_child(menu_3_var);
}

void say_class::selection_class(const std::string& selected_mode_var, std::any add_arg) {
  auto exercise = exercise_of(selected_mode_var, add_arg);
  // An unknown mode leaves before the overlay is shown, so the menu stays as it was.
  if (!exercise) return;
  version_intereactivity_var = exercise;
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  // Only a weak reference waits out the delay, so an exercise dropped meanwhile is not kept alive
  // by the call.
  std::weak_ptr<rt::DisplayObject> pending = exercise;
  rt::anim::delayed_call(exercise_delay_seconds,
                         [this, pending] {
                           if (auto shown = pending.lock()) add_exercise(shown);
                         },
                         {.owner = weak_from_this()});
}

void say_class::add_exercise(const std::shared_ptr<rt::DisplayObject>& exercise) {
  // If a second exercise is picked within the second, the first no longer matches and is not
  // added.
  if (exercise == version_intereactivity_var) add_child(exercise);
}

void say_class::clear_intereactivity_function() {
  // During the delay the exercise is held but not yet a child, so there may be nothing to remove.
  if (version_intereactivity_var && version_intereactivity_var->parent() == this) {
    remove_child(*version_intereactivity_var);
  }
  version_intereactivity_var = nullptr;
  main::allow_click_function(true);
  if (main::instance) main::instance->stop_progress_function();
}

void say_class::remove_menu_3_function() {
  // The hub that holds the host when the slide starts is the one asked to remove it.
  std::weak_ptr<rt::DisplayObject> sliding_from;
  if (as_opener(parent())) sliding_from = parent()->weak_from_this();
  rt::anim::to(shared_from_this(), slide_seconds, {{"y", main::stage_fullScreenHeight}},
               {.on_complete = [sliding_from] {
                 auto held = sliding_from.lock();
                 if (auto* host = as_opener(held.get())) host->clear_intereactivity_function();
               }});
}

void say_class::tear_down() {
  remove_children();
  menu_3_var = nullptr;
  // An exercise still waiting for its delay now fails the check in add_exercise and is not put
  // into a removed host.
  version_intereactivity_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

void say_class::error_type_function(const ManagerEvent& e) {
  int note = 0;
  switch (e.MECode()) {
    case ManagerEvent::CODE_MIC_ACCESS_FAILED:
      note = statics::ERROR_TYPE_MICROPHONE;
      break;
    case ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD:
      note = statics::ERROR_TYPE_DOWNLOAD;
      break;
    case ManagerEvent::CODE_FILE_MISSING:
      note = statics::ERROR_TYPE_MISSING;
      break;
    case ManagerEvent::CODE_NOT_ENOUGH_SPACE:
      note = statics::ERROR_TYPE_FULL;
      break;
    default:
      // Callers can hand over any failure without sorting it first, as the listening window does.
      return;
  }
  if (main::instance) main::instance->update_error_function(note);
}

std::string say_class::shown_word_function(const std::string& word) {
  if (word == "sun") return "Sun";
  if (word == "moon") return "Moon";
  return word;
}

void say_class::colour_text_function(rt::TextField& field, std::uint32_t colour, std::size_t begin,
                                     std::size_t end) {
  // The format is read at begin and applied to the whole range, so the other characters take on
  // the rest of that first character's format along with the colour.
  rt::TextFormat format = field.text_format(begin);
  format.color = colour;
  field.set_format(format, begin, end);
}

bool say_class::is_plain_character_function(char32_t c) {
  // Covers ASCII only: an accented letter counts as not plain, just like the apostrophe in
  // "don't".
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ';
}

}  // namespace app
