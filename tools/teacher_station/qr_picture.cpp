/*
 * Encodes the text with libqrencode, enlarges each module to a square block of pixels in memory,
 * and writes the rows with libpng. The file is opened only when the image is complete, so a text
 * that cannot be encoded leaves an existing file untouched. Smart pointers release the code and
 * the file on every return.
 */
#include "tools/teacher_station/qr_picture.h"

#include <png.h>
#include <qrencode.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace station {
namespace {

constexpr int quiet_zone_modules = 4;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool write_png(std::FILE* file, const std::vector<std::vector<png_byte>>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // With no png there is no info either, so the one test below covers both failures; the destroy
  // call accepts a null png.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in the libpng calls below jumps back to this point, so both structs must exist before
  // it. Locals with a destructor should not be created after it, since the jump would skip their
  // cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  auto side = static_cast<png_uint_32>(rows.size());
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_qr_picture(const std::string& text, const std::string& path, int module_pixels) {
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) return false;
  // The quiet zone is added on both sides: a code 21 modules wide gives 21 + 2 * 4 = 29 modules,
  // at 8 pixels each a side of 232.
  int modules = code->width + 2 * quiet_zone_modules;
  int side = modules * module_pixels;
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(side),
                                          std::vector<png_byte>(static_cast<std::size_t>(side), 0xFF));
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // Only the lowest bit of a module's byte tells black from white; libqrencode uses the others
      // for different information. White modules are skipped because the rows start out white.
      if (!(code->data[y * code->width + x] & 1)) continue;
      for (int py = 0; py < module_pixels; ++py) {
        auto& row = rows[static_cast<std::size_t>((y + quiet_zone_modules) * module_pixels + py)];
        for (int px = 0; px < module_pixels; ++px) {
          row[static_cast<std::size_t>((x + quiet_zone_modules) * module_pixels + px)] = 0;
        }
      }
    }
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  return file && write_png(file.get(), rows);
}

}  // namespace station
