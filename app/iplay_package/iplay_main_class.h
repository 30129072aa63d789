#pragma once
// The classroom screen: the join prompt of the classroom link, the message line, the leave and close
// buttons, the child's team label, the score board of the last three quizzes and the winner overlay. For
// each quiz the teacher starts it makes a classroom host over itself, which runs the quiz's classroom
// worksheet; the link and the worksheets drive it through the operations below. It owns its link: taken
// off the display, it closes the connection without touching the screen.

#include <memory>
#include <optional>
#include <string>

#include "app/misc_package/record.h"
#include "app/networking_package/classroom_screen_interface.h"
#include "runtime/anim/tweener.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace app {

class iplay_socket_main_class;
class teacher_code_qr_mode_class;
class iplay_play_list_class;
class iplay_winner_class;

class iplay_main_class : public rt::Container, public classroom_screen_interface {
 public:
  static constexpr double board_fly_in_delay = 1;
  static constexpr double slide_seconds = 1;
  static constexpr double winner_fade_seconds = 2;
  static constexpr std::size_t board_rows = 3;

  iplay_main_class();
  ~iplay_main_class() override;

  void connect_qr_function(const std::string& _ip, int _port) override;
  void message_this_function(bool show_, const std::string& message_) override;
  void code_prompt_toggle_function(bool show_) override;
  void resume_code_prompt_function(const std::string& message_) override;
  void start_quiz_function(const rt::WebOutcome& e, int id_, const std::string& team_) override;
  void remove_playlist_function(const std::string& status_) override;
  void control_win_tag_function(const std::string& command) override;
  // Entry 0's score becomes `score_` of the total it holds.
  void get_score_function(int score_);
  // Entry 0's score keeps its right count over `items_`: the quiz counts other items than its questions.
  void set_item_count_function(int items_);
  void ping_iplay_socket_function(int quizID, bool correct, const std::string& commanding);
  void control_team_label_function(const std::string& command);
  void control_score_board_function(const std::string& command);
  void remove_code_prompt_function();

  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> btn_close_var;
  std::shared_ptr<rt::Clip> btn_leave_var;
  std::shared_ptr<iplay_socket_main_class> socket_network_var;
  std::shared_ptr<teacher_code_qr_mode_class> code_prompt_qr_var;
  std::shared_ptr<iplay_play_list_class> quiz_var;
  std::shared_ptr<rt::Clip> message_log_var;
  std::shared_ptr<rt::TextField> error_text_var;
  std::shared_ptr<rt::Clip> team_label_var;
  std::shared_ptr<rt::Clip> score_board_var;
  std::shared_ptr<rt::Clip> iplay_description_var;
  // The score-board entries, newest first.
  std::optional<record_list> _quiz_array_var;
  std::shared_ptr<iplay_winner_class> win_tag_var;

 private:
  void build();
  void teardown();
  void init_background_function();
  void init_description_function();
  void init_code_prompt_function();
  void init_close_button_function();
  void init_message_log_function();
  void init_leave_button_function();
  void remove_quiz_function();
  void arrange_score_board_function();
  void centre_message_log_function();
  void place_leave_button_function();
  void slide_score_board_function(double y);

  rt::Tweener::Id board_fly_in_ = 0;
};

}  // namespace app
