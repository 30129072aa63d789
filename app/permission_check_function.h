#pragma once
// The runtime-permission request of start-up: on Android the microphone, phone and storage permissions,
// which must all be granted; elsewhere the microphone. Granted goes on with the hub's start-up; anything
// else raises the permissions note. Its owner keeps it until the answer has come; going earlier, it takes
// the request with it and nothing is answered.

#include <memory>
#include <string>

#include "runtime/ext/extension_context.h"

namespace app {

class permission_check_function {
 public:
  static inline const std::string MIC_PERMISSION = "onMicPermissionState";
  static inline const std::string PHONE_PERMISSION = "onPhonePermissionState";
  static inline const std::string STORAGE_PERMISSION = "onStoragePermissionState";

  void requesting_function();
  // "identifier=state" pairs joined with "&": true when every state, in order, is 1 (also for none).
  static bool all_granted(const std::string& results);

 private:
  void answered(const std::string& results);

  std::shared_ptr<rt::ExtensionContext> permissions_;
};

}  // namespace app
