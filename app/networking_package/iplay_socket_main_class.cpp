/*
 * Runs the pupil's side of a classroom session over one socket. An accepted address opens the
 * socket, the connection sends the introduction, and incoming bytes become messages whose
 * "command" picks a handler. The handlers end a link through breakFromTeacher_function, which
 * drops the socket and raises link_number_; work still under way compares that number to notice
 * that its link has gone. The screen is held weakly and locked at each use, so without one its
 * updates are left out.
 */
#include "app/networking_package/iplay_socket_main_class.h"

#include <limits>
#include <utility>

#include "app/misc_package/hub_services.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/networking_package/classroom_address.h"
#include "app/networking_package/classroom_value_text.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/display/utf8.h"
#include "runtime/socket/amf3_encoder.h"

namespace app {
namespace {

using rt::Amf3Value;

// The cut counts code points and not bytes, so it cannot split a character: 200 times "é" stays
// whole although it takes 400 bytes. A missing member reads as the empty text.
std::string station_text(const Amf3Value* value) {
  if (!value) return "";
  auto code_points = rt::utf8_to_code_points(classroom_value_text(*value));
  if (code_points.size() > iplay_socket_main_class::station_text_limit) {
    code_points.resize(iplay_socket_main_class::station_text_limit);
  }
  return rt::code_points_to_utf8(code_points);
}

// The whole number at the start of a member's text; none for a missing member or a text without one.
std::optional<long long> leading_number(const Amf3Value* value) {
  return value ? read_whole_number(classroom_value_text(*value)) : std::nullopt;
}

}  // namespace

std::shared_ptr<iplay_socket_main_class> iplay_socket_main_class::init_instance(
    std::weak_ptr<classroom_screen_interface> screen) {
  auto link = std::make_shared<iplay_socket_main_class>(std::move(screen));
  // `instance` is a weak pointer, so the caller has to keep the returned one or the link is
  // destroyed at once.
  instance = link;
  return link;
}

iplay_socket_main_class::iplay_socket_main_class(std::weak_ptr<classroom_screen_interface> screen)
    : screen_(std::move(screen)), loop_(rt::Loop::current()) {}

// The timer callbacks hold a bare `this`, so none may be left in the loop once the object is gone.
iplay_socket_main_class::~iplay_socket_main_class() { cancel_timers(); }

void iplay_socket_main_class::cancel_timers() {
  loop_.cancel(join_timer_);
  loop_.cancel(refused_connect_);
  join_timer_ = refused_connect_ = 0;
}

void iplay_socket_main_class::qr_connectTeacherSocket(const std::string& ip_, int port_) {
  // A further scan is ignored while a socket exists or a refusal is still waiting to be reported.
  if (clientSocket || refused_connect_) return;
  if (auto screen = screen_.lock()) screen->message_this_function(true, CONNECTED_TEXT);
  // Raised at each start as well as at each break, so a number remembered from one link matches no
  // later one.
  ++link_number_;
  if (!is_classroom_address(ip_, port_)) {
    // a failed connection, reported on a later turn as the socket would
    refused_connect_ = loop_.call_after(0, [this] {
      refused_connect_ = 0;
      heed_and_break(ERROR_TEXT);
    });
    return;
  }
  // A fresh decoder drops the bytes an earlier link left unfinished; they would shift the framing
  // of the new stream.
  stream_ = rt::Amf3StreamDecoder();
  clientSocket = std::make_unique<rt::TcpClientSocket>(
      loop_, rt::TcpClientSocket::Listeners{
                 .connected = [this] { socket_connected(); },
                 .data = [this](std::span<const std::uint8_t> bytes) { socket_data(bytes); },
                 .closed = [this] { socket_closed(); },
                 .error = [this](const std::string&) { socket_error(); },
             });
  clientSocket->connect(ip_, port_);
  // A bare TCP connection does not stop this timer. It is cancelled by "accepted" or by a break,
  // so a station that connects but does not answer within 20 s ends in ERROR_TEXT.
  join_timer_ = loop_.call_after(join_time_limit, [this] {
    join_timer_ = 0;
    heed_and_break(ERROR_TEXT);
  });
}

void iplay_socket_main_class::socket_connected() { send(my_name_message()); }

void iplay_socket_main_class::socket_data(std::span<const std::uint8_t> bytes) {
  // Handling a message may break the link, and the screen called on the way may even open another.
  // The rest of this batch must then be dropped; the number catches a replaced socket, which the
  // null test alone would miss.
  auto link = link_number_;
  for (const auto& message : stream_.append(bytes)) {
    handle_message(message);
    if (link != link_number_ || !clientSocket) return;
  }
  // Tested after the loop, so messages the decoder has already returned still take effect before
  // the link breaks.
  if (stream_.broken()) heed_and_break(ERROR_TEXT);
}

void iplay_socket_main_class::socket_closed() { heed_and_break(DISCONNECTED_TEXT); }

void iplay_socket_main_class::socket_error() { heed_and_break(ERROR_TEXT); }

void iplay_socket_main_class::heed_and_break(const std::string& text) {
  // Set before the break, because that calls the screen, which can read this public field.
  currentTeacher_var = statics::IPLAY_STATUS_HEED_TEACHER;
  breakFromTeacher_function(text, true);
}

void iplay_socket_main_class::handle_message(const Amf3Value& message) {
  // The station sends anonymous objects only: a class name on the wire is no station of ours.
  if (message.type == rt::Amf3Type::object && !message.text.empty()) return heed_and_break(ERROR_TEXT);
  const Amf3Value* command = message.member("command");
  // A message without a text command is skipped, and so is a command that matches no name below;
  // neither breaks the link.
  if (!command || command->type != rt::Amf3Type::string) return;
  const std::string& name = command->text;
  if (name == "accepted") {
    accepted();
  } else if (name == "rejected") {
    rejected(message);
  } else if (name == "disconnectStudent") {
    heed_and_break(DISCONNECTED_TEXT);
  } else if (name == "endSession") {
    heed_and_break(SESSION_ENDED_TEXT);
  } else if (name == "startQuiz") {
    start_quiz(message);
  } else if (name == "stopQuiz") {
    stop_quiz(message);
  }
}

void iplay_socket_main_class::accepted() {
  // Without this cancel, a link that has joined would still be broken 20 s after it was started.
  loop_.cancel(join_timer_);
  join_timer_ = 0;
  currentTeacher_var = statics::IPLAY_STATUS_HEED_TEACHER;
  if (auto screen = screen_.lock()) {
    screen->message_this_function(true, CONNECTED_TEXT);
    screen->code_prompt_toggle_function(false);
  }
  if (hub_services::instance) hub_services::instance->stop_progress_function();
}

void iplay_socket_main_class::rejected(const Amf3Value& message) {
  currentTeacher_var = statics::IPLAY_STATUS_HEED_TEACHER;
  // Without an "errorMsg" this is the empty text, and the break below then hides the message line.
  auto text = station_text(message.member("errorMsg"));
  if (auto screen = screen_.lock()) screen->message_this_function(true, text);
  breakFromTeacher_function(text, true);
}

void iplay_socket_main_class::start_quiz(const Amf3Value& message) {
  currentTeacher_var = statics::IPLAY_STATUS_HEED_TEACHER;
  // The number is read from the member's text, so a quiz id sent as 12 or as "12" gives 12; a
  // missing or unreadable one gives 0.
  auto number = leading_number(message.member("quizID")).value_or(0);
  const Amf3Value* team = message.member("team");
  const Amf3Value* index = message.member("datagridIndex");
  // Without a team nothing is requested and the earlier data-grid index stays, although the state
  // has already gone back to heeding the teacher.
  if (!team) return;
  // The server answers an id of no quiz with a status word, which the screen shows as an empty quiz.
  const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  const int quiz_id = fits ? static_cast<int>(number) : 0;
  // ping_live_socket_function sends this value back with its reports. A message without an index
  // clears it, so that the index of an earlier quiz is not sent for this one.
  gMyDataGridIndex = index ? *index : Amf3Value{};
  auto team_text = station_text(team);
  // The request is not cancelled with the link, so its reply may come late. The weak pointer
  // covers a link that has been destroyed, the number one that has been broken or replaced.
  auto link = link_number_;
  std::weak_ptr<iplay_socket_main_class> self = weak_from_this();
  network_main_class::init_instance()->get_primary_xml_function(
      quiz_id, [self, link, quiz_id, team_text](const rt::WebOutcome& reply) {
        if (auto live = self.lock()) live->quiz_reply(link, reply, quiz_id, team_text);
      });
}

void iplay_socket_main_class::quiz_reply(std::uint64_t link, const rt::WebOutcome& reply, int quiz_id,
                                         const std::string& team) {
  auto screen = screen_.lock();
  // A late reply is dropped in silence. One that passes may still be a failure, which the screen
  // has to tell apart itself.
  if (link != link_number_ || !clientSocket || !screen) return;
  screen->start_quiz_function(reply, quiz_id, team);
}

void iplay_socket_main_class::stop_quiz(const Amf3Value& message) {
  auto screen = screen_.lock();
  if (!screen) return;
  // After the pupil has left the quiz the state is to ignore the teacher, so the worksheet is not
  // closed a second time. The winner's mark below is shown in either state.
  if (currentTeacher_var == statics::IPLAY_STATUS_HEED_TEACHER) {
    screen->message_this_function(true, QUIZ_ENDED_TEXT);
    screen->remove_playlist_function(statics::IPLAY_STATUS_END);
  }
  if (leading_number(message.member("youAreWinner")).value_or(0) != 0) {
    screen->control_win_tag_function(statics::SHOW_STATIC);
  }
}

void iplay_socket_main_class::ping_live_socket_function(int quizID, bool correct, const std::string& commanding) {
  if (!clientSocket) return;
  auto message = Amf3Value::object({{"command", Amf3Value::of(commanding)},
                                    {"quizID", Amf3Value::of(static_cast<std::int32_t>(quizID))},
                                    {"myDataGridIndex", gMyDataGridIndex},
                                    {"UUID", Amf3Value::of(statics::app_uuid)}});
  if (commanding == statics::IPLAY_ANSWER) message.members["correct"] = Amf3Value::of(correct);
  send(message);
  if (commanding != statics::IPLAY_STUDENTENDQUIZ) return;
  if (auto screen = screen_.lock()) {
    screen->remove_playlist_function(statics::IPLAY_STATUS_QUIT);
    screen->message_this_function(true, STUDENT_ENDED_TEXT);
  }
  // Set last, once the report is sent and the worksheet closed; the next "startQuiz" sets it back.
  currentTeacher_var = statics::IPLAY_STATUS_IGNORE_TEACHER;
}

void iplay_socket_main_class::breakFromTeacher_function(const std::string& errMsg, bool clearquiz) {
  // The link is taken down completely before the screen hears of it, so the screen may start a new
  // connection from within its callback. With `clearquiz` false the link ends without the screen
  // being told.
  cancel_timers();
  clientSocket.reset();
  ++link_number_;
  if (!clearquiz) return;
  if (auto screen = screen_.lock()) screen->resume_code_prompt_function(errMsg);
}

void iplay_socket_main_class::send(const Amf3Value& message) {
  if (!clientSocket) return;
  clientSocket->write(rt::Amf3Encoder::encode(message));
  clientSocket->flush();
}

Amf3Value iplay_socket_main_class::my_name_message() const {
  // Without a user document this stays a null node, whose attributes read as "", so the
  // introduction still goes out with empty fields.
  pugi::xml_node user;
  if (hub_services::instance && hub_services::instance->user_data_xml_var) {
    user = hub_services::instance->user_data_xml_var->document_element().child("userData");
  }
  return Amf3Value::object({{"command", Amf3Value::of("myName")},
                            {"myName", Amf3Value::of(percent_unescape(user.attribute("name").value()))},
                            {"myUserID", Amf3Value::of(user.attribute("userid").value())},
                            {"myID", Amf3Value::of(user.attribute("studentid").value())},
                            {"teachercode", Amf3Value::of("")},
                            {"UUID", Amf3Value::of(statics::app_uuid)},
                            {"schoolidx", Amf3Value::of(user.attribute("schoolidx").value())}});
}

}  // namespace app
