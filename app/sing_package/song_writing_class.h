#pragma once
// The song-writing screen of a book: the book's song as pages of centred lyric lines over a bottom bar, the
// editable parts red while they read as the song's own words and blue once changed, each under an
// invisible tap area that opens the edit box beside it (a replacement field, the part's helping words, OK,
// Cancel and Reset). The title field renames the song; the reset button offers to bring back the whole song.
// Every change is saved into the book folder's `song_edit_data.xml` and sent to the web server; at opening
// the server's copy and the saved copy are merged by date. Play plays the child's recording, else the sung
// track while the song is the book's own, else the instrumental, with a highlight that follows the lines by
// the song's marks; Record takes the child singing over the instrumental. The variants differ by the system
// they run on and the recording they keep (song_writing_class_v3, song_writing_class_v4).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "app/sing_package/song_recording_interface.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/load/load_queue.h"
#include "runtime/media/channel.h"
#include "runtime/net/web_outcome.h"

namespace app {

class song_writing_class : public rt::Container {
 public:
  static constexpr double max_size_var = 65;
  static constexpr double max_leading_var = 38;
  static constexpr std::uint32_t color_red_var = 0xCC0000;
  static constexpr std::uint32_t color_blue_var = 0x0088C9;
  // The track slots; the recording's is the recording side's own.
  static constexpr int VOICED = 0;
  static constexpr int VOICELESS = 1;
  static constexpr int KARAOKE = 2;
  // A take's recording that has not come this long after the take's end is given up.
  static constexpr double save_limit_seconds = 10;

  // One part of a lyric line as it is shown.
  struct lyric_part {
    int page = 0, line = 0, part = 0;  // positions, from 0
    std::string shown;                 // the text shown, capitalised where the part asks
    std::string type;                  // its `type`, with "_uppercase" for a capitalised part
    std::size_t text_index = 0;        // where it starts in the page's text
    int help = 0;                      // editable parts: the number of its helping-word list
    std::shared_ptr<rt::Container> tap_area;
  };
  // A line's highlight: where it lies and when it starts; a hide entry has only its time.
  struct mark_entry {
    int line = 0;   // from 1; 0 for a hide entry
    long time = 0;  // milliseconds into the track
    double position = 0;
  };
  struct lyric_page {
    std::shared_ptr<rt::TextField> field;
    std::vector<lyric_part> fixed_parts;
    std::vector<lyric_part> editable_parts;
    std::vector<mark_entry> marks;
  };
  struct helping_list {
    int id = 0;
    std::shared_ptr<rt::TextField> field;
    std::string text;
    std::vector<std::shared_ptr<rt::Container>> tap_areas;
  };

  song_writing_class();

  // Read by tests and by the screen's own layout: the state the child sees.
  const std::vector<lyric_page>& pages() const { return pages_array_var; }
  int current_page() const { return current_page_var; }
  double lyrics_size() const { return lyrics_size_var; }
  const xml_document_ptr& current_xml() const { return current_xml_var; }

 protected:
  virtual double background_alpha() const = 0;
  // What the name of the child's recording ends in, after "l" + level + "u" + unit.
  virtual std::string recording_ending() const = 0;
  virtual std::unique_ptr<song_recording_interface> init_recorder_function(rt::fs::Path file) const = 0;
  // Whether a tap on any control also ends the highlight (else it settles where the sound stopped).
  virtual bool tap_ends_highlight() const = 0;

 private:
  void stage_status_function(bool added);
  void get_lyrics_status_function(const rt::WebOutcome& outcome);
  bool check_for_saved_file_function();
  void proceed_with_settings_function();
  void apply_lyrics_to_xml_function(const std::string& word, bool save, const std::string& title);
  void assign_current_xml_function(const pugi::xml_document& document);
  void write_current_xml();
  void keep_after_next_frame();
  void keep_working_copy();

  void init_basic_function();
  void init_background();
  void init_bar();
  void init_stage();
  void apply_changes_function();
  void apply_lyrics_to_stage_function();
  void build_page(const pugi::xml_node& page, int page_index, const rt::TextFormat& format,
                  const rt::Rect& area);
  double fit_pages(rt::TextFormat format);
  void fit_page(rt::TextField& field, rt::TextFormat& format, double leading);
  void place_pages(const rt::Rect& area, double leading);
  void colour_parts(double leading);
  void add_tap_areas();
  void place_marks();
  void clear_lyrics_function();
  void display_current_page();
  void init_instruction_function();
  void text_action_function(rt::TextField& field, bool focus_in);
  void save_answer_function(bool rebuild, const std::string& title);
  void on_click_function(const std::string& control);
  void remove_this_function();

