/*
 * One background thread polls the listening socket, the students' sockets and an eventfd, while
 * callers on other threads write commands straight to the same sockets. mutex_ guards the student
 * list, the join rule, the log function and the received messages. The public methods and serve
 * take it; the private helpers that touch students expect it to be held already, since it is not
 * recursive. A lost connection is only marked with fd -1, and serve removes its entry later.
 */
#include "tools/teacher_station/teacher_station.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "runtime/socket/amf3_encoder.h"
#include "tools/teacher_station/message_log_line.h"

namespace station {
namespace {

using rt::Amf3Value;

// Builds the object that each command starts from; callers add further members before encoding it.
Amf3Value command_message(const std::string& command) { return Amf3Value::object({{"command", Amf3Value::of(command)}}); }

}  // namespace

// A std::thread destroyed while still joinable terminates the process, so the thread is joined
// first.
TeacherStation::~TeacherStation() { stop(); }

bool TeacherStation::start(const std::string& address, int port) {
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(static_cast<std::uint16_t>(port));
  // Accepts only a dotted IPv4 address. A host name such as "localhost" returns false here, before
  // any descriptor is opened.
  if (inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1) return false;
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int reuse = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  socklen_t length = sizeof bound;
  // getsockname overwrites `bound` with the real address, so with port 0 the number the system
  // picked is what port_ receives below.
  if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
      listen(listen_fd_, 16) != 0 || getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
    return false;
  }
  address_ = address;
  port_ = ntohs(bound.sin_port);
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Started last, because serve uses both descriptors without a lock.
  thread_ = std::thread([this] { serve(); });
  return true;
}

void TeacherStation::stop() {
  // Makes a second call, or one without a successful start, do nothing.
  if (!thread_.joinable()) return;
  stopping_ = true;
  wake();
  // Joined before mutex_ is taken: serve needs that mutex to finish its pass, so holding it here
  // would deadlock.
  thread_.join();
  std::lock_guard lock(mutex_);
  for (auto& student : students_) {
    if (student->fd >= 0) ::close(student->fd);
  }
  students_.clear();
  ::close(listen_fd_);
  ::close(wake_fd_);
  listen_fd_ = wake_fd_ = -1;
}

std::string TeacherStation::join_text() const { return address_ + ":" + std::to_string(port_); }

void TeacherStation::set_join_rule(JoinRule rule) {
  std::lock_guard lock(mutex_);
  join_rule_ = std::move(rule);
}

void TeacherStation::set_log(std::function<void(const std::string& line)> log) {
  std::lock_guard lock(mutex_);
  log_ = std::move(log);
}

// Makes the eventfd readable, so a poll in progress returns at once instead of waiting out its
// timeout.
void TeacherStation::wake() {
  std::uint64_t one = 1;
  [[maybe_unused]] auto written = ::write(wake_fd_, &one, sizeof one);
}

void TeacherStation::serve() {
  while (!stopping_) {
    // Rebuilt on each pass: entries 0 and 1 are fixed, students start at 2. The lock is released
    // before poll, so commands can be sent while the thread waits.
    std::vector<pollfd> fds{{wake_fd_, POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    {
      std::lock_guard lock(mutex_);
      for (auto& student : students_) fds.push_back({student->fd, POLLIN, 0});
    }
    poll(fds.data(), fds.size(), 1000);
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      // Reading resets the eventfd's counter; left unread, it would make each later poll return
      // immediately.
      [[maybe_unused]] auto read_bytes = ::read(wake_fd_, &count, sizeof count);
    }
    std::lock_guard lock(mutex_);
    if (fds[1].revents & POLLIN) accept_student();
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      // Looked up again by descriptor because another thread may have dropped the student during
      // the poll; its fd is then -1 and nothing matches.
      auto found = std::find_if(students_.begin(), students_.end(), [&](auto& s) { return s->fd == fds[i].fd; });
      if (found != students_.end()) read_student(**found);
    }
    // The one place where entries leave the list while the station runs. Dropping never erases, so
    // loops over students_ can drop as they go.
    std::erase_if(students_, [](auto& student) { return student->fd < 0; });
  }
}

void TeacherStation::accept_student() {
  int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  auto student = std::make_unique<Student>();
  student->number = next_student_++;
  student->fd = fd;
  students_.push_back(std::move(student));
}

void TeacherStation::read_student(Student& student) {
  std::uint8_t chunk[4096];
  ssize_t count = ::recv(student.fd, chunk, sizeof chunk, 0);
  // Zero means the student closed the connection, a negative count that the read failed; both end
  // it.
  if (count <= 0) {
    drop(student);
    return;
  }
  // One chunk can complete several messages or none. If an answer fails and drops the student
  // midway, the remaining messages are still logged and write_to skips the closed descriptor.
  for (auto& message : student.decoder.append(std::span(chunk, static_cast<std::size_t>(count)))) {
    handle_message(student, std::move(message));
  }
  if (student.decoder.broken()) {
    undecodable_ = true;
    drop(student);
  }
}

