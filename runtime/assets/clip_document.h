#pragma once
// One document of clip classes: a group of the asset library, or an animation file of a book pack. Read
// from outside text with bounds on size, nesting and counts; it only ever describes display objects (no
// text becomes code or a class of the program). References to classes of other documents are checked when
// the document joins an AssetLibrary.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "runtime/assets/clip_description.h"

namespace rt {

class ClipDocument {
 public:
  struct Limits {
    std::size_t max_bytes = 8u << 20;
    int max_depth = 24;
    std::size_t max_classes = 10000;
    int max_frames = 100000;  // per class, spans counted
    std::size_t max_children_per_frame = 2000;
    std::size_t max_children = 500000;  // in the whole document
    std::size_t max_path_steps = 10000;
    std::size_t max_text_chars = 65536;
  };

  struct Parsed {
    std::shared_ptr<const ClipDocument> document;  // null on failure
    std::string error;                              // where and why, when it failed
  };

  // `image_folder` is where the document's bitmap paths lead (the assets folder, or a book's folder).
  static Parsed parse(std::string_view text, std::filesystem::path image_folder, const Limits& limits);
  static Parsed parse(std::string_view text, std::filesystem::path image_folder) {
    return parse(text, std::move(image_folder), Limits{});
  }

  const std::string& package() const { return package_; }
  // The class an instance of the whole document is (an animation file); empty when it names none.
  const std::string& root() const { return root_; }
  const std::filesystem::path& image_folder() const { return image_folder_; }
  const std::map<std::string, ClipClassDescription, std::less<>>& classes() const { return classes_; }
  const ClipClassDescription* find(std::string_view class_name) const;
  // Classes this document's instances name that it does not define.
  const std::set<std::string, std::less<>>& outside_references() const { return outside_references_; }

 private:
  friend class ClipDocumentReader;
  std::string package_;
  std::string root_;
  std::filesystem::path image_folder_;
  std::map<std::string, ClipClassDescription, std::less<>> classes_;
  std::set<std::string, std::less<>> outside_references_;
};

}  // namespace rt
