#pragma once
// One entry of a player's list: a book card of the "All" list (a button per kind of track) or a unit row of
// a kind list (a slot per unit of half a level). An entry is open where the account holds the book and a
// track of it exists, and locked, under its block overlay, where the book's pack has still to bring one to
// this account.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/audio_playlist_package/audio_borrowed_book.h"
#include "app/audio_playlist_package/audio_track_list.h"
#include "runtime/display/clip.h"

namespace app {

struct playlist_entry {
  std::shared_ptr<rt::Clip> clip;
  // A card: its book, and whether the account holds it and any track of it exists.
  std::optional<audio_borrowed_book> book;
  bool open = false;
  // A row: its level, its first unit and, per slot, the book of that level and unit if the account has one.
  std::string level;
  int first_unit = 0;
  std::vector<std::optional<audio_borrowed_book>> slot_books;

  // One card per borrowable book, in file order.
  static std::vector<playlist_entry> init_all_audio_listing_function(
      const std::vector<audio_borrowed_book>& books, const audio_track_list& tracks);
  // The rows of the levels of the borrowable books: "Starter" (units 1 to 5) first, then 1A, 1B, 2A ...
  static std::vector<playlist_entry> init_filtered_listing_function(
      const std::string& kind, const std::vector<audio_borrowed_book>& books, const audio_track_list& tracks);

  bool is_card() const { return book.has_value(); }
  // A row's slot of that unit: its book, whether it is open, its unit button and its block overlay.
  const std::optional<audio_borrowed_book>* slot_book(int unit) const;
  bool slot_open(int unit) const;
  std::shared_ptr<rt::Clip> unit_button(int unit) const;
  std::shared_ptr<rt::DisplayObject> block(int unit) const;
  std::string unit_label(int unit) const;
  int unit_count() const { return int(slot_books.size()); }

  // Every button and overlay back to its first frame.
  void clear_highlight() const;
  // Highlights the button of the track, if the track is this entry's; gives the text after " - " in the
  // seek bar's track name.
  std::optional<std::string> highlight(const audio_track& track) const;
  bool holds(const audio_track& track) const;
};

}  // namespace app
