#pragma once
// The asset library: the clip classes of every document in <assets>/library/, made into clips by class
// name, the built-in sounds in <assets>/sounds/ and the pictures the documents show. Animation files of
// book packs (same format) can be made into clips directly or join the library's classes.
//
// The folder is the source tree's assets/ unless the program sets another before the first library is made.
// Faults are values: a document that does not read, or names a class no document has, stays out and is
// listed in load_errors(); making a missing class gives a null clip and a text naming the class.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/bitmap_cache.h"
#include "runtime/assets/class_space.h"
#include "runtime/assets/clip_document.h"
#include "runtime/assets/soundtrack_files.h"
#include "runtime/display/clip.h"
#include "runtime/loop/loop.h"

namespace rt {

class AssetLibrary {
 public:
  struct MadeClip {
    std::shared_ptr<Clip> clip;  // null on failure
    std::string error;
  };

  // As a loop service (AssetLibrary::current()): the default folder.
  explicit AssetLibrary(Loop& loop);
  explicit AssetLibrary(std::filesystem::path assets_folder);

  static AssetLibrary& current();
  static void set_default_folder(std::filesystem::path assets_folder);
  static std::filesystem::path default_folder();

  const std::filesystem::path& folder() const { return folder_; }
  // One line per fault found while loading: the file, then where and why.
  const std::vector<std::string>& load_errors() const { return load_errors_; }

  bool has_class(std::string_view class_name) const;
  std::vector<std::string> class_names() const;  // sorted
  // Null when there is no such class.
  const ClipClassDescription* class_description(std::string_view class_name) const;
  // In frame order; empty for a class without labels, or no class.
  std::vector<std::string> frame_labels(std::string_view class_name) const;
  // Every child name on any frame of the class.
  std::vector<std::string> child_names(std::string_view class_name) const;

  MadeClip make_clip(std::string_view class_name) const;
  // A document that has not joined: its root class, or the class named (in full or by its short name).
  MadeClip make_clip(const std::shared_ptr<const ClipDocument>& document) const;
  MadeClip make_clip(const std::shared_ptr<const ClipDocument>& document, std::string_view class_name) const;
  // The document's classes join the library's (see ClassSpace); empty on success, else why they did not.
  std::string add_document(std::shared_ptr<const ClipDocument> document);
  void remove_document(const ClipDocument& document);

  // The MP3 of a built-in sound, when the library has one of that name.
  std::optional<std::filesystem::path> sound_file(std::string_view sound_name) const;
  // A picture under the assets folder, decoded once; null when it is missing or unreadable.
  std::shared_ptr<const Image> bitmap(std::string_view relative_path);

 private:
  struct Loaded {
    std::string file;
    std::shared_ptr<const ClipDocument> document;
  };
  void load();
  std::vector<Loaded> read_documents();
  std::vector<Loaded> keep_whole(std::vector<Loaded> loaded);
  void report_missing_files(const Loaded& loaded);

  std::filesystem::path folder_;
  std::shared_ptr<ClassSpace> space_ = std::make_shared<ClassSpace>();
  std::shared_ptr<BitmapCache> bitmaps_ = std::make_shared<BitmapCache>();
  std::shared_ptr<SoundtrackFiles> soundtracks_ = std::make_shared<SoundtrackFiles>(folder_ / "sounds");
  std::vector<std::string> load_errors_;
};

}  // namespace rt
