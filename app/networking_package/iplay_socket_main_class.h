#pragma once
// The classroom link: one TCP connection to the teacher's station, one AMF3 object per message. It
// introduces the child ("myName"), follows the station's commands for the classroom screen that made it,
// and carries the classroom worksheets' reports ("answer", "studentEndQuiz"). Its failures show on the
// screen's message line, never as an error note.
//
// The station is outside the app, so what it sends is checked: the stream is framed by its AMF3 values
// (bytes kept until a value is complete; undecodable bytes or 64 KiB unfinished break the link), a join
// unanswered for 20 s of the loop's clock breaks, the scanned address must be on the classroom's own
// network, station texts are cut to 200 characters, a quiz id beyond an int's range is read as 0, and a quiz
// reply reaches the screen only while the link that asked still stands. The data-grid index is kept as it
// came, within the stream's bounds.
// The protocol has no authentication and no encryption: anyone on the network can act as a station.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/networking_package/classroom_screen_interface.h"
#include "runtime/loop/loop.h"
#include "runtime/socket/amf3_stream_decoder.h"
#include "runtime/socket/amf3_value.h"
#include "runtime/socket/tcp_client_socket.h"

namespace app {

class iplay_socket_main_class : public std::enable_shared_from_this<iplay_socket_main_class> {
 public:
  static constexpr double join_time_limit = 20;
  static constexpr std::size_t station_text_limit = 200;
  static inline const std::string CONNECTED_TEXT = "Connected. Please wait for the teacher to start the quiz.";
  static inline const std::string DISCONNECTED_TEXT = "Disconnected by Teacher";
  static inline const std::string SESSION_ENDED_TEXT = "Teacher station disconnected.";
  static inline const std::string QUIZ_ENDED_TEXT = "Quiz had ended. Waiting for teacher to start another quiz...";
  static inline const std::string STUDENT_ENDED_TEXT = "Quiz had ended by student.";
  static inline const std::string ERROR_TEXT = "Error";

  // A new link for `screen`, kept in `instance` as the link made last.
  static std::shared_ptr<iplay_socket_main_class> init_instance(std::weak_ptr<classroom_screen_interface> screen);
  static inline std::weak_ptr<iplay_socket_main_class> instance;

  explicit iplay_socket_main_class(std::weak_ptr<classroom_screen_interface> screen);
  ~iplay_socket_main_class();
  iplay_socket_main_class(const iplay_socket_main_class&) = delete;
  iplay_socket_main_class& operator=(const iplay_socket_main_class&) = delete;

  void qr_connectTeacherSocket(const std::string& ip_, int port_);
  // "answer" (with `correct`) or "studentEndQuiz"; nothing without a connection.
  void ping_live_socket_function(int quizID, bool correct, const std::string& commanding);
  void breakFromTeacher_function(const std::string& errMsg, bool clearquiz);

  std::unique_ptr<rt::TcpClientSocket> clientSocket;
  rt::Amf3Value gMyDataGridIndex;
  std::string currentTeacher_var;  // the teacher_state; empty until the link's first event

 private:
  void socket_connected();
  void socket_data(std::span<const std::uint8_t> bytes);
  void socket_closed();
  void socket_error();
  void handle_message(const rt::Amf3Value& message);
  void accepted();
  void rejected(const rt::Amf3Value& message);
  void start_quiz(const rt::Amf3Value& message);
  void stop_quiz(const rt::Amf3Value& message);
  void quiz_reply(std::uint64_t link, const rt::WebOutcome& reply, int quiz_id, const std::string& team);
  void send(const rt::Amf3Value& message);
  rt::Amf3Value my_name_message() const;
  void heed_and_break(const std::string& text);
  void cancel_timers();

  std::weak_ptr<classroom_screen_interface> screen_;
  rt::Loop& loop_;
  rt::Amf3StreamDecoder stream_;
  rt::Loop::Id join_timer_ = 0;
  rt::Loop::Id refused_connect_ = 0;
  // Counts the sockets made, so that a late event or reply can tell whether its link still stands.
  std::uint64_t link_number_ = 0;
};

}  // namespace app
