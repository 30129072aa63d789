#pragma once
// One conversation of the held book, played page by page: the page's art in a rounded frame, read aloud at
// once (the narration, then every character's line in turn while that character speaks on its frame 2).
// A tap on a character plays its line alone or stops it; the speaker button reads the page again or stops
// it; Previous and Next turn the page; Home leaves through the Say host. Every page's art and sounds are
// loaded, one load per page at a time, before the first page shows.
//
// The conversation document and the pack's files are outside data: a page id names files only when it is a
// plain name, spots are read only where the document has them with numeric geometry, and a page's art is
// made into display objects without its classes joining the asset library (art that carries frame events
// is refused). A missing or refused page art or a missing line raises the missing-file note and no page is
// built; a missing narration only silences that page's start.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "app/reader_package/sound_merger_class.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/fs/storage.h"
#include "runtime/load/load_queue.h"
#include "runtime/media/sound.h"

namespace app {

class conversational_reads_v1_class : public rt::Container {
 public:
  // The page space that the art is drawn in and the spots are placed in.
  static constexpr double page_width = 1024;
  static constexpr double page_height = 720;

  struct spot_record {
    int index = 0;                             // j of the spot's `spot` element and of its line's file
    std::shared_ptr<rt::Container> spotSPT{};  // the tap area, named "spot_" + page + "_" + j
    std::shared_ptr<rt::Sound> spotMP3{};      // the line
  };
  struct page_record {
    std::string id{};
    std::shared_ptr<rt::Clip> pageSWF{};
    std::shared_ptr<rt::Sound> pageMP3{};               // none when the narration failed to load
    std::optional<std::vector<spot_record>> pageSPT{};  // only for a page with the `hotspot` attribute
    bool narration_missing = false;
  };

  // `xml_num_`: the conversation's place, from 0, in the held book's conversation list.
  explicit conversational_reads_v1_class(int xml_num_);

  const int xml_num_var;
  // A copy of the conversation document, or none when the held book has no such conversation.
  const xml_document_ptr xml_data_var;
  std::vector<page_record> pages_array_var;
  int curtP_var = 0;
  std::shared_ptr<sound_merger_class> new_merge;

  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> bar_var;
  std::shared_ptr<rt::Container> page_holder_var;
  std::shared_ptr<rt::Shape> page_mask_var;
  std::shared_ptr<rt::Container> spots_layer_var;
  std::shared_ptr<rt::Clip> speaker_var;

 private:
  void build();
  void build_background();
  void build_bar();
  // Page records (with their spots' tap areas) from the document; false when a page names no plain file.
  bool read_pages_function();
  // False when a file's name is refused.
  bool queue_pages_function(const rt::fs::Path& book_folder);
  void item_failed_function(const std::string& name);
  void loading_complete_function();
  // The loading ends on the missing-file note: the queue is dropped and no page is built.
  void missing_file_function();

  void init_book_space_function();
  void display_current_page_function();
  void auto_play_function();
  void kill_merge_function();
  void start_merge_function(std::vector<std::shared_ptr<rt::Sound>> sounds,
                            sound_merger_class::clip_list feedback, sound_merger_class::clip_list concurrent);
  // The character of the shown page under the tap area, or none.
  std::shared_ptr<rt::Clip> get_clicked_head_icon_function(const page_record& page,
                                                           const rt::DisplayObject& tap_area) const;
  void on_click_hotspot_function(int spot_index);

  void home_tapped_function();
  void turn_page_function(int step);
  void speaker_tapped_function();

  std::unique_ptr<rt::LoadQueue> loader_var;
};

}  // namespace app
