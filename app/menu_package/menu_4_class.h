#pragma once
// The theme-song loader, in its least form until the song screens exist: it takes the held book's theme-song
// document when made and, once added, plays the first animation file the document names (from the book
// folder's "song/") as a one-clip player. When the clip has reached its last frame the player goes and the
// empty loader stays where it is.

#include <memory>

#include "app/misc_package/record.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class menu_4_class : public rt::Container {
 public:
  menu_4_class();

  const xml_document_ptr theme_song_xml_var;
  std::shared_ptr<rt::Clip> player_var;

 private:
  void build();
  void close_player();

  const std::string book_folder_var;
};

}  // namespace app
