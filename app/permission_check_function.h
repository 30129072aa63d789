#pragma once
// The runtime-permission request of start-up: on Android the microphone, phone and storage permissions,
// which must all be granted; elsewhere the microphone. The owner's callback hears whether they all were.
// Its owner keeps it until the answer has come; going earlier, it takes the request with it and nothing is
// answered.

#include <functional>
#include <memory>
#include <string>

#include "runtime/ext/extension_context.h"

namespace app {

class permission_check_function {
 public:
  static inline const std::string MIC_PERMISSION = "onMicPermissionState";
  static inline const std::string PHONE_PERMISSION = "onPhonePermissionState";
  static inline const std::string STORAGE_PERMISSION = "onStoragePermissionState";

  explicit permission_check_function(std::function<void(bool granted)> answered_function);

  void requesting_function();
  // "identifier=state" pairs joined with "&": true when every state, in order, is 1 (also for none).
  static bool all_granted(const std::string& results);

 private:
  void answered(const std::string& results);

  std::function<void(bool granted)> answered_function_;
  std::shared_ptr<rt::ExtensionContext> permissions_;
};

}  // namespace app
