#pragma once
// Writes a zip archive of files given as bytes, in the order given, every entry with the same fixed time so
// that the same content gives the same archive. The archive appears whole or not at all.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

class ZipWriter {
 public:
  struct Entry {
    std::string path;  // inside the archive, "/"-separated
    std::vector<std::uint8_t> bytes;
  };

  static std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

  // Empty on success, else why not.
  static std::string write(const std::filesystem::path& zip, const std::vector<Entry>& entries);
};

}  // namespace content
