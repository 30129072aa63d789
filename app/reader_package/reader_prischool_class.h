#pragma once
// The reader: shows the held book as a picture book. It loads the key-word sounds and pictures and the page
// narrations from the book's folder behind the loading overlay, slides the book's page clip in from above,
// reads the title, and then offers the two reading modes, which drive its book clip and its bar.
//
// Nothing takes taps until the title has been read and the bar is in place. A book without a page clip or
// without an opened pack raises the missing-file note and asks the book hub to remove the reader.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "app/reader_package/dictionary_entry.h"
#include "app/reader_package/reading_mode_host.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/load/load_queue.h"
#include "runtime/media/channel.h"
#include "runtime/media/sound.h"

namespace app {

class reader_prischool_class : public rt::Container, public reading_mode_host {
 public:
  reader_prischool_class();
  ~reader_prischool_class() override;

  // The name of the book's page clip; empty when its level or unit is no whole number.
  static std::string book_clip_name_function(const book_record& book);
  // Files loaded at once: half the key-word count, rounded down, but at least one.
  static int loads_at_once_function(std::size_t word_count);

  static constexpr double overlay_stop_delay_seconds = 0.4;
  static constexpr double slide_delay_seconds = 0.5;
  static constexpr double slide_seconds = 2;
  static constexpr double bar_slide_seconds = 0.5;
  static constexpr double mode_buttons_fade_seconds = 0.4;

  // Removes the running mode, if any, and shows the cover with the modes offered again; the title is not
  // read again.
  void clear_mode_function() override;
  // Nothing to do when a mode reaches its last page.
  void set_read_all_function() override;

  // Whether home and the mode buttons take taps: once the title has been read and the bar is in place.
  bool taking_taps() const { return taking_taps_; }

  // The held book's record in the container's registry, and its position there.
  const record_ptr book_pack_var;
  const std::optional<std::size_t> book_pack_index_var;
  // The reader's own copy of the record's reader data.
  xml_document_ptr xml_data_var;
  // Index = the keyword number that a page's keyword button carries.
  std::vector<dictionary_entry> dictionary_package_array_var;
  // Index k = the narration file "p" + k + ".mp3"; 0 is the title.
  std::vector<std::shared_ptr<rt::Sound>> page_vo_array_var;
  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> reader_clip_var;
  std::shared_ptr<rt::Clip> silver_bar_var;
  std::shared_ptr<rt::Clip> btn_read_to_me;
  std::shared_ptr<rt::Clip> btn_read_by_myself;
  std::shared_ptr<rt::DisplayObject> book_mode_var;

 private:
  struct key_word;

  void build();
  void build_background();
  void build_bar();
  void build_book();
  void build_mode_buttons();
  void leave_missing_function();
  void pack_dictionary_package_function();
  // Every `word` of readerSet/words, in document order, with the files it names in the book's folder.
  void read_key_words_function(const rt::fs::Path& folder);
  void loading_complete_function();
  void slide_in_function();
  void play_title_function();
  void title_ended_function();
  void bar_in_place_function();
  void restart_book_function();
  // Every tap of the reader first stops the shared channel.
  void take_tap(rt::DisplayObject& object, void (reader_prischool_class::*handler)());
  void home_function();
  // Makes the mode with its six arguments and lays it on top; the mode buttons hide.
  template <class Mode>
  void open_mode_function();
  void stop_listening_to_title();
  void tear_down();

  std::vector<key_word> key_words_;
  std::unique_ptr<rt::LoadQueue> queue_;
  double reading_y_ = 0;
  std::shared_ptr<rt::Channel> title_channel_;
  rt::Channel::ListenerId title_listener_ = 0;
  bool taking_taps_ = false;
};

}  // namespace app
