/*
 * Loads the clip documents of a folder, joins their classes in one ClassSpace and makes clips from
 * them by class name. Loading runs in the constructor: read_documents() parses, keep_whole() drops
 * documents that cannot stand with the rest, report_missing_files() lists absent sounds and
 * pictures, and what is left joins the space in one call. Faults met on the way go to load_errors_
 * as text. The clip builders get the library's own space, picture cache and soundtrack files, so
 * clips of one library share them.
 */
#include "runtime/assets/asset_library.h"

#include <algorithm>
#include <map>
#include <set>

#include "runtime/assets/built_in_sound.h"
#include "runtime/assets/clip_builder.h"
#include "runtime/fs/storage.h"

namespace rt {
namespace stdfs = std::filesystem;
namespace {

// Set up on first use, so it does not depend on the start order of other statics. A library copies
// the folder when it is made, so a later change reaches only libraries made after it.
stdfs::path& default_folder_setting() {
  static stdfs::path folder = stdfs::path(BOOKCLUB_SOURCE_DIR) / "assets";
  return folder;
}

}  // namespace

AssetLibrary::AssetLibrary(Loop&) : AssetLibrary(default_folder()) {}

// The default initializer of soundtracks_ reads folder_, so folder_ must stay declared before it.
AssetLibrary::AssetLibrary(stdfs::path assets_folder) : folder_(std::move(assets_folder)) { load(); }

AssetLibrary& AssetLibrary::current() { return Loop::current().service<AssetLibrary>(); }

void AssetLibrary::set_default_folder(stdfs::path assets_folder) { default_folder_setting() = std::move(assets_folder); }

stdfs::path AssetLibrary::default_folder() { return default_folder_setting(); }

void AssetLibrary::load() {
  auto whole = keep_whole(read_documents());
  std::vector<std::shared_ptr<const ClipDocument>> documents;
  for (const auto& loaded : whole) {
    // A missing sound or picture is only listed; the document still joins.
    report_missing_files(loaded);
    documents.push_back(loaded.document);
  }
  if (auto error = space_->add(documents, true); !error.empty()) load_errors_.push_back(error);
}

std::vector<AssetLibrary::Loaded> AssetLibrary::read_documents() {
  std::vector<Loaded> loaded;
  ClipDocument::Limits limits;
  for (const auto& file : rt::fs::list(folder_ / "library")) {
    if (file.extension() != ".json") continue;
    std::string name = file.filename().string();
    std::error_code error;
    // The size is asked first, so a file found to be over the limit is not read into memory.
    if (stdfs::file_size(file, error) > limits.max_bytes || error) {
      load_errors_.push_back(name + ": too large or unreadable");
      continue;
    }
    auto text = rt::fs::read_text(file);
    if (!text) {
      load_errors_.push_back(name + ": unreadable");
      continue;
    }
    auto parsed = ClipDocument::parse(*text, folder_, limits);
    if (!parsed.document) {
      load_errors_.push_back(name + ": " + parsed.error);
      continue;
    }
    loaded.push_back({name, parsed.document});
  }
  return loaded;
}

// Leaves out each document whose classes cannot all be made from the others (a missing class, a cycle, a
// class defined twice), until those left stand together.
std::vector<AssetLibrary::Loaded> AssetLibrary::keep_whole(std::vector<Loaded> loaded) {
  // Goes round again after a drop, because a dropped document takes its good classes with it. If A
  // and B both define x, B goes; a document C that names B's other class y passes this round and
  // fails the next, when y is missing.
  for (bool dropped = true; dropped;) {
    dropped = false;
    // This table and the results remembered by the check below are made anew each round, as both
    // would otherwise still know the classes of dropped documents.
    std::map<std::string_view, const ClipClassDescription*, std::less<>> classes;
    std::set<const ClipDocument*> faulty;
    for (const auto& [file, document] : loaded) {
      for (const auto& [name, description] : document->classes()) {
        // The first document in the list keeps the name, and the later one is at fault.
        if (classes.emplace(name, &description).second) continue;
        load_errors_.push_back(file + ": class \"" + name + "\" is defined in another document too");
        faulty.insert(document.get());
      }
    }
    ClassGraphCheck check([&](std::string_view name) -> const ClipClassDescription* {
      auto found = classes.find(name);
      return found == classes.end() ? nullptr : found->second;
    });
    for (const auto& [file, document] : loaded) {
      for (const auto& [name, description] : document->classes()) {
        // One fault is enough to drop a document, so its further classes are not checked.
        if (faulty.count(document.get())) break;
        if (auto error = check.check(name); !error.empty()) {
          load_errors_.push_back(file + ": " + error);
          faulty.insert(document.get());
        }
      }
    }
    dropped = !faulty.empty();
    std::erase_if(loaded, [&](const Loaded& l) { return faulty.count(l.document.get()) > 0; });
  }
  return loaded;
}

void AssetLibrary::report_missing_files(const Loaded& loaded) {
  for (const auto& [name, description] : loaded.document->classes()) {
    for (const auto& frame : description.keyframes) {
      // Names ending in .mp3 are not looked up among the built-in sounds, whose names come without
      // it.
      if (!frame.sound.empty() && !frame.sound.ends_with(".mp3") && !sound_file(frame.sound)) {
        load_errors_.push_back(loaded.file + ": class \"" + name + "\" plays a missing sound " + frame.sound);
      }
      for (const auto& child : frame.children) {
        auto* bitmap = std::get_if<BitmapDescription>(&child.content);
        if (!bitmap) continue;
        auto file = BitmapCache::inside(folder_, bitmap->path);
        if (!file || !stdfs::is_regular_file(*file)) {
          load_errors_.push_back(loaded.file + ": class \"" + name + "\" shows a missing picture " + bitmap->path);
        }
      }
    }
  }
}

bool AssetLibrary::has_class(std::string_view class_name) const { return class_description(class_name) != nullptr; }

std::vector<std::string> AssetLibrary::class_names() const { return space_->class_names(); }

const ClipClassDescription* AssetLibrary::class_description(std::string_view class_name) const {
  return space_->find(class_name).description;
}

std::vector<std::string> AssetLibrary::frame_labels(std::string_view class_name) const {
  std::vector<std::string> labels;
  if (const auto* description = class_description(class_name)) {
    for (auto& [label, frame] : description->labels()) labels.push_back(label);
  }
  return labels;
}

std::vector<std::string> AssetLibrary::child_names(std::string_view class_name) const {
  const auto* description = class_description(class_name);
  return description ? description->child_names() : std::vector<std::string>{};
}

AssetLibrary::MadeClip AssetLibrary::make_clip(std::string_view class_name) const {
  auto entry = space_->find(class_name);
  if (!entry.description) return {nullptr, "no class \"" + std::string(class_name) + "\" in the asset library"};
  return {ClipBuilder(entry.document, space_, bitmaps_, soundtracks_).make(*entry.description), {}};
}

AssetLibrary::MadeClip AssetLibrary::make_clip(const std::shared_ptr<const ClipDocument>& document) const {
  if (document->root().empty()) return {nullptr, "the document names no root class"};
  return make_clip(document, document->root());
}

AssetLibrary::MadeClip AssetLibrary::make_clip(const std::shared_ptr<const ClipDocument>& document,
                                               std::string_view class_name) const {
  const ClipClassDescription* description = document->find(class_name);
  // A short name is tried again with the package in front: "Door" in package "house" is looked up
  // as "Door", then as "house.Door".
  if (!description && !document->package().empty()) description = document->find(document->package() + "." + std::string(class_name));
  if (!description) return {nullptr, "no class \"" + std::string(class_name) + "\" in the document"};
  // This document need not have been through keep_whole(), so missing classes, cycles and too many
  // objects are caught here, before anything is built.
  if (auto error = ClassGraphCheck(space_->lookup_through(document.get())).check(description->name); !error.empty()) {
    return {nullptr, error};
  }
  return {ClipBuilder(document, space_, bitmaps_, soundtracks_).make(*description), {}};
}

std::string AssetLibrary::add_document(std::shared_ptr<const ClipDocument> document) {
  return space_->add(std::span(&document, 1), false);
}

void AssetLibrary::remove_document(const ClipDocument& document) { space_->remove(document); }

std::optional<stdfs::path> AssetLibrary::sound_file(std::string_view sound_name) const {
  // The name check refuses slashes, so the path stays directly in the sounds folder: "door.open"
  // gives sounds/door.open.mp3.
  if (sound_name.size() > 200 || !BuiltInSound::valid_name(sound_name)) return std::nullopt;
  stdfs::path file = BuiltInSound::file(folder_ / "sounds", sound_name);
  std::error_code error;
  // With an error_code, a failed lookup counts as no such sound instead of throwing.
  if (!stdfs::is_regular_file(file, error)) return std::nullopt;
  return file;
}

std::shared_ptr<const Image> AssetLibrary::bitmap(std::string_view relative_path) {
  return bitmaps_->get(folder_, relative_path);
}

}  // namespace rt
