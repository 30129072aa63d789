#pragma once
// One entry of a zip archive as the archive describes it. The stored path comes through unchanged, so it
// may be hostile ("../../x", "/abs"): join it onto a folder only through checked_entry_path.

#include <cstdint>
#include <string>

namespace rt {

struct ZipEntry {
  std::string path;        // the stored name
  std::uint64_t size = 0;  // uncompressed, as declared
  bool is_link = false;    // a unix symbolic link (from the external attributes)

  bool is_folder() const { return !path.empty() && path.back() == '/'; }
  // The stored name fit for a message or a log: bytes outside printable ASCII are written as \xNN.
  std::string shown_path() const;
};

}  // namespace rt
