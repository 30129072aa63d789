/*
 * Parses a track's file name by cutting pieces off both ends of one view, and gives up at the
 * first departure from the pattern. The views point into a local string, so the fields are copied
 * when the track is made. The title is kept as written; of_title cleans both sides only when
 * comparing.
 */
#include "app/misc_package/audio_track.h"

#include <array>
#include <cctype>

namespace app {
namespace {

constexpr std::array<std::string_view, 4> kinds{"Read", "Song", "Music", "Listen"};
constexpr std::string_view extension = ".mp3";
// Typographic apostrophe, as titles typed on a phone may carry it.
constexpr std::string_view curly_apostrophe = "\xE2\x80\x99";

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    // The cast matters for bytes of non-ASCII text, which may be negative as char, a value isdigit
    // must not be given.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool audio_track::is_kind(std::string_view word) {
  for (auto kind : kinds) {
    if (word == kind) return true;
  }
  return false;
}

std::optional<audio_track> audio_track::from_path(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  std::string_view rest = name;
  if (rest.size() <= extension.size() || !rest.ends_with(extension) || !rest.starts_with("(")) return {};
  rest.remove_suffix(extension.size());
  rest.remove_prefix(1);
  // For "(1_03)_Read_The Hungry Goat.mp3" the key is "1_03", which gives level "1" and unit 3; the
  // kind is then "Read" and the rest is the title.
  const auto key_end = rest.find(")_");
  if (key_end == std::string_view::npos) return {};
  const std::string_view key = rest.substr(0, key_end);
  const auto separator = key.find('_');
  if (separator == std::string_view::npos) return {};
  const std::string_view level = key.substr(0, separator);
  const std::string_view unit = key.substr(separator + 1);
  // The unit must be exactly two digits, so "1_3" is refused, and the arithmetic below relies on
  // that. The level stays text, so "01" and "1" are different levels to of_book.
  if (!all_digits(level) || level.size() > 2 || unit.size() != 2 || !all_digits(unit)) return {};
  rest.remove_prefix(key_end + 2);
  const auto kind_end = rest.find('_');
  if (kind_end == std::string_view::npos) return {};
  const std::string_view kind = rest.substr(0, kind_end);
  const std::string_view title = rest.substr(kind_end + 1);
  if (!is_kind(kind) || title.empty() || title.find('_') != std::string_view::npos) return {};
  return audio_track{path, std::string(level), (unit[0] - '0') * 10 + (unit[1] - '0'), std::string(kind),
                     std::string(title)};
}

std::string audio_track::clear_irregularities_function(std::string_view title) {
  std::string cleaned;
  // A blank is written only when another kept character follows. This drops blanks at both ends
  // and joins those around removed marks: "Go , now" becomes "Go now".
  bool blank_pending = false;
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (title.substr(i).starts_with(curly_apostrophe)) {
      // Skips two of the three bytes; the loop's own step takes the third.
      i += curly_apostrophe.size() - 1;
      continue;
    }
    const char c = title[i];
    if (c == '\'' || c == '?' || c == ',' || c == '.') continue;
    if (c == ' ') {
      blank_pending = !cleaned.empty();
      continue;
    }
    if (blank_pending) cleaned += ' ';
    blank_pending = false;
    cleaned += c;
  }
  return cleaned;
}

bool audio_track::of_title(std::string_view book_title) const {
  return clear_irregularities_function(title) == clear_irregularities_function(book_title);
}

bool audio_track::of_book(std::string_view book_level, int book_unit, std::string_view book_title) const {
  return level == book_level && unit == book_unit && of_title(book_title);
}

}  // namespace app
