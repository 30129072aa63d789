#pragma once
// Decoded pictures by file, each decoded once and shared by every bitmap that shows it while one does: a
// picture no bitmap shows any more is let go, and read again when a bitmap asks for it later. Paths come
// from documents: a relative path is only followed when it stays inside its folder (links included).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/image.h"

namespace rt {

class BitmapCache {
 public:
  static constexpr std::uintmax_t max_file_bytes = 64u << 20;

  // The picture at `relative` under `folder`; null (and the reason in `error`, when given) if it is
  // outside the folder, missing or not a readable PNG.
  std::shared_ptr<const Image> get(const std::filesystem::path& folder, std::string_view relative,
                                   std::string* error = nullptr);
  // The file `relative` names under `folder`, when it stays inside it.
  static std::optional<std::filesystem::path> inside(const std::filesystem::path& folder, std::string_view relative);
  void clear() { images_.clear(); }

 private:
  std::map<std::filesystem::path, std::weak_ptr<const Image>> images_;
};

}  // namespace rt
