/*
 * Turns a document's relative picture path into a checked file and hands out its decoded image.
 * get() goes through inside() first, then the weak entries in images_, and only then reads the
 * file. The resolved path is the key, so two spellings of one file share an image.
 */
#include "runtime/assets/bitmap_cache.h"

#include <algorithm>

namespace rt {
namespace stdfs = std::filesystem;

std::optional<stdfs::path> BitmapCache::inside(const stdfs::path& folder, std::string_view relative) {
  stdfs::path part(relative);
  // No folder (a document fetched from an address) holds no pictures; it is not the working directory.
  if (folder.empty() || part.empty() || part.is_absolute() || relative.find('\\') != std::string_view::npos) {
    return std::nullopt;
  }
  std::error_code error;
  stdfs::path base = stdfs::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  stdfs::path full = stdfs::weakly_canonical(base / part, error);
  if (error) return std::nullopt;
  // Compares whole path components, so a base of /a/pics does not match /a/pics2/x.png as a text
  // prefix would. A path that resolves to the folder itself is refused too.
  auto [base_end, full_at] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (base_end != base.end() || full_at == full.end()) return std::nullopt;
  return full;
}

std::shared_ptr<const Image> BitmapCache::get(const stdfs::path& folder, std::string_view relative, std::string* error) {
  auto say = [&](std::string why) -> std::shared_ptr<const Image> {
    if (error) *error = std::string(relative) + ": " + why;
    return nullptr;
  };
  auto file = inside(folder, relative);
  if (!file) return say("outside its folder");
  if (auto cached = images_.find(*file); cached != images_.end()) {
    if (auto shown = cached->second.lock()) return shown;
  }
  // A miss clears out the dead entries, so the map does not keep every path ever shown.
  std::erase_if(images_, [](const auto& entry) { return entry.second.expired(); });
  std::error_code status;
  auto size = stdfs::file_size(*file, status);
  if (status) return say("missing");
  if (size > max_file_bytes) return say("too large");
  auto decoded = Image::from_png_file(*file);
  if (auto* why = std::get_if<std::string>(&decoded)) return say(*why);
  std::shared_ptr<const Image> image = std::get<std::shared_ptr<Image>>(std::move(decoded));
  images_[*file] = image;
  return image;
}

}  // namespace rt
