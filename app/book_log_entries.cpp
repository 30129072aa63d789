/*
 * Builds the library names of book clips level by level, and makes each named clip once only to
 * release it again.
 */
#include "app/book_log_entries.h"

#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/loop/loop.h"

namespace app {

std::string book_clip_name_function(long long level, long long unit) {
  return "reader_books.reader_clip_p_" + std::to_string(level) + "_" + std::to_string(unit);
}

std::vector<std::string> book_clip_names_function(std::initializer_list<int> levels) {
  std::vector<std::string> names;
  for (int level : levels) {
    // Levels {0, 1} give 15 names: units 1 to 5 of level 0, then 1 to 10 of level 1.
    const int units = level == 0 ? 5 : 10;
    for (int unit = 1; unit <= units; ++unit) {
      names.push_back(book_clip_name_function(level, unit));
    }
  }
  return names;
}

void touch_book_clips_function(const std::vector<std::string>& names,
                               std::vector<std::shared_ptr<rt::Clip>>& entries) {
  const auto& library = rt::AssetLibrary::current();
  for (const auto& name : names) entries.push_back(library.make_clip(name).clip);
  // The references must go before the hints below, since a clip still held here could not be
  // collected.
  for (auto& entry : entries) entry = nullptr;
  entries.clear();
  auto& device = rt::Loop::current().service<rt::Device>();
  device.garbage_collection_hint(0.75);
  device.garbage_collection_hint(1);
}

}  // namespace app
