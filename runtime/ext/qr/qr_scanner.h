#pragma once
// The camera QR-code scanner extension of this desktop. It has no camera: the picture the camera sees is a
// file named by a setting (the app's --camera option, a script's camera command). Calls:
//   "warmUp": readies the scanner; "SCANNER_READY".
//   "open" (the cancel caption): a moment later, "SCAN_RESULT" with the text of the QR code in the camera's
//       picture, or "SCAN_CANCELLED" as the child's cancel would, when there is no picture or no code in it.

#include <memory>
#include <optional>
#include <string>

#include "runtime/ext/extension.h"
#include "runtime/loop/loop.h"

namespace rt {

class QrScanner final : public Extension {
 public:
  static constexpr const char* extension_id = "com.brisklark.qrscanner";
  static constexpr const char* context_type = "QRScanner";
  static constexpr const char* ready_code = "SCANNER_READY";
  static constexpr const char* result_code = "SCAN_RESULT";
  static constexpr const char* cancelled_code = "SCAN_CANCELLED";
  // From opening to the result, as a camera takes to find the code.
  static constexpr double scan_seconds = 0.5;

  static std::shared_ptr<Extension> make(Loop& loop, Reporter report);

  // The picture the camera sees from now on; the empty text for none.
  static void set_camera_picture(const std::string& path);
  // The text of the first QR code in the PNG picture at `path`, if it holds one.
  static std::optional<std::string> read_code(const std::string& path);

  QrScanner(Loop& loop, Reporter report) : loop_(loop), report_(std::move(report)) {}
  ~QrScanner() override { dispose(); }

  ExtensionValue call(std::string_view name, const ExtensionArguments& arguments) override;
  void dispose() override;

 private:
  void finish_scan();

  Loop& loop_;
  Reporter report_;
  Loop::Id scan_ = 0;
};

}  // namespace rt
