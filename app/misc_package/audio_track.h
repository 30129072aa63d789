#pragma once
// One track of the storage folder "AUDIO", read from its file name: "(" level "_" two-digit unit ")_" kind
// "_" title ".mp3", e.g. "(1_03)_Read_The Hungry Goat.mp3". A track belongs to a book by these fields, never
// by a part of its path, so "Read" inside a title or one title inside a longer one matches nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct audio_track {
  std::filesystem::path path;
  std::string level;
  int unit = 0;
  // "Read", "Song", "Music" or "Listen".
  std::string kind;
  // As the file name writes it.
  std::string title;

  // Nothing for a name that does not follow the pattern.
  static std::optional<audio_track> from_path(const std::filesystem::path& path);
  // A book's title as track names write it: without apostrophes, question marks, commas and full stops,
  // with blanks trimmed and runs of blanks made one, so that "Go ." and "Go" are the same title.
  static std::string clear_irregularities_function(std::string_view title);
  static bool is_kind(std::string_view word);

  bool of_title(std::string_view book_title) const;
  bool of_book(std::string_view book_level, int book_unit, std::string_view book_title) const;
};

}  // namespace app
