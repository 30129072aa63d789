/*
 * Touches the clips of levels 4 to 6 on construction, leaving `entries_array_var` empty.
 */
#include "app/book_log_upper_p.h"

#include "app/book_log_entries.h"

namespace app {

book_log_upper_p::book_log_upper_p() {
  touch_book_clips_function(clip_names(), entries_array_var);
}

std::vector<std::string> book_log_upper_p::clip_names() {
  return book_clip_names_function({4, 5, 6});
}

}  // namespace app
