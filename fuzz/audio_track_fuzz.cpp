// Any bytes as the file name of a track in "AUDIO" (names come from book packs): refused, or read into
// fields that write the same name again, with a title that matches itself once cleaned.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/misc_package/audio_track.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return 0;
  const auto track = app::audio_track::from_path("AUDIO/" + name);
  if (!track) return 0;
  const std::string unit = (track->unit < 10 ? "0" : "") + std::to_string(track->unit);
  const std::string again = "(" + track->level + "_" + unit + ")_" + track->kind + "_" + track->title + ".mp3";
  if (again != name || !app::audio_track::is_kind(track->kind)) std::abort();
  if (!track->of_title(track->title)) std::abort();
  return 0;
}
