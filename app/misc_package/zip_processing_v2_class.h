#pragma once
// The book folders in the storage root: whether a book is on the device and the deletion of one book's
// folder. A book's folder is named as its pack's zip file less the first ".zip"; the name comes from the
// server, so it names a folder only when it is a plain name that cannot reach anything else of the app.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/misc_package/record.h"
#include "runtime/fs/storage.h"

namespace app {

class zip_processing_v2_class {
 public:
  zip_processing_v2_class() = delete;

  // True when the folder of the book packed as `filename` exists in the storage root. Callers pass the
  // storage root as `directory`; the test always looks there.
  static bool check_avaliability_function(std::string_view filename, std::string_view directory);
  // Makes the book packed as `bk`'s "bookfilename" ready behind the loading overlay (its bar follows with
  // `show_progress`): a book whose folder exists continues at once; otherwise its pack is fetched from `url`
  // (the account's "bookadd" when none) and unpacked, and its unit's speech scores are fetched when the
  // user's score file has none. `complete_function_call` runs once both have ended well; the first failure
  // raises the connection note with its code instead. `cat` is not read.
  static void download_prim_function(const std::optional<std::string>& url, const record_ptr& cat,
                                     const record_ptr& bk, bool show_progress,
                                     std::function<void()> complete_function_call);
  // Deletes that folder with everything in it, when it exists.
  static void delete_book_folder_function(std::string_view file_name_var);

  // The full path of the folder of the book packed as `filename`, or nothing when the name is refused: it
  // must be one path component ending in ".zip" whose folder name is none of the storage root's own
  // entries ("xml", "SR", "AUDIO", the school logo), nor empty, "." or "..".
  static std::optional<rt::fs::Path> book_folder_path(std::string_view filename);
};

}  // namespace app
