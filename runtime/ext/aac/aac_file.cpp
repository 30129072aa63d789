#include "runtime/ext/aac/aac_file.h"

#include <dlfcn.h>

#include "runtime/ext/aac/aac_codec.h"

namespace rt {
namespace {

// Loaded once and kept; null when the module cannot be loaded, and then every write and read fails.
const AacCodec* codec() {
  static const AacCodec* loaded = [] () -> const AacCodec* {
    void* module = dlopen(BOOKCLUB_AAC_CODEC_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) return nullptr;
    auto entry = reinterpret_cast<decltype(&bookclub_aac_codec)>(dlsym(module, "bookclub_aac_codec"));
    return entry ? entry() : nullptr;
  }();
  return loaded;
}

}  // namespace

bool AacFile::write(const std::filesystem::path& file, std::span<const std::int16_t> samples, int rate) {
  return codec() && codec()->write(file, samples, rate);
}

std::optional<std::vector<std::int16_t>> AacFile::read(const std::filesystem::path& file, int rate) {
  if (!codec()) return std::nullopt;
  return codec()->read(file, rate);
}

}  // namespace rt
