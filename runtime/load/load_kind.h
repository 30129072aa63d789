#pragma once
// What a loading-queue item is, and the numbers of its own failures (beside the web client's, which an
// item fetched from an address can also carry; see net_failure.h).

namespace rt {

enum class LoadKind {
  picture,    // PNG or JPEG, told apart by their bytes
  sound,      // MP3, never played on load
  animation,  // a clip document of the asset library's format, read as data
};

namespace load_failure {
constexpr int missing_file = 1200;   // the file is not there or cannot be read
constexpr int bad_picture = 1201;    // not a PNG or JPEG, damaged, or too many pixels
constexpr int bad_sound = 1202;      // not a decodable MP3
constexpr int bad_animation = 1203;  // not a valid clip document
}  // namespace load_failure

}  // namespace rt
