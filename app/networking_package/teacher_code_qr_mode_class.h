#pragma once
// The classroom screen's join prompt: the join button and the camera's QR-code scanner. A tap shows the
// loading overlay and opens the scanner; its result (the station's "address:port") goes to the classroom
// screen that holds the prompt, a cancel only stops the overlay. Builds itself when added to the display
// and tears itself down when taken off.

#include <memory>
#include <string>

#include "runtime/anim/tweener.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/ext/extension_context.h"

namespace app {

class classroom_screen_interface;

class teacher_code_qr_mode_class : public rt::Container {
 public:
  static inline const std::string CANCEL_CAPTION = "Cancel";

  teacher_code_qr_mode_class();

  std::shared_ptr<rt::Clip> join_button_var;

 private:
  void build();
  void teardown();
  void join_click_function();
  void scanner_status_function(const rt::StatusEvent& event);
  void scan_result_function(const std::string& text);
  classroom_screen_interface* holder() const;

  std::shared_ptr<rt::ExtensionContext> scanner_var;
  rt::EventDispatcher::ListenerId join_listener_ = 0;
  rt::Tweener::Id overlay_stop_ = 0;
  rt::Tweener::Id warm_up_ = 0;
};

}  // namespace app
