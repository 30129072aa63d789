#pragma once
// The runtime-permission extension. This desktop has no permission dialog: every permission is granted,
// unless a setting (the program's --permissions) names the state a permission is answered with. Calls:
//   "requestPermissions" (permission identifiers joined with "&"): one "PERMISSION_RESULTS" report whose
//       level lists "identifier=state" for each one asked, in the order asked, joined with "&".
//   "openSettings": opens the app's page of the system settings (nothing to open here); "SETTINGS_OPENED".
// States: 0 system error, 1 granted, 2 denied, 3 undetermined.

#include <map>
#include <memory>
#include <string>

#include "runtime/ext/extension.h"

namespace rt {

class RuntimePermissions final : public Extension {
 public:
  static constexpr const char* extension_id = "com.brisklark.runtimepermissions";
  static constexpr const char* context_type = "RuntimePermissions";
  static constexpr const char* results_code = "PERMISSION_RESULTS";
  static constexpr const char* settings_opened_code = "SETTINGS_OPENED";
  static constexpr int state_error = 0;
  static constexpr int state_granted = 1;
  static constexpr int state_denied = 2;
  static constexpr int state_undetermined = 3;

  static std::shared_ptr<Extension> make(Loop& loop, Reporter report);

  // Every later request answers `identifier` with `state`; identifiers not set stay granted.
  static void set_answer(const std::string& identifier, int state);
  static void clear_answers();
  // How many times the settings page was asked for since the answers were last cleared.
  static int settings_opened_count();

  explicit RuntimePermissions(Reporter report) : report_(std::move(report)) {}

  ExtensionValue call(std::string_view name, const ExtensionArguments& arguments) override;
  void dispose() override { report_ = nullptr; }

 private:
  void request(const std::string& identifiers);
  void open_settings();

  Reporter report_;
};

}  // namespace rt
