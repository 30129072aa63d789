/*
 * Turns the mode's page number into what the book and bar clips show and which buttons answer.
 * Going on the stage runs init_current_page_function, which moves both clips to their frames
 * before looking up the buttons placed there, then hands over to the derived mode. Taps come back
 * through handlers that the derived mode supplies or inherits. Tap listeners, the completion
 * listener of the shared channel and the per-frame watch all lead back into the mode from outside,
 * so each is recorded in a member and can be removed again.
 */
#include "app/reader_package/reading_mode_class.h"

#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/whole_number.h"
#include "app/reader_package/dictionary_page_class.h"
#include "app/reader_package/shared_channel.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"

namespace app {

namespace {

constexpr std::string_view listen_button_part = "btn_listen_";
constexpr std::string_view clip_button_part = "btn_play_clip";
// This part also occurs in the two names above, so setup_words_function has to test for it last;
// otherwise "btn_listen_3" would be taken for a keyword button.
constexpr std::string_view keyword_button_part = "btn_";
constexpr double clip_button_fade_seconds = 1.0;

bool name_contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

// The number that starts right after `prefix_length` characters of a button's name.
std::optional<int> number_after(const std::string& name, std::size_t prefix_length) {
  // A bare prefix has no number: "btn_" is 4 characters long and gives none, while "btn_12" gives
  // 12.
  if (name.size() <= prefix_length) return std::nullopt;
  auto number = read_whole_number(std::string_view(name).substr(prefix_length));
  // The upper bound keeps the cast to int below in range.
  if (!number || *number < 0 || *number > 1'000'000) return std::nullopt;
  return static_cast<int>(*number);
}

}  // namespace

// book_length_var reads the member book_var because the parameter has already been moved from;
// this relies on book_var being declared before it.
reading_mode_class::reading_mode_class(int unit_index, std::shared_ptr<rt::Clip> book,
                                       std::shared_ptr<rt::Clip> sliver_bar, int level_index,
                                       std::vector<std::shared_ptr<rt::Sound>> voice_over_array,
                                       std::vector<dictionary_entry> dictionary_array, bool sound_playing)
    : unit_index_var(unit_index),
      level_index_var(level_index),
      book_var(std::move(book)),
      silver_bar_var(std::move(sliver_bar)),
      voice_over_array_var(std::move(voice_over_array)),
      dictionary_array_var(std::move(dictionary_array)),
      book_length_var(book_var ? book_var->total_frames() : 0),
      sound_playing_var(sound_playing) {
  // The first page waits for the stage because it calls pure virtual functions, which a
  // constructor of this base cannot reach in the derived mode.
  listen_once(*this, rt::event_type::added_to_stage, [this] { init_current_page_function(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { remove_all_function(); });
}

reading_mode_class::~reading_mode_class() {
  // A mode dropped without leaving the display still lets go of what outlives it.
  end_watch_function();
  stop_listening_function();
  detach_all_taps_function();
}

// Level 2, unit 5 and sound 3 give "exclusive_ui.2U5_extra_sound3".
std::string reading_mode_class::extra_sound_name_function(int level_index, int unit_index, int k) {
  return "exclusive_ui." + std::to_string(level_index) + "U" + std::to_string(unit_index) + "_extra_sound" +
         std::to_string(k);
}

reading_mode_host* reading_mode_class::host() const { return dynamic_cast<reading_mode_host*>(parent()); }

void reading_mode_class::init_current_page_function() {
  if (!book_var || !silver_bar_var) return;
  const int page = current_page_index_var;
  book_var->go_to_and_stop(page);
  // The end page is tested before the cover, so a book of a single frame shows as an end page and
  // offers only the previous button.
  if (page >= book_length_var) {
    silver_bar_var->go_to_and_stop(4);
    take_bar_taps_function("btn_previous_var", &reading_mode_class::previous_tapped_function);
    page_shown_function(page_kind::end_page);
    return;
  }
  if (page == 1) {
    silver_bar_var->go_to_and_stop(2);
    take_bar_taps_function("btn_next_var", &reading_mode_class::next_tapped_function);
    take_bar_taps_function("btn_play_vocal_var", &reading_mode_class::play_vocal_tapped_function);
    page_shown_function(page_kind::cover);
    return;
  }
  silver_bar_var->go_to_and_stop(3);
  take_bar_taps_function("btn_previous_var", &reading_mode_class::previous_tapped_function);
  take_bar_taps_function("btn_next_var", &reading_mode_class::next_tapped_function);
  take_bar_taps_function("btn_play_vocal_var", &reading_mode_class::play_vocal_tapped_function);
  page_shown_function(page_kind::page);
  // Comes after page_shown_function, so the mode's own part is done before the page's buttons are
  // set up. The cover and the end page return earlier and never get here.
  setup_words_function();
}

// Runs for each ordinary page and again whenever the keywords button is tapped. Repeating it adds
// no second listener to a button, but it does stop the page's instruction animation on frame 1 and
// fade the clip button in, with its taps restored if play_clip_tapped_function had taken them
// away.
void reading_mode_class::setup_words_function() {
  if (auto keywords = bar_button("btn_keywords_var")) keywords->go_to_and_stop(show_words_var ? 1 : 2);
  take_bar_taps_function("btn_keywords_var", &reading_mode_class::keywords_tapped_function);
  auto children = book_var->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const auto& button = *child;
    const std::string& name = button->name();
    if (name_contains(name, listen_button_part)) {
      if (auto k = number_after(name, listen_button_part.size())) {
        take_taps_function(button, [this, k = *k] { listen_tapped_function(k); });
      }
    } else if (name_contains(name, clip_button_part)) {
      take_taps_function(button, [this] { play_clip_tapped_function(); });
      fade_clip_button_in_function(button);
      if (auto animation = instruction_animation()) animation->go_to_and_stop(1);
    } else if (name_contains(name, keyword_button_part)) {
      button->set_visible(show_words_var);
      // A keyword that the reader data does not list has no card: its button takes no taps.
      if (auto i = number_after(name, keyword_button_part.size()); i && *i < std::ssize(dictionary_array_var)) {
        take_taps_function(button, [this, i = *i] { keyword_tapped_function(i); });
      }
    }
  }
}

void reading_mode_class::keywords_tapped_function() {
  show_words_var = !show_words_var;
  setup_words_function();
}

std::shared_ptr<rt::Clip> reading_mode_class::bar_button(const char* name) const {
  return silver_bar_var ? silver_bar_var->get_child_as<rt::Clip>(name) : nullptr;
}

void reading_mode_class::show_play_vocal_frame_function(int frame) const {
  if (auto play = bar_button("btn_play_vocal_var")) play->go_to_and_stop(frame);
}

void reading_mode_class::play_and_listen_function(const std::shared_ptr<rt::Sound>& sound,
                                                  std::function<void()> on_end) {
  // The earlier listener goes first, even when there is no sound to play; in that case nothing
  // starts and `on_end` never runs.
  stop_listening_function();
  if (!main::instance || !sound) return;
  main::instance->play_on_shared_channel_function(sound);
  // Read only after the play call, so that the listener goes on the channel of the new sound.
  listened_channel_ = main::instance->sound_channel_var;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  completion_listener_ = listened_channel_->on_complete([this, self, on_end = std::move(on_end)] {
    auto alive = self.lock();
    if (!alive) return;
    // Comes before `on_end`, which may itself call play_and_listen_function; clearing afterwards
    // would drop the listener of the sound just started.
    stop_listening_function();
    on_end();
  });
}

void reading_mode_class::stop_listening_function() {
  if (listened_channel_) listened_channel_->remove_complete_listener(completion_listener_);
  listened_channel_.reset();
  completion_listener_ = 0;
}

std::shared_ptr<rt::Sound> reading_mode_class::page_narration(int page) const {
  // Page 3 reads entry 2. Page 0 would wrap to a huge index here, which the `page >= 1` test below
  // rules out.
  auto index = static_cast<std::size_t>(page - 1);
  return page >= 1 && index < voice_over_array_var.size() ? voice_over_array_var[index] : nullptr;
}

std::shared_ptr<rt::Sound> reading_mode_class::extra_sound_function(int sound_index) {
  auto made = extra_sound_array_var.find(sound_index);
  if (made != extra_sound_array_var.end()) return made->second;
  std::shared_ptr<rt::Sound> sound;
  auto file = rt::AssetLibrary::current().sound_file(extra_sound_name_function(level_index_var, unit_index_var,
                                                                               sound_index));
  if (file) sound = rt::Sound::from_mp3_file(rt::Loop::current(), *file);
  // A number without a sound is stored too, as null, so the asset library is asked just once for
  // each number.
  extra_sound_array_var.emplace(sound_index, sound);
  return sound;
}

void reading_mode_class::open_dictionary_function(int keyword_index) {
  if (dictionary_var) return;
  // The index is not checked here. setup_words_function gives taps only to buttons whose number
  // lies within the array, and the array is const, so another caller must keep to the same range.
  const dictionary_entry& entry = dictionary_array_var[static_cast<std::size_t>(keyword_index)];
  // A picture decides the form, even for an entry that also has a meaning.
  const std::string& form = entry.picture ? dictionary_page_class::PICTURE_WITHOUT_MEANING
                                          : dictionary_page_class::MEANING_WITHOUT_PICTURE;
  dictionary_var = std::make_shared<dictionary_page_class>(entry.word, entry.sound, entry.picture, form, entry.meaning);
  add_child(dictionary_var);
}

void reading_mode_class::delete_dictionary_function() {
  if (dictionary_var && dictionary_var->parent() == this) remove_child(*dictionary_var);
  dictionary_var.reset();
}

void reading_mode_class::play_clip_tapped_function() {
  auto clip_button = page_child_containing(clip_button_part);
  if (!clip_button) return;
  // With its taps gone, the button cannot restart the animation while it plays; the watch gives
  // them back at the last frame.
  stop_taking_taps_function(*clip_button);
  rt::anim::to(clip_button, clip_button_fade_seconds, {{"alpha", 0}}, {.ease = rt::Ease::back_out});
  if (auto animation = instruction_animation()) animation->go_to_and_play(1);
  // The watch can still be running from an earlier page when another clip button is tapped. A
  // second listener would overwrite the stored id, and the first could then no longer be removed.
  if (!watching_instruction()) {
    watch_listener_ = rt::Loop::current().on_frame([this] { watch_instruction_frame_function(); });
  }
}

void reading_mode_class::watch_instruction_frame_function() {
  auto animation = instruction_animation();
  // On a page without an instruction animation the watch simply waits. With 40 frames, it does
  // nothing up to frame 39 and finishes at frame 40.
  if (!animation || animation->current_frame() < animation->total_frames()) return;
  end_watch_function();
  animation->go_to_and_stop(1);
  if (auto clip_button = page_child_containing(clip_button_part)) {
    fade_clip_button_in_function(clip_button);
    take_taps_function(clip_button, [this] { play_clip_tapped_function(); });
  }
  // Last, so that the derived mode finds the watch ended, the animation rewound and the clip
  // button taking taps again.
  instruction_ended_function();
}

// The frame listener holds a plain `this`, so it must be gone before the mode is destroyed. The
// destructor calls this as well, when there may be no current loop, hence the lookup that can give
// null.
void reading_mode_class::end_watch_function() {
  if (watch_listener_ == 0) return;
  if (auto* loop = rt::Loop::current_or_null()) loop->remove_frame_listener(watch_listener_);
  watch_listener_ = 0;
}

void reading_mode_class::fade_clip_button_in_function(const std::shared_ptr<rt::DisplayObject>& clip_button) {
  rt::anim::to(clip_button, clip_button_fade_seconds, {{"alpha", 1}}, {.ease = rt::Ease::back_out});
}

std::shared_ptr<rt::DisplayObject> reading_mode_class::page_child_containing(std::string_view part) const {
  if (!book_var) return nullptr;
  for (const auto& child : book_var->children()) {
    if (name_contains(child->name(), part)) return child;
  }
  return nullptr;
}

std::shared_ptr<rt::Clip> reading_mode_class::instruction_animation() const {
  auto instruction = book_var ? book_var->get_child_as<rt::Clip>("clip_instruction") : nullptr;
  if (!instruction) return nullptr;
  auto animated = instruction->get_child_as<rt::Clip>("animatedMC");
  return animated ? animated : instruction;
}

bool reading_mode_class::instruction_playing() const {
  auto animation = watching_instruction() ? instruction_animation() : nullptr;
  return animation && animation->playing();
}

void reading_mode_class::rewind_instruction_function() {
  if (auto animation = instruction_animation()) animation->go_to_and_stop(1);
  if (auto clip_button = page_child_containing(clip_button_part)) {
    // A fade to alpha 0 may still be running from the tap, and would work against the fade back
    // in.
    rt::anim::stop_tweens_of(*clip_button);
    fade_clip_button_in_function(clip_button);
  }
}

void reading_mode_class::remove_all_function() {
  end_watch_function();
  detach_all_taps_function();
  rewind_instruction_function();
}

// If the object already takes taps, its first handler stays and the new one is dropped. Handlers
// capture a plain `this`; the wrapper locks the weak pointer first, which keeps the mode alive
// until the handler returns. The mode must therefore already be owned by a shared_ptr: called from
// the constructor, this would register a tap that never runs its handler.
void reading_mode_class::take_taps_function(const std::shared_ptr<rt::DisplayObject>& object,
                                            std::function<void()> handler) {
  std::erase_if(tap_listeners_, [](const tap_listener& listener) { return listener.object.expired(); });
  for (const auto& listener : tap_listeners_) {
    if (listener.object.lock() == object) return;
  }
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  auto id = object->add_listener(rt::event_type::click, [self, handler = std::move(handler)](rt::Event&) {
    if (auto alive = self.lock()) handler();
  });
  tap_listeners_.push_back({object, id});
}

void reading_mode_class::take_bar_taps_function(const char* name, void (reading_mode_class::*handler)()) {
  if (auto button = silver_bar_var->get_child_by_name(name)) {
    take_taps_function(button, [this, handler] { (this->*handler)(); });
  }
}

// The record goes along with the listener; if it stayed, take_taps_function would treat the object
// as still taking taps and refuse to add it again.
void reading_mode_class::stop_taking_taps_function(const rt::DisplayObject& object) {
  std::erase_if(tap_listeners_, [&object](const tap_listener& listener) {
    auto taking = listener.object.lock();
    if (taking.get() != &object) return false;
    taking->remove_listener(listener.id);
    return true;
  });
}

void reading_mode_class::detach_all_taps_function() {
  for (const auto& listener : tap_listeners_) {
    if (auto object = listener.object.lock()) object->remove_listener(listener.id);
  }
  tap_listeners_.clear();
}

}  // namespace app
