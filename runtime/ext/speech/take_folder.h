#pragma once
// The folder of a recognizer's takes: numbered ".raw" files ("1.raw", "2.raw", ...) of signed 16-bit
// little-endian mono samples, each new take numbered after the highest number already there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace rt {

class TakeFolder {
 public:
  explicit TakeFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The file written; nothing when it cannot be written.
  std::optional<std::filesystem::path> write(std::span<const std::int16_t> samples) const;
  // The take with the highest number; nothing when there is none.
  std::optional<std::filesystem::path> latest() const;

 private:
  // The number of a take file's name; nothing for other files.
  static std::optional<std::uint64_t> take_number(const std::filesystem::path& file);

  std::filesystem::path folder_;
};

}  // namespace rt
