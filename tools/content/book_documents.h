#pragma once
// The documents of a book pack: "reader_data.xml" (the key words, their sounds, pictures and meanings), the
// theme-song document and the theme-song animation file it names.

#include <string>

#include "tools/content/demo_book.h"

namespace content {

class BookDocuments {
 public:
  static constexpr const char* theme_song_file = "theme_song.json";

  static std::string reader_data(const DemoBook& book);
  static std::string theme_song_data(const DemoBook& book);
  // A short clip that shows the title; the theme-song player plays it to its last frame.
  static std::string theme_song_clip(const DemoBook& book);
};

}  // namespace content
