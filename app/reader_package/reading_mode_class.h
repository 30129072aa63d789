#pragma once
// What the two reading modes share: they lie on the reader, drive its book clip and its bar, show a page,
// set up the page's listen, clip and keyword buttons, play the book's extra sounds and the page narration on
// the shared channel, play a page's instruction animation under a per-frame watch, open at most one
// dictionary card, and detach every tap they took when they are taken off the display.
//
// A button that a page and the next one both place is the same instance, so a button takes the mode's taps
// once however often its page is set up.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/reader_package/dictionary_card_host.h"
#include "app/reader_package/dictionary_entry.h"
#include "app/reader_package/reading_mode_host.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/loop/loop.h"
#include "runtime/media/channel.h"
#include "runtime/media/sound.h"

namespace app {

class dictionary_page_class;

class reading_mode_class : public rt::Container, public dictionary_card_host {
 public:
  ~reading_mode_class() override;

  // Removes the open card and forgets it; the page stays until the next tap.
  void delete_dictionary_function() override;

  const int unit_index_var;
  const int level_index_var;
  // The reader's book clip and bar; both outlive the mode.
  const std::shared_ptr<rt::Clip> book_var;
  const std::shared_ptr<rt::Clip> silver_bar_var;
  // Entry f-1 is the narration of book frame f; entry 0 is the title, read on the cover.
  const std::vector<std::shared_ptr<rt::Sound>> voice_over_array_var;
  // Index = the keyword number that a page's keyword button carries.
  const std::vector<dictionary_entry> dictionary_array_var;
  // The book clip's frame count when the mode was made: the end page.
  const int book_length_var;
  int current_page_index_var = 2;
  // Holds across pages until the keywords button is tapped again.
  bool show_words_var = true;
  bool sound_playing_var;
  // The book's extra sounds by number, made the first time their listen button is tapped; none for a
  // number that the asset library has no sound of.
  std::map<int, std::shared_ptr<rt::Sound>> extra_sound_array_var;
  std::shared_ptr<dictionary_page_class> dictionary_var;

  // "exclusive_ui." + level + "U" + unit + "_extra_sound" + k.
  static std::string extra_sound_name_function(int level_index, int unit_index, int k);

 protected:
  enum class page_kind { cover, page, end_page };

  reading_mode_class(int unit_index, std::shared_ptr<rt::Clip> book, std::shared_ptr<rt::Clip> sliver_bar,
                     int level_index, std::vector<std::shared_ptr<rt::Sound>> voice_over_array,
                     std::vector<dictionary_entry> dictionary_array, bool sound_playing);

  // Shows page p: the book's frame, the bar's frame and the taps it offers, then the mode's own part
  // (page_shown_function) and, on a page, the page's buttons.
  virtual void init_current_page_function();
  virtual void page_shown_function(page_kind kind) = 0;

  // The taps; each mode answers them its own way.
  virtual void previous_tapped_function() = 0;
  virtual void next_tapped_function() = 0;
  virtual void play_vocal_tapped_function() = 0;
  virtual void keywords_tapped_function();
  virtual void keyword_tapped_function(int keyword_index) = 0;
  virtual void listen_tapped_function(int sound_index) = 0;
  virtual void play_clip_tapped_function();
  // The instruction animation reached its last frame and its clip button is back.
  virtual void instruction_ended_function() {}
  // When the mode is taken off the display; the shared part detaches taps and the watch.
  virtual void remove_all_function();

  void setup_words_function();
  // The reader the mode lies on; none while it lies on something else.
  reading_mode_host* host() const;
  // A child of the bar on its current frame, when it is a clip.
  std::shared_ptr<rt::Clip> bar_button(const char* name) const;
  void show_play_vocal_frame_function(int frame) const;

  // Plays the sound on the shared channel and runs `on_end` when it plays to its end (never after a stop).
  void play_and_listen_function(const std::shared_ptr<rt::Sound>& sound, std::function<void()> on_end);
  void stop_listening_function();
  bool listening() const { return completion_listener_ != 0; }
  // The page narration of book frame p, or none for a frame without one.
  std::shared_ptr<rt::Sound> page_narration(int page) const;
  // The extra sound of that number, made on first use; none when the asset library has none.
  std::shared_ptr<rt::Sound> extra_sound_function(int sound_index);
  void open_dictionary_function(int keyword_index);

  bool watching_instruction() const { return watch_listener_ != 0; }
  // Whether the page shown plays its instruction animation under the watch; a page turned to, or set up
  // again, has its animation stopped on its first frame while the watch goes on.
  bool instruction_playing() const;

 private:
  struct tap_listener {
    std::weak_ptr<rt::DisplayObject> object;
    rt::EventDispatcher::ListenerId id;
  };

  // The object takes the mode's taps, unless it already does.
  void take_taps_function(const std::shared_ptr<rt::DisplayObject>& object, std::function<void()> handler);
  void stop_taking_taps_function(const rt::DisplayObject& object);
  void detach_all_taps_function();
  void take_bar_taps_function(const char* name, void (reading_mode_class::*handler)());

  // The child of the book's current frame whose name contains `part`, or none.
  std::shared_ptr<rt::DisplayObject> page_child_containing(std::string_view part) const;
  // The animation that plays on the current page: `animatedMC` of `clip_instruction` when there is one,
  // else `clip_instruction` itself; none when the page has no `clip_instruction`.
  std::shared_ptr<rt::Clip> instruction_animation() const;
  void fade_clip_button_in_function(const std::shared_ptr<rt::DisplayObject>& clip_button);
  void watch_instruction_frame_function();
  void end_watch_function();
  // The page's instruction animation on its first frame with its clip button fading back in.
  void rewind_instruction_function();

  std::vector<tap_listener> tap_listeners_;
  std::shared_ptr<rt::Channel> listened_channel_;
  rt::Channel::ListenerId completion_listener_ = 0;
  rt::Loop::Id watch_listener_ = 0;
};

}  // namespace app
