// Any text given to the clip-document reader: it refuses with a reason or gives a document whose bitmaps
// and soundtrack files all stay inside its image folder and whose classes can all be found by their names.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "runtime/assets/clip_document.h"

namespace {

bool inside_folder(const std::filesystem::path& folder, const std::string& relative) {
  auto joined = (folder / relative).lexically_normal();
  auto rest = joined.lexically_relative(folder);
  return !rest.empty() && !rest.native().starts_with("..") && !rest.is_absolute();
}

void check(const rt::ClipDocument& document) {
  for (const auto& [name, description] : document.classes()) {
    if (document.find(name) != &description) __builtin_trap();
    if (description.frame_count() < 0) __builtin_trap();
    for (const auto& frame : description.keyframes) {
      if (frame.sound.ends_with(".mp3") && !inside_folder(document.image_folder(), frame.sound)) __builtin_trap();
      for (const auto& child : frame.children) {
        const auto* bitmap = std::get_if<rt::BitmapDescription>(&child.content);
        if (bitmap && !inside_folder(document.image_folder(), bitmap->path)) __builtin_trap();
      }
    }
    description.labels();
    description.child_names();
    description.keyframe_at(1);
    description.keyframe_at(description.frame_count());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = rt::ClipDocument::parse(text, "/assets");
  if (!parsed.document) {
    if (parsed.error.empty()) __builtin_trap();
    return 0;
  }
  check(*parsed.document);
  return 0;
}
