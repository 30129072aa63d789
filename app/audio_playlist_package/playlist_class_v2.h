#pragma once
// The audio player, shown by the bookshelf under its "Audio Player" tab: the tracks of the storage folder
// "AUDIO" listed in five lists chosen by a strip of filter tabs ("All": a card per borrowable book with a
// button per kind of track; "Music", "Read", "Song", "Listen": a row per half level with a slot per unit),
// and the seek bar that plays them, one at a time, on a channel of the player's own. A tap on an entry whose
// track is not there yet sends its book through the bookshelf to the preview box; the bookshelf reopens the
// player on that track once the book's pack has brought it.
//
// While the player is open and the app active the device stays awake; playback goes on in the background.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio_playlist_package/audio_borrowed_book.h"
#include "app/audio_playlist_package/audio_track_list.h"
#include "app/audio_playlist_package/playlist_entry.h"
#include "app/audio_playlist_package/seek_bar_control.h"
#include "runtime/anim/tweener.h"
#include "runtime/device/device.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/stage.h"
#include "runtime/media/channel.h"
#include "runtime/media/sound.h"

namespace app {

class playlist_class_v2 : public rt::Container {
 public:
  // One list of the player, named like its filter tab.
  struct listing {
    std::string name;
    std::shared_ptr<rt::Container> holder;
    std::vector<playlist_entry> entries;
    bool draggable = false;
    std::shared_ptr<rt::DisplayObject> mask;
  };

  // Opened from a tap with no track; from the preview box with the track's kind and title.
  explicit playlist_class_v2(std::string kind = "", std::string title = "");
  ~playlist_class_v2() override;

  // The sound command: "itemcreate" starts `sound` as the current track from `position` seconds; "2" plays
  // it from there leaving the button to the caller; "3" only stops (a pause); "itemremove" stops and
  // forgets the current track. Every command first stops the channel before.
  void control_sound_channel_function(const std::string& action, const std::shared_ptr<rt::Sound>& sound,
                                      double position = 0);
  // The first track of that kind and title (any title when empty): made current, highlighted and given.
  std::shared_ptr<rt::Sound> get_correct_song_function(const std::string& type, const std::string& title);
  // Highlights that track on the showing list (none: clears the highlight).
  void highlight_current_list_item_function(std::optional<std::size_t> track);
  // Back to the list that showed when Play last started playback.
  void return_track_function();
  // The list that shows.
  listing* get_current_container_function();

  const std::string kind_var;
  const std::string title_var;

  audio_track_list audio_mp3_var;
  std::vector<listing> container_array_var;
  std::unique_ptr<seek_bar_control> seek_bar_var;
  std::shared_ptr<rt::Clip> filter_var;
  std::shared_ptr<rt::Sound> current_audio_var;
  std::size_t current_audio_index_var = 0;
  std::shared_ptr<rt::Channel> resetting_sound_channel_var;
  std::optional<std::string> playing_container_var;
  bool allow_drag_var = false;

 private:
  void init_bg_function();
  void init_seek_bar_function();
  void init_filter_function();
  void init_this_function();
  void listing_positioning_function(listing& list);
  void remove_this_function();

  listing* list_named(const std::string& name);
  void show_list(const std::string& name);
  void on_click_filters_function(const std::string& name);
  double drag_range(const listing& list) const;
  void slide_to_entry(listing& list, std::optional<std::size_t> entry);
  std::optional<std::size_t> entry_of_track(const listing& list, std::size_t track) const;

  void on_list_press(std::size_t list, rt::Event& event);
  void on_list_move(std::size_t list);
  void listen_for_release(rt::Stage& shown_on);
  void on_release(rt::Event& event);
  void items_clicked_function(double stage_x, double stage_y);
  void in_all_catergory_function(const playlist_entry& card, const std::string& call_text, double stage_x,
                                 double stage_y);
  void in_other_catergoy_function(const listing& list, const playlist_entry& row, double stage_x,
                                  double stage_y);
  void redirect_book_download_function(const audio_borrowed_book& book, const std::string& call_text);
  void play_track(const std::string& kind, const std::string& title);

  void on_seek_control_click_function(const std::string& button);
  void step_track(bool forward);
  std::size_t pick_track(const listing& list, bool forward) const;
  void play_pause();
  std::optional<std::size_t> choose_track_to_play();
  void on_pointer_press(rt::Event& event);
  void on_pointer_release();
  void moving_seek_point_function();
  void play_next_in_list_function();
  void play_from_start(std::size_t track);
  void start_channel(const std::shared_ptr<rt::Sound>& sound, double position);
  void stop_channel();

  void stage_status_function();
  void fl_Activate(bool active);

  double allowed_width = 0;
  double allowed_height = 0;
  double list_area_height = 0;
  // The lists' place below the filter strip, and the top of their drag range.
  double rest_y = 0;
  double drag_top = 0;
  double mouse_down_y_var = 0;
  std::optional<std::size_t> pressed_list_var;
  bool pointer_held_var = false;
  std::optional<rt::EventDispatcher::ListenerId> release_listener_var;
  std::optional<rt::EventDispatcher::ListenerId> frame_listener_var;
  std::optional<rt::Device::ListenerId> activation_listener_var;
  std::optional<rt::Channel::ListenerId> completion_listener_var;
  // The resume that follows a release of the pointer, while it waits.
  std::optional<rt::Tweener::Id> resume_var;
};

}  // namespace app
