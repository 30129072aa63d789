/*
 * Picks a decoder by the leading bytes and returns either an image or a message saying why there
 * is none. A JPEG takes two steps on one TurboJPEG handle: the header yields the size, which is
 * checked before the pixel buffer is allocated, and then the pixels are decoded as RGBA.
 */
#include "runtime/load/picture_decoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace rt {
namespace {

constexpr std::array<std::uint8_t, 8> png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 3> jpeg_signature = {0xff, 0xd8, 0xff};

template <std::size_t N>
bool starts_with(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& signature) {
  // The length is tested first, so short or empty input is never read past its end.
  return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Lets unique_ptr own the library's plain void pointer, so each return below releases the handle.
struct TurboJpegDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

Image::Result PictureDecoder::decode(std::span<const std::uint8_t> bytes) {
  if (starts_with(bytes, png_signature)) return Image::from_png(bytes);
  if (starts_with(bytes, jpeg_signature)) return decode_jpeg(bytes);
  return std::string("neither a PNG nor a JPEG");
}

Image::Result PictureDecoder::decode_jpeg(std::span<const std::uint8_t> bytes) {
  std::unique_ptr<void, TurboJpegDeleter> handle(tjInitDecompress());
  if (!handle) return std::string("JPEG decoder unavailable");
  auto* data = const_cast<unsigned char*>(bytes.data());  // read only; the old API is not const-correct
  auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
    // The message belongs to the handle, so it is copied into the string before the handle goes.
    return std::string("damaged JPEG: ") + tjGetErrorStr2(handle.get());
  }
  if (width <= 0 || height <= 0 || width > Image::max_side || height > Image::max_side) {
    return std::string("JPEG too large");
  }
  // Four bytes a pixel with no padding between rows, which the pitch of 0 below asks for: 1000 by
  // 500 takes 2,000,000 bytes. Widening first keeps the product out of int arithmetic.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Progressive files with endless scans are refused rather than decoded for ever; a file cut short only
  // warns, and shows what arrived.
  if (tjDecompress2(handle.get(), data, size, rgba.data(), width, 0, height, TJPF_RGBA, TJFLAG_LIMITSCANS) !=
          0 &&
      tjGetErrorCode(handle.get()) != TJERR_WARNING) {
    return std::string("damaged JPEG: ") + tjGetErrorStr2(handle.get());
  }
  return Image::from_rgba(width, height, rgba);
}

}  // namespace rt
