#pragma once
// The documents of a book pack: "reader_data.xml" (the key words, their sounds, pictures and meanings), the
// theme-song document and the theme-song animation file it names, and for some books the song-writing
// document and the conversation documents.

#include <string>

#include "tools/content/demo_book.h"

namespace content {

class BookDocuments {
 public:
  static constexpr const char* theme_song_file = "theme_song.json";

  static std::string reader_data(const DemoBook& book);
  static std::string theme_song_data(const DemoBook& book);
  // The song to rewrite: the book's pages as lines, two a page, each with its timed marker; the song words
  // the child may replace are parts of their own, each with its list of helping words.
  static std::string song_writing_data(const DemoBook& book);
  // Each song line is sung from its own slot of the song's tracks; the line's marker is the slot's start.
  static constexpr long song_line_milliseconds = 3000;
  // The highlight goes off this long after the start of a page's last line.
  static constexpr long song_line_sung_milliseconds = 2500;
  // Conversation `index`: the page of that number as one line to say.
  static std::string conversation(const DemoBook& book, int index);
  // Where conversation `index` lies in the book folder.
  static std::string conversation_path(const DemoBook& book, int index);
  // A short clip that shows the title; the theme-song player plays it to its last frame.
  static std::string theme_song_clip(const DemoBook& book);
};

}  // namespace content
