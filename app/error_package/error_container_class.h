#pragma once
// The one modal error note of the app. A type picks the message frame ("frame_error_" + type) and what the
// OK does after hiding the note; types 1 and 3 have no OK, so the app stays on them. A connection note
// re-tests the server's root and becomes the stream note (type 11) when the root answers.

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class error_container_class : public rt::Container {
 public:
  error_container_class();

  void update_error_message_function(int type_var, const std::string& detail = "",
                                     std::optional<std::string> error_id = std::nullopt);
  // Whether the note's clip is shown.
  bool shown() const;

  std::shared_ptr<rt::Clip> error_messages_var;
  int error_type_var = 0;

 private:
  void build();
  void show_frame(int type_var, const std::string& error_id);
  void set_ok_shown(bool shown);
  // The connection re-test's answer concerns only the connection note that asked, while it is shown.
  void retest_connection(const std::string& error_id);
  void error_message_click_ok_function();

  std::shared_ptr<rt::Clip> message_text_var;
  std::shared_ptr<rt::DisplayObject> btn_ok;
  rt::EventDispatcher::ListenerId ok_listener_ = 0;
  // Counts the notes shown, so that a late re-test answer knows whether its note is still the one shown.
  unsigned note_number_ = 0;
};

}  // namespace app