void TeacherStation::handle_message(Student& student, Amf3Value message) {
  auto line = "student " + std::to_string(student.number) + ": " + message_log_line(message);
  const Amf3Value* command = message.member("command");
  // Runs with mutex_ held, so the log function must not call a station method that locks it, such
  // as received_count.
  if (log_) log_(line);
  received_.push_back({student.number, message, line});
  if (!command || command->text != "myName") return;
  switch (join_rule_.answer) {
    case JoinRule::Answer::accept: write_to(student, rt::Amf3Encoder::encode(command_message("accepted"))); break;
    case JoinRule::Answer::reject: {
      auto rejected = command_message("rejected");
      rejected.members["reason"] = Amf3Value::of(join_rule_.reason);
      rejected.members["errorMsg"] = Amf3Value::of(join_rule_.error_message);
      write_to(student, rt::Amf3Encoder::encode(rejected));
      break;
    }
    case JoinRule::Answer::silence: break;
  }
}

void TeacherStation::write_to(Student& student, std::span<const std::uint8_t> bytes) {
  if (student.fd < 0) return;
  // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE. A short
  // write also drops the student, as the rest of the message would be missing from the stream.
  if (::send(student.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) drop(student);
}

void TeacherStation::write_all(std::span<const std::uint8_t> bytes) {
  for (auto& student : students_) write_to(*student, bytes);
}

void TeacherStation::drop(Student& student) {
  // Keeps a repeated drop from closing twice or counting one departure twice.
  if (student.fd < 0) return;
  // shutdown first: the station's thread may be polling the descriptor, which keeps a plain close from
  // reaching the student until the poll ends
  ::shutdown(student.fd, SHUT_RDWR);
  ::close(student.fd);
  student.fd = -1;
  ++departed_;
}

void TeacherStation::start_quiz(const Amf3Value& quiz_id, const Amf3Value& team, const Amf3Value& datagrid_index) {
  auto message = command_message("startQuiz");
  message.members["quizID"] = quiz_id;
  message.members["team"] = team;
  message.members["datagridIndex"] = datagrid_index;
  std::lock_guard lock(mutex_);
  // The team is stored under the same lock as the write, for declare_winner to compare later. A
  // team that is not a string is stored as empty.
  for (auto& student : students_) student->team = team.type == rt::Amf3Type::string ? team.text : "";
  write_all(rt::Amf3Encoder::encode(message));
}

void TeacherStation::start_quiz(int quiz_id, const std::string& team, const Amf3Value& datagrid_index) {
  start_quiz(Amf3Value::of(quiz_id), Amf3Value::of(team), datagrid_index);
}

void TeacherStation::stop_quiz(const std::optional<Amf3Value>& you_are_winner) {
  auto message = command_message("stopQuiz");
  if (you_are_winner) message.members["youAreWinner"] = *you_are_winner;
  send(message);
}

void TeacherStation::declare_winner(const std::string& team) {
  std::lock_guard lock(mutex_);
  for (auto& student : students_) {
    auto message = command_message("stopQuiz");
    // After a start for "red", declaring "red" sends 1 to the students who were connected then,
    // and declaring "blue" sends them 0.
    message.members["youAreWinner"] = Amf3Value::of(student->team == team ? 1 : 0);
    write_to(*student, rt::Amf3Encoder::encode(message));
  }
}

void TeacherStation::disconnect_students() { send(command_message("disconnectStudent")); }

void TeacherStation::end_session() { send(command_message("endSession")); }

void TeacherStation::close_abruptly() {
  std::lock_guard lock(mutex_);
  for (auto& student : students_) drop(*student);
}

void TeacherStation::send(const Amf3Value& message) { send_raw(rt::Amf3Encoder::encode(message)); }

// The encodings are joined with no separator, so two messages of 20 and 30 bytes go out as one
// 50-byte send.
void TeacherStation::send_together(const std::vector<Amf3Value>& messages) {
  std::vector<std::uint8_t> bytes;
  for (const auto& message : messages) {
    auto encoded = rt::Amf3Encoder::encode(message);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  send_raw(bytes);
}

void TeacherStation::send_raw(std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  write_all(bytes);
}

int TeacherStation::student_count() const {
  std::lock_guard lock(mutex_);
  // Dropped students can stay in the list until serve's next pass, so only open descriptors count.
  return static_cast<int>(std::count_if(students_.begin(), students_.end(), [](auto& s) { return s->fd >= 0; }));
}

int TeacherStation::departed_count() const {
  std::lock_guard lock(mutex_);
  return departed_;
}

// Returns a copy, which stays valid while the station's thread goes on appending.
std::vector<ReceivedMessage> TeacherStation::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::size_t TeacherStation::received_count() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

bool TeacherStation::saw_undecodable_bytes() const {
  std::lock_guard lock(mutex_);
  return undecodable_;
}

}  // namespace station
