#pragma once
// Makes a book's pack: a zip holding the book folder (reader data, theme song with its soundtrack, page
// narration "vo/p0.mp3" for the title and one per page, the key words' sounds and pictures, the song-writing
// document and the conversations, with their pages' art, narrations and lines, of books that have them) and
// the book's tracks for the audio player, "AUDIO/(<level>_<unit in two digits>)_<kind>_<title less ' ? , and
// .>.mp3": the reading and the listening spoken, the song and the music short plucked tunes.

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

  // The audio player's name of the book's track of that kind.
  static std::string track_name(const DemoBook& book, const std::string& kind);

 private:
  std::string add_speech(std::vector<ZipWriter::Entry>& entries, std::string path, const std::string& text,
                         const std::string& voice = SoundMaker::default_voice) const;
  // The document, and per page its art, narration and lines.
  std::string add_conversation(std::vector<ZipWriter::Entry>& entries, const DemoBook& book, int index) const;
  std::string add_track(std::vector<ZipWriter::Entry>& entries, const DemoBook& book,
                        const std::string& kind) const;
  std::string add_words(std::vector<ZipWriter::Entry>& entries, const DemoBook& book) const;
  std::string add_theme_song(std::vector<ZipWriter::Entry>& entries, const DemoBook& book) const;
  std::string add_song_tracks(std::vector<ZipWriter::Entry>& entries, const DemoBook& book) const;

  SoundMaker sounds_;
};

}  // namespace content
