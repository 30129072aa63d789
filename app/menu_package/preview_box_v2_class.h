#pragma once
// The preview box: between a tap on a book and the book's activities. A downloaded book goes straight on; any
// other shows its cover, text and the button frame of its lending mark over a veil. Start has the download
// launcher fetch the book when its folder is missing; then the book's documents are read once into a
// `book_pack_record` of the container's registry, the book is marked downloaded and the book hub opens (or,
// for a track, the audio player is asked again). A book whose documents cannot be read is taken off the
// device and marked not downloaded behind the missing-file note, so the next tap offers its download.

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/misc_package/container_main_class.h"
#include "app/misc_package/record.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/fs/storage.h"

namespace app {

class preview_box_v2_class : public rt::Container {
 public:
  using caller = p_box_caller;

  // Fields of a `book_pack_record`.
  static inline const std::string BKID = "id";
  static inline const std::string THEMESONGXML = "themesongxml";
  static inline const std::string CONVERXML = "converxml";
  static inline const std::string READXML = "readxml";
  static inline const std::string SONGWRITINGXML = "songwritingxml";
  static inline const std::string URL = "url";
  // Each entry of a `CONVERXML` list holds its parsed document under this key.
  static inline const std::string CONVERSATION_DOCUMENT = "xml";

  explicit preview_box_v2_class(caller call_from_);

  // Shows that frame of the panel's button container.
  void change_stats_function(const std::string& frame_label);
  // Reads the held book's documents into the registry (once per book id), has the bookshelf mark it
  // downloaded and opens the book hub; opened for a track, has the bookshelf reopen the audio player on it.
  void primary_sample_variation_function();

  const caller call_from_var;
  // The panel art; none when the box drew nothing.
  std::shared_ptr<rt::Clip> panel_var;

 private:
  void build();
  void build_panel();
  void choose_button_frame();
  void start_download();
  // The new record of the book `id` unpacked into `folder`, or none when a document it needs is missing or
  // does not parse. Conversation documents are read by number for as long as the next one exists.
  record_ptr read_book_pack(const std::string& id, const rt::fs::Path& folder);
  void tear_down();

  std::shared_ptr<rt::DisplayObject> veil_var;
};

}  // namespace app
