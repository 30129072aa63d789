#pragma once
// The theme-song loader: no look of its own. It takes the held book's theme-song document when made and,
// once added, loads the song's animation files from the book folder ("song/", or "song_vid/" for the
// two-clip form) into the app's class space, then plays them in the one-clip or the two-clip player as its
// child. When the player has slid out, or the song cannot be played (the missing-file note shows), it asks
// the screen that opened it (the book hub or the song activities menu) to remove it. While it lives the
// classes of its files can be made by name; its teardown takes them out again.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/activity_opener.h"
#include "app/misc_package/record.h"
#include "runtime/assets/clip_document.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/fs/storage.h"
#include "runtime/load/load_queue.h"

namespace app {

class menu_4_class : public rt::Container, public activity_opener {
 public:
  menu_4_class();

  // The player's way out once it has slid off: the player goes, the loader asks its parent to remove it,
  // and input is on again.
  void clear_intereactivity_function() override;

  const xml_document_ptr theme_song_xml_var;
  std::shared_ptr<rt::DisplayObject> player_var;
  // The loaded clips in file order; an empty place where a file gave no clip.
  std::vector<std::shared_ptr<rt::Clip>> clips_var;

 private:
  struct song_files {
    std::vector<rt::fs::Path> paths;
    bool two_clips = false;
  };
  // The files the document names, or nothing when it names none or one that is not a plain file name.
  std::optional<song_files> read_song_files() const;
  void build();
  void on_loaded();
  void make_player();
  void fail();
  void leave();
  void dispose_queue();
  void tear_down();

  const std::string book_file_var;
  std::unique_ptr<rt::LoadQueue> queue_var;
  std::vector<std::shared_ptr<const rt::ClipDocument>> joined_var;
  bool two_clips_var = false;
};

}  // namespace app
