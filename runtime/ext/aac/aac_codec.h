#pragma once
// The AAC codec module (runtime/aac_codec), over libavcodec and libavformat. Those bring more than a hundred
// libraries that cost every start of the program tens of milliseconds and over 10 MiB to map, so the
// program does not link them: AacFile loads the module when a file is first written or read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace rt {

// What AacFile's calls do, one to one.
struct AacCodec {
  bool (*write)(const std::filesystem::path& file, std::span<const std::int16_t> samples, int rate);
  std::optional<std::vector<std::int16_t>> (*read)(const std::filesystem::path& file, int rate);
};

}  // namespace rt

// The module's one symbol.
extern "C" const rt::AacCodec* bookclub_aac_codec();
