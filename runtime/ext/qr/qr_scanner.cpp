#include "runtime/ext/qr/qr_scanner.h"

#include <zbar.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "runtime/display/image.h"

namespace rt {
namespace {

struct CameraSetting {
  std::mutex mutex;
  std::string picture;
};

CameraSetting& camera() {
  static CameraSetting shared;
  return shared;
}

std::vector<unsigned char> gray_pixels(const Image& image) {
  std::vector<unsigned char> gray(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      std::uint32_t argb = image.pixel(x, y);
      unsigned alpha = argb >> 24;
      unsigned red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
      // over white, as the picture would show on a screen
      unsigned luma = (red * 299 + green * 587 + blue * 114) / 1000 + (255 - alpha);
      gray[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x)] =
          static_cast<unsigned char>(std::min(luma, 255u));
    }
  }
  return gray;
}

}  // namespace

std::shared_ptr<Extension> QrScanner::make(Loop& loop, Reporter report) {
  return std::make_shared<QrScanner>(loop, std::move(report));
}

void QrScanner::set_camera_picture(const std::string& path) {
  std::lock_guard lock(camera().mutex);
  camera().picture = path;
}

std::optional<std::string> QrScanner::read_code(const std::string& path) {
  auto loaded = Image::from_png_file(path);
  auto* image = std::get_if<std::shared_ptr<Image>>(&loaded);
  if (!image) return std::nullopt;
  auto gray = gray_pixels(**image);
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_t* frame = zbar::zbar_image_create();
  zbar::zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(frame, static_cast<unsigned>((*image)->width()), static_cast<unsigned>((*image)->height()));
  zbar::zbar_image_set_data(frame, gray.data(), gray.size(), nullptr);
  std::optional<std::string> text;
  if (zbar::zbar_scan_image(scanner, frame) > 0) {
    const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(frame);
    text = std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
  }
  zbar::zbar_image_destroy(frame);
  zbar::zbar_image_scanner_destroy(scanner);
  return text;
}

ExtensionValue QrScanner::call(std::string_view name, const ExtensionArguments& arguments) {
  if (!report_) return {};
  if (name == "warmUp" && arguments.empty()) {
    report_(ready_code, "");
  } else if (name == "open" && arguments.size() == 1 && std::holds_alternative<std::string>(arguments[0])) {
    loop_.cancel(scan_);
    scan_ = loop_.call_after(scan_seconds, [this] { finish_scan(); });
  }
  return {};
}

void QrScanner::finish_scan() {
  scan_ = 0;
  std::string picture;
  {
    std::lock_guard lock(camera().mutex);
    picture = camera().picture;
  }
  auto text = picture.empty() ? std::nullopt : read_code(picture);
  if (text) {
    report_(result_code, *text);
  } else {
    report_(cancelled_code, "");
  }
}

void QrScanner::dispose() {
  loop_.cancel(scan_);
  scan_ = 0;
  report_ = nullptr;
}

}  // namespace rt
