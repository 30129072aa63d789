#pragma once
// What the classroom link and its join prompt use of the classroom screen that holds them.

#include <string>

#include "runtime/net/web_outcome.h"

namespace app {

class classroom_screen_interface {
 public:
  virtual ~classroom_screen_interface() = default;

  // Shows (with its text) or hides the message line.
  virtual void message_this_function(bool shown, const std::string& text) = 0;
  // false: the connected layout (join prompt and close button hidden, leave button shown).
  virtual void code_prompt_toggle_function(bool prompt_shown) = 0;
  // Back to the join prompt after a break, showing `text` (the empty text hides the message line).
  virtual void resume_code_prompt_function(const std::string& text) = 0;
  // The reply (or failure) of the quiz request of a "startQuiz", with that message's quiz id and team.
  virtual void start_quiz_function(const rt::WebOutcome& reply, int quiz_id, const std::string& team) = 0;
  // Closes the running worksheet and marks the newest score-board entry with `status`.
  virtual void remove_playlist_function(const std::string& status) = 0;
  virtual void control_win_tag_function(const std::string& action) = 0;
  // The join prompt's scan: the station's address and port.
  virtual void connect_qr_function(const std::string& ip, int port) = 0;
};

}  // namespace app
