/*
 * Builds the entries of the player's lists from art clips and answers questions about them
 * afterwards. The two init functions match books to tracks, write the labels and leave the block
 * overlay visible where an entry is locked. Much of an entry's state then lives in its clip: a
 * row's slot is open when its overlay is hidden, frame 2 of a button is the highlight and frame 1
 * the plain look. The later methods find those children by name, so the clip has to be set before
 * they are called.
 */
#include "app/audio_playlist_package/playlist_entry.h"

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/still_art.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

constexpr int units_per_row = 5;
const std::string starter_level = "0";

void set_label(const rt::Container& holder, const std::string& text) {
  if (auto field = holder.get_child_as<rt::TextField>("label_var")) field->set_text(text);
}

std::string label_of(const rt::Container& holder) {
  auto field = holder.get_child_as<rt::TextField>("label_var");
  return field ? field->text() : "";
}

// Objects that are not clips have no frames and are left alone; a null pointer fails the cast in
// the same way.
void first_frame(const std::shared_ptr<rt::DisplayObject>& object) {
  if (auto clip = std::dynamic_pointer_cast<rt::Clip>(object)) clip->go_to_and_stop(1);
}

std::shared_ptr<rt::Clip> kind_button(const rt::Clip& card, std::string_view kind) {
  return card.get_child_as<rt::Clip>("btn_" + std::string(kind) + "_var");
}

// The sort key differs from the label for the starter row: "0" sorts before "1A", whereas
// "Starter" would sort after it.
struct row_plan {
  std::string label;
  std::string sort_key;
  std::string level;
  int first_unit;
};

std::vector<row_plan> plan_rows(const std::vector<audio_borrowed_book>& books) {
  std::vector<std::string> levels;
  for (const auto& book : books) {
    if (book.can_borrow) levels.push_back(book.level);
  }
  // Without this, two borrowable books of one level would give that level its rows twice.
  main::remove_duplicate_function(levels);
  std::vector<row_plan> rows;
  for (const auto& level : levels) {
    if (level == starter_level) {
      rows.push_back({"Starter", starter_level, level, 1});
      continue;
    }
    rows.push_back({level + "A", level + "A", level, 1});
    // The B row takes over where A ends: with five units per row, A covers units 1 to 5 and B
    // units 6 to 10.
    rows.push_back({level + "B", level + "B", level, units_per_row + 1});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const row_plan& a, const row_plan& b) { return a.sort_key < b.sort_key; });
  return rows;
}

// The book of that level and unit in the first category that holds one, whatever its lending state.
std::optional<audio_borrowed_book> book_at(const std::vector<audio_borrowed_book>& books,
                                           const std::string& level, int unit) {
  for (const auto& book : books) {
    if (book.level == level && book.unit == unit) return book;
  }
  return {};
}

}  // namespace

std::vector<playlist_entry> playlist_entry::init_all_audio_listing_function(
    const std::vector<audio_borrowed_book>& books, const audio_track_list& tracks) {
  std::vector<playlist_entry> cards;
  for (const auto& book : books) {
    if (!book.can_borrow) continue;
    auto clip = still_art_function("all_playlist_set_linkage");
    if (!clip) return cards;
    if (auto title = clip->get_child_as<rt::TextField>("title_var")) title->set_text(book.title);
    bool open = false;
    for (const auto& track : tracks.tracks()) {
      // A track alone does not open a card; the account must hold the book as well.
      if (!book.held || !track.of_book(book.level, book.unit, book.title)) continue;
      open = true;
      if (auto button = kind_button(*clip, track.kind)) {
        button->go_to_and_stop(1);
        set_label(*button, track.kind);
      }
    }
    if (auto block = clip->get_child_as<rt::Clip>("block_var")) {
      block->set_visible(!open);
      block->go_to_and_stop(1);
    }
    playlist_entry card;
    card.clip = clip;
    card.book = book;
    card.open = open;
    cards.push_back(std::move(card));
  }
  return cards;
}

std::vector<playlist_entry> playlist_entry::init_filtered_listing_function(
    const std::string& kind, const std::vector<audio_borrowed_book>& books, const audio_track_list& tracks) {
  std::vector<playlist_entry> rows;
  for (const auto& plan : plan_rows(books)) {
    auto clip = still_art_function(plan.first_unit == 1 ? "all_playlist_item_set_linkage_A"
                                                        : "all_playlist_item_set_linkage_B");
    if (!clip) return rows;
    set_label(*clip, plan.label);
    playlist_entry row;
    row.clip = clip;
    row.level = plan.level;
    row.first_unit = plan.first_unit;
    for (int unit = plan.first_unit; unit < plan.first_unit + units_per_row; ++unit) {
      auto book = book_at(books, plan.level, unit);
      // Pushed even when no book was found, because slot_book() takes the index to be unit minus
      // first_unit.
      row.slot_books.push_back(book);
      if (auto button = row.unit_button(unit); button && book) {
        button->go_to_and_stop(1);
        set_label(*button, book->title);
      }
      // An empty slot counts as locked, so its overlay stays visible.
      const bool open = book && book->held && tracks.has(kind, plan.level, unit, book->title);
      if (auto block = row.block(unit)) {
        block->set_visible(!open);
        first_frame(block);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

const std::optional<audio_borrowed_book>* playlist_entry::slot_book(int unit) const {
  // In a row starting at unit 6, unit 7 is slot 1 and unit 3 gives -2, hence null. Null means the
  // unit is outside this row; a pointer to an empty optional means the slot has no book. The
  // pointer refers into slot_books, so it must not outlive the entry.
  const int slot = unit - first_unit;
  if (slot < 0 || slot >= unit_count()) return nullptr;
  return &slot_books[std::size_t(slot)];
}

bool playlist_entry::slot_open(int unit) const {
  // A missing overlay reads as locked.
  auto shown = block(unit);
  return shown && !shown->visible();
}

std::shared_ptr<rt::Clip> playlist_entry::unit_button(int unit) const {
  return clip->get_child_as<rt::Clip>("btnu_" + std::to_string(unit) + "_var");
}

std::shared_ptr<rt::DisplayObject> playlist_entry::block(int unit) const {
  return clip->get_child_by_name("block_" + std::to_string(unit) + "_var");
}

std::string playlist_entry::unit_label(int unit) const {
  auto button = unit_button(unit);
  return button ? label_of(*button) : "";
}

void playlist_entry::clear_highlight() const {
  // Resets frames but not visibility, so locked slots stay locked.
  for (const auto& child : clip->children()) first_frame(child);
}

bool playlist_entry::holds(const audio_track& track) const {
  if (is_card()) return track.of_book(book->level, book->unit, book->title);
  // The track's kind is not compared here, so a row matches by level, unit and title alone; the
  // caller has to pick the list of the right kind.
  auto slot = slot_book(track.unit);
  return level == track.level && slot && *slot && track.of_title((*slot)->title);
}

std::optional<std::string> playlist_entry::highlight(const audio_track& track) const {
  if (!holds(track)) return {};
  if (is_card()) {
    auto button = kind_button(*clip, track.kind);
    // A card without a button for this kind gives nothing, although it holds the track.
    if (!button) return {};
    button->go_to_and_stop(2);
    return book->title;
  }
  // Earlier highlights are not reset here; clear_highlight() does that. Unlike a card, a row
  // without the button still returns a value, an empty text.
  if (auto button = unit_button(track.unit)) button->go_to_and_stop(2);
  return unit_label(track.unit);
}

}  // namespace app
