#pragma once
// The teacher's classroom station as tests and the program use it: a TCP server that accepts students,
// speaks one AMF3 object per message, logs every message it receives, answers each "myName" as its join
// rule says and sends the teacher's commands to every student. It runs on its own thread; every operation
// may be called from any thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "runtime/socket/amf3_stream_decoder.h"
#include "runtime/socket/amf3_value.h"

namespace station {

// How the station answers a student's "myName".
struct JoinRule {
  enum class Answer { accept, reject, silence };
  Answer answer = Answer::accept;
  std::string reason = "invalidData";  // of a rejection
  std::string error_message;           // `errorMsg` of a rejection
};

struct ReceivedMessage {
  int student = 0;  // 1 for the first student accepted, and so on
  rt::Amf3Value message;
  std::string log_line;
};

class TeacherStation {
 public:
  TeacherStation() = default;
  ~TeacherStation();
  TeacherStation(const TeacherStation&) = delete;
  TeacherStation& operator=(const TeacherStation&) = delete;

  // Listens on `address` (port 0 picks a free one) and starts the station's thread.
  bool start(const std::string& address = "127.0.0.1", int port = 0);
  void stop();
  int port() const { return port_; }
  // The text of the station's QR code: "address:port".
  std::string join_text() const;

  void set_join_rule(JoinRule rule);
  // Called on the station's thread with the log line of every message received.
  void set_log(std::function<void(const std::string& line)> log);

  // The teacher's commands, to every connected student.
  void start_quiz(const rt::Amf3Value& quiz_id, const rt::Amf3Value& team, const rt::Amf3Value& datagrid_index);
  void start_quiz(int quiz_id, const std::string& team, const rt::Amf3Value& datagrid_index);
  // `you_are_winner` absent sends a "stopQuiz" without the member.
  void stop_quiz(const std::optional<rt::Amf3Value>& you_are_winner);
  // A "stopQuiz" telling the students of `team` (their last "startQuiz") that they won, the others not.
  void declare_winner(const std::string& team);
  void disconnect_students();
  void end_session();
  // Closes every student's connection without a word.
  void close_abruptly();
  void send(const rt::Amf3Value& message);
  // Several messages in one write.
  void send_together(const std::vector<rt::Amf3Value>& messages);
  // Any bytes: a message in pieces, or bytes that are no message at all.
  void send_raw(std::span<const std::uint8_t> bytes);

  int student_count() const;
  // How many connections have ended (closed by the student or broken by the station).
  int departed_count() const;
  std::vector<ReceivedMessage> received() const;
  std::size_t received_count() const;
  // Whether a student's bytes could not be decoded as AMF3.
  bool saw_undecodable_bytes() const;

 private:
  struct Student {
    int number = 0;
    int fd = -1;
    rt::Amf3StreamDecoder decoder;
    std::string team;
  };

  void serve();
  void accept_student();
  void read_student(Student& student);
  void handle_message(Student& student, rt::Amf3Value message);
  void write_to(Student& student, std::span<const std::uint8_t> bytes);
  void write_all(std::span<const std::uint8_t> bytes);
  void drop(Student& student);
  void wake();

  mutable std::mutex mutex_;
  std::string address_;
  int port_ = 0;
  int listen_fd_ = -1;
  int wake_fd_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  JoinRule join_rule_;
  std::function<void(const std::string& line)> log_;
  std::vector<std::unique_ptr<Student>> students_;
  int next_student_ = 1;
  int departed_ = 0;
  bool undecodable_ = false;
  std::vector<ReceivedMessage> received_;
};

}  // namespace station
