/*
 * Copies printable ASCII and escapes the rest byte by byte, so a two-byte UTF-8 character shows as
 * two escapes.
 */
#include "runtime/zip/zip_entry.h"

#include <cstdio>

namespace rt {

std::string ZipEntry::shown_path() const {
  std::string shown;
  for (unsigned char c : path) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      // Backslash, x, two digits and the terminating NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace rt
