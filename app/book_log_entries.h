#pragma once
// What the two book-clip catalogues share: the names of the book clips of some levels, in list order, and
// the one-time making of those clips, which is what puts every book clip into the app.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/clip.h"

namespace app {

// The asset library's name of a book's page clip: "reader_books.reader_clip_p_" + level + "_" + unit, both
// as whole numbers without leading zeros.
std::string book_clip_name_function(long long level, long long unit);
// The book clip names of each level in order: the Starter level (0) has units 1 to 5, every other level
// units 1 to 10.
std::vector<std::string> book_clip_names_function(std::initializer_list<int> levels);
// Makes one instance of each named clip into `entries`, then lets them all go and hints the runtime to
// collect.
void touch_book_clips_function(const std::vector<std::string>& names,
                               std::vector<std::shared_ptr<rt::Clip>>& entries);

}  // namespace app
