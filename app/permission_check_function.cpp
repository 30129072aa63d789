/*
 * Sends one request through an extension context of its own and turns the result string into a
 * single yes or no for the owner's callback. A reply and a failure to get the context take the
 * same path through the parser, so the verdict is formed in one place.
 */
#include "app/permission_check_function.h"

#include <string_view>
#include <utility>

#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "runtime/ext/permissions/runtime_permissions.h"

namespace app {

permission_check_function::permission_check_function(std::function<void(bool granted)> answered_function)
    : answered_function_(std::move(answered_function)) {}

void permission_check_function::requesting_function() {
  permissions_ = rt::ExtensionContext::create(rt::RuntimePermissions::extension_id,
                                              rt::RuntimePermissions::context_type);
  // Without a context the answer is given at once, so the callback can run before this method
  // returns.
  if (!permissions_) {
    answered(MIC_PERMISSION + "=" + std::to_string(rt::RuntimePermissions::state_error));
    return;
  }
  // The context is this check's own, so its listener never outlives the check.
  permissions_->on_status([this](const rt::StatusEvent& event) {
    if (event.code != rt::RuntimePermissions::results_code) return;
    // The context is disposed of before the answer, so the request is already over when the
    // owner's callback runs.
    permissions_->dispose();
    answered(event.level);
  });
  const bool android = statics::CURRENT_OS_STATIC().find(statics::OS_ANDROID_STATIC) != std::string::npos;
  const std::string asked =
      android ? MIC_PERMISSION + "&" + PHONE_PERMISSION + "&" + STORAGE_PERMISSION : MIC_PERMISSION;
  permissions_->call("requestPermissions", {asked});
}

// For "onMicPermissionState=1&onPhonePermissionState=0" the first pair reads 1 and is cut off with
// its "&", then the second reads 0 and ends the loop with false. A pair without "=" or without a
// readable number has no state, which also counts as refused.
bool permission_check_function::all_granted(const std::string& results) {
  std::string_view rest = results;
  while (!rest.empty()) {
    auto end = rest.find('&');
    auto result = rest.substr(0, end);
    auto equals = result.find('=');
    auto state = equals == std::string_view::npos ? std::nullopt : read_whole_number(result.substr(equals + 1));
    if (state != rt::RuntimePermissions::state_granted) return false;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return true;
}

void permission_check_function::answered(const std::string& results) {
  answered_function_(all_granted(results));
}

}  // namespace app
