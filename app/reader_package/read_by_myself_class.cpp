/*
 * Keeps the play button, the narration and sound_playing_var in step in a mode where the end of a
 * sound never turns the page. Handlers set the flag first, then vocal_function or
 * page_shown_function shows the button to match it. A page turn clears the flag and hands over to
 * init_current_page_function, so the new page starts silent.
 */
#include "app/reader_package/read_by_myself_class.h"

#include <utility>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/shared_channel.h"

namespace app {

read_by_myself_class::read_by_myself_class(int unit_index, std::shared_ptr<rt::Clip> book,
                                           std::shared_ptr<rt::Clip> sliver_bar, int level_index,
                                           std::vector<std::shared_ptr<rt::Sound>> voice_over_array,
                                           std::vector<dictionary_entry> dictionary_array)
    : reading_mode_class(unit_index, std::move(book), std::move(sliver_bar), level_index,
                         std::move(voice_over_array), std::move(dictionary_array), false) {}

void read_by_myself_class::page_shown_function(page_kind kind) {
  // The end page only reports the book as read; the play button is left as it is.
  if (kind == page_kind::end_page) {
    if (host()) host()->set_read_all_function();
    return;
  }
  show_play_vocal_frame_function(sound_playing_var ? statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING
                                                   : statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
}

// Acts on the flag but does not flip it: the caller has to set sound_playing_var to the wanted
// state first.
void read_by_myself_class::vocal_function() {
  if (!sound_playing_var) {
    stop_listening_function();
    show_play_vocal_frame_function(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    return;
  }
  show_play_vocal_frame_function(statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  play_and_listen_function(page_narration(current_page_index_var), [this] { release_play_voice_button_function(); });
}

void read_by_myself_class::release_play_voice_button_function() {
  sound_playing_var = false;
  show_play_vocal_frame_function(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
}

// Sound and flag are cleared before the range check, so a step outside 1 to book_length_var, such
// as -1 on page 1, silences the page without turning it.
void read_by_myself_class::turn_page_function(int step) {
  stop_listening_function();
  stop_shared_channel_function();
  sound_playing_var = false;
  int page = current_page_index_var + step;
  if (page < 1 || page > book_length_var) return;
  current_page_index_var = page;
  init_current_page_function();
}

void read_by_myself_class::previous_tapped_function() { turn_page_function(-1); }

void read_by_myself_class::next_tapped_function() { turn_page_function(+1); }

void read_by_myself_class::play_vocal_tapped_function() {
  // Stopped in both directions: switching off needs silence, and switching on must not overlap an
  // extra sound still playing.
  stop_shared_channel_function();
  sound_playing_var = !sound_playing_var;
  vocal_function();
}

void read_by_myself_class::keyword_tapped_function(int keyword_index) {
  // The card stops the channel as it opens.
  sound_playing_var = false;
  show_play_vocal_frame_function(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  open_dictionary_function(keyword_index);
}

void read_by_myself_class::listen_tapped_function(int sound_index) {
  stop_shared_channel_function();
  // The play button keeps its state, and the end of the sound changes nothing.
  if (auto sound = extra_sound_function(sound_index); sound && main::instance) {
    main::instance->play_on_shared_channel_function(sound);
  }
}

void read_by_myself_class::remove_all_function() {
  reading_mode_class::remove_all_function();
  // The channel is stopped here only while this mode still waits for the end of a sound.
  if (!listening()) return;
  stop_shared_channel_function();
  stop_listening_function();
}

}  // namespace app
