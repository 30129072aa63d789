#pragma once
// The station's QR code as a picture a camera can read: black modules on white with a quiet zone.

#include <string>

namespace station {

// Writes `text` as a QR code into a grayscale PNG at `path`, `module_pixels` pixels a module. False when
// the code cannot be made or the file cannot be written.
bool write_qr_picture(const std::string& text, const std::string& path, int module_pixels = 8);

}  // namespace station
