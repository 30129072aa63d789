/*
 * Holds the settings that need code: the server addresses, values asked of the device and storage
 * services, and the version comparison. The device calls go through the current loop, so they need
 * one that carries the device service. Versions are split into three optional numbers and compared
 * from the left.
 */
#include "app/misc_package/statics.h"

#include <array>
#include <optional>

#include "app/misc_package/hub_services.h"
#include "app/misc_package/whole_number.h"
#include "runtime/device/device.h"
#include "runtime/fs/storage.h"

namespace app {
namespace {

// The first three dot-separated pieces of a version, each a number or nothing.
std::array<std::optional<long long>, 3> version_pieces(std::string_view version) {
  // Pieces start empty and stay so once the dots run out: "1.2" gives 1, 2 and nothing.
  std::array<std::optional<long long>, 3> pieces;
  bool more = true;
  for (auto& piece : pieces) {
    if (!more) break;
    auto dot = version.find('.');
    // With no dot left, `substr` takes the whole rest.
    piece = read_whole_number(version.substr(0, dot));
    more = dot != std::string_view::npos;
    if (more) version.remove_prefix(dot + 1);
  }
  return pieces;
}

}  // namespace

void statics::set_app_webserver(std::string address) {
  // The script folder is appended directly, so the slash must be there; an empty address becomes
  // "/".
  if (address.empty() || address.back() != '/') address += '/';
  webserver_ = std::move(address);
  // Derived from the address, so both must change together.
  php_ = webserver_ + "tablet/php/bookclub/";
}

std::string statics::get_root_funtion() {
  return rt::fs::storage_root().string() + "/";
}

std::string statics::CURRENT_OS_STATIC() {
  return rt::Loop::current().service<rt::Device>().os_text();
}

std::string statics::get_version_function() {
  return rt::Loop::current().service<rt::Device>().app_version();
}

void statics::link_download_function() {
  rt::Loop::current().service<rt::Device>().open_in_browser(
      hub_services::instance->user_data_obj_var.text(LOCAL_UPDATELINK_STATIC));
}

bool statics::version_update_function(std::string_view ver_1, std::string_view ver_2) {
  auto a = version_pieces(ver_1);
  auto b = version_pieces(ver_2);
  // Comparisons with a missing piece are false, as they are with NaN.
  auto greater = [](const auto& x, const auto& y) { return x && y && *x > *y; };
  auto equal = [](const auto& x, const auto& y) { return x && y && *x == *y; };
  // A lower piece counts only when all above it are equal: 1.9.0 to 1.10.0 is newer as 10 > 9,
  // while 2.0.0 to 1.5.0 is not.
  return greater(b[0], a[0]) || (equal(b[0], a[0]) && greater(b[1], a[1])) ||
         (equal(b[0], a[0]) && equal(b[1], a[1]) && greater(b[2], a[2]));
}

}  // namespace app
