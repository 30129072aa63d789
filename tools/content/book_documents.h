#pragma once
// The documents of a book pack: "reader_data.xml" (the key words, their sounds, pictures and meanings), the
// theme-song document and the theme-song animation files it names, and for some books the song-writing
// document and the conversation documents.

#include <optional>
#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

class BookDocuments {
 public:
  // One of the theme song's files, at its path in the book folder.
  struct SongFile {
    std::string path;
    std::string text;
  };
  // Every theme-song clip with a soundtrack plays this tune of its own folder from its first keyframe.
  static constexpr const char* soundtrack_file = "theme_song.mp3";

  // "l<level>u<unit>": the name of the song's files, the two theme-song clips and the song-writing tracks.
  static std::string song_stem(const DemoBook& book);
  static std::string reader_data(const DemoBook& book);
  static std::string theme_song_data(const DemoBook& book);
  // The animation files the theme-song document names, in the folders of the book's theme-song form.
  static std::vector<SongFile> theme_song_files(const DemoBook& book);
  // The song to rewrite: the book's pages as lines, two a page, each with its timed marker; the song words
  // the child may replace are parts of their own, each with its list of helping words.
  static std::string song_writing_data(const DemoBook& book);
  // Each song line is sung from its own slot of the song's tracks; the line's marker is the slot's start.
  static constexpr long song_line_milliseconds = 3000;
  // The highlight goes off this long after the start of a page's last line.
  static constexpr long song_line_sung_milliseconds = 2500;
  // Conversation `index`: its title and its pages (ConversationScript), each spot over its character.
  static std::string conversation(const DemoBook& book, int index);
  // Where conversation `index` lies in the book folder, and the art, narration and lines of its pages.
  static std::string conversation_path(const DemoBook& book, int index);
  static std::string conversation_art_path(const DemoBook& book, int index, const std::string& page_id);
  // The narration without `spot`, else that spot's line.
  static std::string conversation_sound_path(const DemoBook& book, int index, const std::string& page_id,
                                             std::optional<int> spot = std::nullopt);
};

}  // namespace content
