/*
 * Checks a stored name component by component, rebuilds it as a relative path, compares that with
 * the allowed prefixes and only then joins it to the folder. Each step passes on either a result
 * or a reason, and the first reason found becomes the error text.
 */
#include "runtime/zip/checked_entry_path.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace rt {
namespace {

// The stored name with "." components and a folder's final "/" dropped, or why it cannot name a place
// inside the target folder.
struct Normalised {
  std::string relative;
  std::string refusal;
};

bool names_a_drive(std::string_view component) {
  // The cast matters because isalpha is undefined for a negative char.
  return component.size() >= 2 && std::isalpha(static_cast<unsigned char>(component[0])) && component[1] == ':';
}

Normalised normalised(std::string_view name, bool is_link) {
  if (is_link) return {{}, "is a link"};
  if (name.empty()) return {{}, "has no name"};
  if (name.find('\0') != std::string_view::npos) return {{}, "holds a NUL byte"};
  if (name.find('\\') != std::string_view::npos) return {{}, "holds a backslash"};
  if (name.front() == '/') return {{}, "is an absolute path"};
  // Only one slash goes: "a//" becomes "a/", whose empty last component is refused below.
  if (name.back() == '/') name.remove_suffix(1);
  std::string relative;
  // The <= lets a remaining final slash produce that empty component. For "a/./b" the parts start
  // at 0, 2 and 4, and start = 6 ends the loop.
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string_view part = name.substr(start, end - start);
    if (part.empty()) return {{}, "has an empty component"};
    // Refused wherever it stands, even in "a/../b", which would stay inside.
    if (part == "..") return {{}, "climbs out with \"..\""};
    if (names_a_drive(part)) return {{}, "names a drive"};
    if (part != ".") {
      if (!relative.empty()) relative += '/';
      relative += part;
    }
    start = end + 1;
  }
  // Names such as "." or "./" end up here.
  if (relative.empty()) return {{}, "names no file or folder"};
  return {relative, {}};
}

bool under_a_prefix(const std::string& path, const std::vector<std::string>& prefixes) {
  // No prefixes means no restriction. The comparison is by characters: "AUDIO" would also match
  // "AUDIO2/x", while "AUDIO/" does not.
  return prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                         [&](const std::string& prefix) { return path.starts_with(prefix); });
}

CheckedPath refused(const ZipEntry& entry, const std::string& why) {
  return {{}, "zip entry \"" + entry.shown_path() + "\" refused: it " + why};
}

}  // namespace

CheckedPath checked_entry_path(const fs::Path& folder, const ZipEntry& entry,
                               const std::vector<std::string>& prefixes) {
  auto name = normalised(entry.path, entry.is_link);
  if (!name.refusal.empty()) return refused(entry, name.refusal);
  // A folder entry keeps its "/" here, so the folder "AUDIO/" itself passes the prefix "AUDIO/".
  if (!under_a_prefix(entry.is_folder() ? name.relative + "/" : name.relative, prefixes)) {
    return refused(entry, "is outside the folders this archive may fill");
  }
  return {folder / name.relative, {}};
}

}  // namespace rt
