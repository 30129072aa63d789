/*
 * Stores takes as raw sample files whose names carry their order. Nothing is cached: write and
 * latest list the folder on each call and let take_number pick out the files that count.
 */
#include "runtime/ext/speech/take_folder.h"

#include <algorithm>
#include <string>

#include "runtime/fs/storage.h"

namespace rt {
namespace {

// Enough digits for any count of takes, few enough that a number never overflows.
constexpr std::size_t max_digits = 18;

// Splits each sample by hand, so the file is the same on any processor: -2 has the bits 0xfffe and
// is stored as fe, ff.
fs::Bytes little_endian_bytes(std::span<const std::int16_t> samples) {
  fs::Bytes bytes;
  bytes.reserve(samples.size() * 2);
  for (auto sample : samples) {
    auto bits = static_cast<std::uint16_t>(sample);
    bytes.push_back(static_cast<std::uint8_t>(bits & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  return bytes;
}

}  // namespace

std::optional<std::filesystem::path> TakeFolder::write(std::span<const std::int16_t> samples) const {
  std::uint64_t highest = 0;
  // Gaps are not refilled: "1.raw" and "7.raw" lead to "8.raw", and an empty folder to "1.raw".
  for (const auto& file : fs::list(folder_)) highest = std::max(highest, take_number(file).value_or(0));
  auto file = folder_ / (std::to_string(highest + 1) + ".raw");
  if (!fs::write_bytes(file, little_endian_bytes(samples))) return std::nullopt;
  return file;
}

std::optional<std::filesystem::path> TakeFolder::latest() const {
  std::optional<std::filesystem::path> latest;
  std::uint64_t highest = 0;
  for (const auto& file : fs::list(folder_)) {
    auto number = take_number(file);
    // The test for no take yet lets "0.raw" be found, since 0 is not above the starting value.
    if (number && (!latest || *number > highest)) {
      highest = *number;
      latest = file;
    }
  }
  return latest;
}

std::optional<std::uint64_t> TakeFolder::take_number(const std::filesystem::path& file) {
  if (file.extension() != ".raw") return std::nullopt;
  auto digits = file.stem().string();
  if (digits.empty() || digits.size() > max_digits) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoull(digits);
}

}  // namespace rt
