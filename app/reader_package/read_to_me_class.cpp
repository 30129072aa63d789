/*
 * Runs a chain in which each step starts the next: a shown page starts its narration, the
 * narration's end starts the timer, and the timer turns the page. Taps break into the chain by
 * cancelling the timer, changing sound_playing_var, or both. btn_play_vocal_toggle_function then
 * brings channel and button into line with the flag. The chain stops one page short of the end
 * page, where the host is asked to clear the mode.
 */
#include "app/reader_package/read_to_me_class.h"

#include <utility>

#include "app/misc_package/statics.h"
#include "app/reader_package/shared_channel.h"

namespace app {

read_to_me_class::read_to_me_class(int unit_index, std::shared_ptr<rt::Clip> book,
                                   std::shared_ptr<rt::Clip> sliver_bar, int level_index,
                                   std::vector<std::shared_ptr<rt::Sound>> voice_over_array,
                                   std::vector<dictionary_entry> dictionary_array)
    : reading_mode_class(unit_index, std::move(book), std::move(sliver_bar), level_index,
                         std::move(voice_over_array), std::move(dictionary_array), true) {}

// Covers a mode destroyed with a turn still pending.
read_to_me_class::~read_to_me_class() { stop_timer_function(); }

void read_to_me_class::init_current_page_function() {
  // Set before the base shows the page, because btn_play_vocal_toggle_function reads it. A page
  // reached after a pause is therefore read aloud again.
  sound_playing_var = true;
  reading_mode_class::init_current_page_function();
}

void read_to_me_class::page_shown_function(page_kind kind) {
  switch (kind) {
    case page_kind::end_page:
      return;
    case page_kind::cover:
      // The cover is read only when the bar has a play button at that moment.
      if (bar_button("btn_play_vocal_var")) btn_play_vocal_toggle_function();
      return;
    case page_kind::page:
      // The last page read by itself is the one before the end page: page 11 of 12. The book
      // counts as read when that page appears, before its narration has ended.
      if (current_page_index_var == book_length_var - 1 && host()) host()->set_read_all_function();
      btn_play_vocal_toggle_function();
      return;
  }
}

// Flips nothing itself; it carries out the state that the caller has put in sound_playing_var.
void read_to_me_class::btn_play_vocal_toggle_function() {
  stop_shared_channel_function();
  if (sound_playing_var) {
    play_and_listen_function(page_narration(current_page_index_var), [this] { turn_off_play_vo_button_function(); });
    show_play_vocal_frame_function(statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  } else {
    stop_listening_function();
    show_play_vocal_frame_function(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  }
}

void read_to_me_class::turn_off_play_vo_button_function() {
  sound_playing_var = false;
  btn_play_vocal_toggle_function();
  // In unit 7 a page waits for its playing instruction animation: the animation's end starts the timer
  // instead. One that does not play has no end to wait for.
  if (unit_index_var == unit_waiting_for_instruction && instruction_playing()) return;
  start_timer_function();
}

void read_to_me_class::start_timer_function() {
  // Cancelling first keeps at most one turn pending, however often a sound or animation ends.
  stop_timer_function();
  // The weak hold lets the mode go while the timer runs; the bare pointer is used only once the
  // lock has succeeded.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  next_page_timer_var = rt::Loop::current().call_after(page_timer_ticks * page_timer_tick_seconds, [this, self] {
    if (auto alive = self.lock()) next_page_function();
  });
}

void read_to_me_class::stop_timer_function() {
  if (next_page_timer_var == 0) return;
  // The destructor also comes here, possibly when there is no current loop left to cancel on.
  if (auto* loop = rt::Loop::current_or_null()) loop->cancel(next_page_timer_var);
  next_page_timer_var = 0;
}

void read_to_me_class::next_page_function() {
  // The timer has fired, so its id is forgotten before a new page can start another.
  next_page_timer_var = 0;
  // With book_length_var 12, pages up to 10 move on, and page 11 ends the mode.
  if (current_page_index_var < book_length_var - 1) {
    ++current_page_index_var;
    init_current_page_function();
  } else if (host()) {
    host()->clear_mode_function();
  }
}

void read_to_me_class::turn_page_function(int step) {
  // Timer and sound stop before the range check, so they stop even when no page turns.
  stop_timer_function();
  stop_shared_channel_function();
  int page = current_page_index_var + step;
  if (page < 1 || page > book_length_var) return;
  current_page_index_var = page;
  init_current_page_function();
}

void read_to_me_class::previous_tapped_function() { turn_page_function(-1); }

void read_to_me_class::next_tapped_function() { turn_page_function(+1); }

void read_to_me_class::play_vocal_tapped_function() {
  // A paused page must not turn by itself. Once a narration has ended the flag is off, so the tap
  // reads the page again from its start.
  stop_timer_function();
  stop_shared_channel_function();
  sound_playing_var = !sound_playing_var;
  btn_play_vocal_toggle_function();
}

void read_to_me_class::keywords_tapped_function() {
  // A narration under way goes on; the play button's next tap reads the page again.
  sound_playing_var = false;
  reading_mode_class::keywords_tapped_function();
}

void read_to_me_class::keyword_tapped_function(int keyword_index) {
  // Otherwise the page could turn beneath the open card.
  stop_timer_function();
  sound_playing_var = false;
  btn_play_vocal_toggle_function();
  open_dictionary_function(keyword_index);
}

void read_to_me_class::listen_tapped_function(int sound_index) {
  sound_playing_var = false;
  // Ends the narration and its listening before the extra sound is listened to. That sound's end
  // takes the same path as a narration's, so the page turns afterwards.
  btn_play_vocal_toggle_function();
  stop_timer_function();
  // A sound the library does not have plays nothing, and nothing follows.
  play_and_listen_function(extra_sound_function(sound_index), [this] { turn_off_play_vo_button_function(); });
}

void read_to_me_class::play_clip_tapped_function() {
  stop_timer_function();
  reading_mode_class::play_clip_tapped_function();
}

void read_to_me_class::instruction_ended_function() {
  // An open card holds the page: the book does not read on beneath it.
  if (!sound_playing_var && !dictionary_var) start_timer_function();
}

void read_to_me_class::remove_all_function() {
  stop_timer_function();
  reading_mode_class::remove_all_function();
  stop_shared_channel_function();
  stop_listening_function();
  show_play_vocal_frame_function(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
}

}  // namespace app