  void init_input_box_function();
  void build_helping_lists();
  void on_click_rec_function(const std::string& area_name);
  void place_input_box(const rt::Rect& tapped);
  void toggle_input_box_function(bool show);
  void on_click_helping_words_function(const std::string& word);
  void assign_helping_word_function(const std::string& word);
  void clear_helping_words_function();
  std::string get_default_lyrics_function() const;
  void reset_helping_words_function();
  void init_prompt_box_function();
  void reset_whole_song();

  void load_songs_function();
  void status_listener_function();
  void load_karaoke_function();
  void build_screen();
  bool lyrics_unchanged() const;
  bool has_playable_track() const;
  void independant_music_play_function();
  void start_on_shared_channel(const std::shared_ptr<rt::Sound>& sound);
  void attach_frame_step();
  void detach_frame_step();
  void remove_end_listener();
  void EnterFrame_check_milisecond_function();
  std::optional<long> next_mark_time() const;
  void show_page_of_highlight(int page);
  double track_position_ms() const;
  // Stops following the track: its end listener and the frame step go, pending tweens complete, and the
  // highlight hides.
  void end_highlight_function();
  void music_state_function(int state);
  void on_sound_complete_function();
  void toggle_edits_function(bool allow);
  void toggle_bar_buttons_function(const std::string& mode);
  void record_state_function(int state);
  void finish_take();
  void recording_status_function(bool present);
  void use_reset_button(const std::shared_ptr<rt::Clip>& chosen, const std::shared_ptr<rt::Clip>& other);
  void use_blue_reset_button();
  int frame_of(const std::string& button) const;
  void set_frame_of(const std::string& button, int frame);

  // The book folder's file of a song track or the child's recording, relative to the storage root, by what
  // its name ends in after "l" + level + "u" + unit; empty when level or unit is not a number.
  std::string song_file(const std::string& ending) const;
  std::string reference_text_of(const lyric_part& part) const;
  void listen_for_taps(rt::DisplayObject& control);
  // Art of the screen's package over the whole screen, scaled to its width and centred.
  std::shared_ptr<rt::Clip> add_overlay(const std::string& class_name, const std::string& name);
  void leave_with_missing_file();

  int book_pack_index_var = -1;
  int book_index_var = 0;
  std::string filename_var;
  record_ptr book_pack_var;

  xml_document_ptr current_xml_var, default_xml_var, reference_xml_0_compare_var;
  std::vector<lyric_page> pages_array_var;
  int current_page_var = 0;
  double lyrics_size_var = max_size_var;
  double leading_var = max_leading_var;
  double size_hint_var = max_size_var;  // the size the last layout ended with
  std::size_t tightest_page_var = 0;    // the page that set that size
  std::shared_ptr<rt::Clip> reset_button_var;
  std::shared_ptr<rt::Clip> background_var, white_stage_var, silver_bar_var, instruction_var;
  std::shared_ptr<rt::Shape> white_ground_var;
  bool built_var = false;

  std::shared_ptr<rt::Clip> input_box_var, pointer_var, prompt_box_var;
  std::vector<helping_list> helping_array_var;
  int current_edit_line_index_var = 0;
  int current_edit_wrd_index_var = 0;
  std::size_t current_help_list_index_var = 0;
  std::string current_help_wrd_var;

  std::unique_ptr<rt::LoadQueue> song_loader_var;
  std::array<std::shared_ptr<rt::Sound>, 2> song_array_var;  // VOICED, VOICELESS
  std::unique_ptr<song_recording_interface> recording_var;   // KARAOKE
  bool playing_recording_var = false;
  int current_highlight_line_index = 0;
  rt::EventDispatcher::ListenerId frame_step_var = 0;
  std::shared_ptr<rt::Channel> listened_channel_var;
  rt::Channel::ListenerId end_listener_var = 0;
  rt::Loop::Id save_guard_var = 0;
  rt::Loop::Id keep_frame_var = 0;  // the frame listener that keeps a saved change, while one waits
};

}  // namespace app
