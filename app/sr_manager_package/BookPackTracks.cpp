/*
 * Decides which entries of a book pack may go into the shared audio folder. The constructor reads
 * level and unit from the accepted folder names, and Refusal() checks each place against them,
 * first by its depth and then by its track name. With the guard on and no book recognised, every
 * track is refused.
 */
#include "app/sr_manager_package/BookPackTracks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/misc_package/audio_track.h"

namespace app {
namespace {

constexpr std::string_view audio_folder = "AUDIO";

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The text after the last "_" of `name`, and `name` cut before it.
std::string_view last_part(std::string_view& name) {
  auto separator = name.rfind('_');
  // Without a separator the name stays uncut and the part is empty, which all_digits() later
  // refuses.
  if (separator == std::string_view::npos) return {};
  auto part = name.substr(separator + 1);
  name = name.substr(0, separator);
  return part;
}

}  // namespace

BookPackTracks::BookPackTracks(const std::vector<std::string>& acceptedPrefixes) {
  const std::string audio = std::string(audio_folder) + "/";
  isGuarded = std::find(acceptedPrefixes.begin(), acceptedPrefixes.end(), audio) != acceptedPrefixes.end();
  for (std::string_view folder : acceptedPrefixes) {
    if (folder == audio || !folder.ends_with('/')) continue;
    folder.remove_suffix(1);
    // Parts come off from the right: "v2_book_1_5" gives unit "5", then level "1".
    auto unit = last_part(folder);
    auto level = last_part(folder);
    // Two digits at most keep std::stoi within range. The level stays text, so "1" and "01"
    // differ, while units "5" and "05" are equal.
    if (all_digits(level) && all_digits(unit) && unit.size() <= 2) {
      books.push_back({std::string(level), std::stoi(std::string(unit))});
    }
  }
}

std::string BookPackTracks::Refusal(const rt::fs::Path& place, bool isFolder) const {
  if (!isGuarded || place.empty() || *place.begin() != audio_folder) return "";
  auto parts = std::distance(place.begin(), place.end());
  // The folder itself may be an entry, but a file of that name or a folder below it is refused.
  if (parts == 1 && isFolder) return "";
  if (parts != 2 || isFolder) return "is not a track directly in " + std::string(audio_folder);
  if (!IsOfABook(place)) return "is not a track of the book this pack brings";
  return "";
}

bool BookPackTracks::IsOfABook(const rt::fs::Path& file) const {
  auto track = audio_track::from_path(file);
  return track && std::any_of(books.begin(), books.end(), [&](const Book& book) {
           return track->level == book.level && track->unit == book.unit;
         });
}

}  // namespace app
