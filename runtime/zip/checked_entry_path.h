#pragma once
// The one way to turn a zip entry's stored path into a path on disk. The stored path comes from outside,
// so it is joined onto the target folder only when it stays inside: it is refused for a link entry, an
// empty name, a NUL byte, a backslash, an absolute path, a drive letter ("C:x"), a ".." component or an
// empty component ("a//b"). "." components are dropped ("a/./b" is "a/b"); a folder entry ends with "/".
// A caller that expects only some folders of an archive ("book1/", "AUDIO/") names them as prefixes, and
// an entry outside all of them is refused too.

#include <string>
#include <vector>

#include "runtime/fs/storage.h"
#include "runtime/zip/zip_entry.h"

namespace rt {

struct CheckedPath {
  fs::Path path;      // the full path, set when the entry is accepted
  std::string error;  // why it was refused, naming the entry

  explicit operator bool() const { return error.empty(); }
};

CheckedPath checked_entry_path(const fs::Path& folder, const ZipEntry& entry,
                               const std::vector<std::string>& prefixes = {});

}  // namespace rt
