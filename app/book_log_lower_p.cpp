/*
 * Touches the clips of levels 0 to 3 on construction, leaving `entries_array_var` empty.
 */
#include "app/book_log_lower_p.h"

#include "app/book_log_entries.h"

namespace app {

book_log_lower_p::book_log_lower_p() {
  touch_book_clips_function(clip_names(), entries_array_var);
}

std::vector<std::string> book_log_lower_p::clip_names() {
  return book_clip_names_function({0, 1, 2, 3});
}

}  // namespace app
