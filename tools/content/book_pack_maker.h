#pragma once
// Makes a book's pack: a zip holding the book folder (reader data, theme song, page narration "vo/p0.mp3"
// for the title and one per page, the key words' sounds and pictures, the song-writing and conversation
// documents of books that have them) and, for a book with a read-aloud track,
// "AUDIO/(L_UU)_Read_<title>.mp3" for the audio player.

#include <filesystem>
#include <string>

#include "tools/content/demo_book.h"
#include "tools/content/sound_maker.h"
#include "tools/content/zip_writer.h"

namespace content {

class BookPackMaker {
 public:
  // Spoken files are made in `work_folder`.
  explicit BookPackMaker(std::filesystem::path work_folder);

  // Empty on success, else why not.
  std::string make(const DemoBook& book, const std::filesystem::path& zip) const;

  // The audio player's name of a book's read-aloud track.
  static std::string read_track_name(const DemoBook& book);

 private:
  std::string add_speech(std::vector<ZipWriter::Entry>& entries, std::string path,
                         const std::string& text) const;

  SoundMaker sounds_;
};

}  // namespace content
