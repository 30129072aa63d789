#pragma once
// The tracks a book pack may bring into the shared folder "AUDIO/": only those of its own book, whose
// level and unit the book folder's name ends with ("v2_book_1_5/" brings "(1_05)_Read_....mp3" and the
// like), so no pack can replace the track of another book. Files directly in "AUDIO/" only, each named as
// an audio_track.

#include <string>
#include <vector>

#include "runtime/fs/storage.h"

namespace app {

class BookPackTracks {
 public:
  // `acceptedPrefixes`: the folders of the target that a pack may fill ("v2_book_1_5/", "AUDIO/"); the
  // rule holds when "AUDIO/" is among them, for the books that the others name.
  explicit BookPackTracks(const std::vector<std::string>& acceptedPrefixes);

  // Why an entry that goes to `place` (inside the target) must not be written there; empty when it may,
  // and for every place outside "AUDIO/".
  std::string Refusal(const rt::fs::Path& place, bool isFolder) const;

 private:
  struct Book {
    std::string level;
    int unit = 0;
  };
  bool IsOfABook(const rt::fs::Path& file) const;

  bool isGuarded = false;
  std::vector<Book> books;
};

}  // namespace app
