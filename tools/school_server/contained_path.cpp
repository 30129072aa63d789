/*
 * Checks a path in two stages: first its text alone, then, for something that exists on disk,
 * where it really lies once links are followed.
 */
#include "tools/school_server/contained_path.h"

#include <system_error>

namespace school {

bool ContainedPath::is_plain_relative(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  // The explicit length 3 keeps the NUL in the set; without it the literal would end before it.
  if (relative.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash show up as an empty last segment: "a/" ends with start at 2, its
  // size, and is refused.
  while (start <= relative.size()) {
    auto end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    auto segment = relative.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

namespace {

// Compares whole components, so /data/files2 does not count as inside /data/files, as a text
// prefix would.
bool lies_inside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto outer_part = outer.begin();
  for (auto inner_part = inner.begin(); outer_part != outer.end(); ++inner_part, ++outer_part) {
    if (inner_part == inner.end() || *inner_part != *outer_part) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> ContainedPath::resolve(const std::filesystem::path& folder,
                                                            std::string_view relative) {
  if (!is_plain_relative(relative)) return std::nullopt;
  std::error_code error;
  auto root = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  auto candidate = root / std::filesystem::path(relative);
  // Looks at the link itself, so a dangling link counts as existing and is then refused when
  // canonical fails. A name that is simply absent is returned for the caller to find missing.
  if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
  auto real = std::filesystem::canonical(candidate, error);
  if (error || !lies_inside(real, root)) return std::nullopt;
  return real;
}

}  // namespace school
