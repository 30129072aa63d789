// The runtime's TCP client socket against the real teacher station over loopback: the join, the station's
// commands however its writes fall, and the ends of a connection.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/loop/loop.h"
#include "runtime/socket/amf3_encoder.h"
#include "runtime/socket/amf3_stream_decoder.h"
#include "runtime/socket/tcp_client_socket.h"
#include "tools/teacher_station/station_options.h"
#include "tools/teacher_station/teacher_station.h"

namespace {

using rt::Amf3Value;

// The student's end of a connection: the socket's listeners record what happens in the members,
// and the tests read them after pumping the loop. The listeners capture this, so the object has to
// stay where it was built.
struct StudentSide {
  explicit StudentSide(rt::Loop& loop)
      : socket(loop, {.connected = [this] { connected = true; },
                      .data = [this](std::span<const std::uint8_t> bytes) {
                        ++data_events;
                        // append() hands back the messages that these bytes complete, which may be
                        // none or several. data_events therefore counts deliveries, while messages
                        // counts whole values.
                        for (auto& value : stream.append(bytes)) messages.push_back(value);
                      },
                      .closed = [this] { closed = true; },
                      .error = [this](const std::string& reason) { error = reason; }}) {}

  void send(const Amf3Value& message) {
    socket.write(rt::Amf3Encoder::encode(message));
    socket.flush();
  }
  std::vector<std::string> commands() const {
    std::vector<std::string> all;
    // Relies on each message from the station having a command member.
    for (const auto& message : messages) all.push_back(message.member("command")->text);
    return all;
  }

  rt::TcpClientSocket socket;
  rt::Amf3StreamDecoder stream;
  std::vector<Amf3Value> messages;
  int data_events = 0;
  bool connected = false;
  bool closed = false;
  std::string error;
};

// Runs a started station and a student in one test, with the student's socket driven by the loop.
// The loop is declared before the student because the student's socket is built on it and has to
// be destroyed first.
struct TeacherStationTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(station.start()); }
  bool pump_until(const std::function<bool()>& done) { return loop.pump_until(done, 10); }
  // Returns after the station's first reply, whether it accepts or rejects, so the rejection test
  // can use it too. An ASSERT that fails in here ends join() only, not the calling test.
  void join() {
    student.socket.connect("127.0.0.1", station.port());
    ASSERT_TRUE(pump_until([&] { return student.connected; }));
    student.send(Amf3Value::object({{"command", Amf3Value::of("myName")}, {"myName", Amf3Value::of("Ann")}}));
    ASSERT_TRUE(pump_until([&] { return !student.messages.empty(); }));
  }

  station::TeacherStation station;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  StudentSide student{loop};
};

TEST_F(TeacherStationTest, AcceptsAJoinAndLogsEveryMemberWithItsType) {
  join();
  EXPECT_EQ(student.commands(), std::vector<std::string>{"accepted"});
  student.send(Amf3Value::object({{"command", Amf3Value::of("answer")},
                                  {"quizID", Amf3Value::of(12)},
                                  {"correct", Amf3Value::of(true)}}));
  // The myName message sent by join() is the first of the two.
  ASSERT_TRUE(pump_until([&] { return station.received_count() == 2; }));
  auto received = station.received();
  // Members are logged in alphabetical order, not in the order sent: quizID was given before
  // correct but is logged after it.
  EXPECT_EQ(received[0].log_line, "student 1: command=string:\"myName\" myName=string:\"Ann\"");
  EXPECT_EQ(received[1].log_line, "student 1: command=string:\"answer\" correct=boolean:true quizID=integer:12");
}

TEST_F(TeacherStationTest, RejectsWithItsMessage) {
  // Has to be set before join(), because the station's reply to the join is what the rule decides.
  station.set_join_rule({.answer = station::JoinRule::Answer::reject, .reason = "duplicatedStudent",
                         .error_message = "You are already in the class."});
  join();
  ASSERT_EQ(student.commands(), std::vector<std::string>{"rejected"});
  EXPECT_EQ(student.messages[0].member("errorMsg")->text, "You are already in the class.");
  EXPECT_EQ(student.messages[0].member("reason")->text, "duplicatedStudent");
}

TEST_F(TeacherStationTest, SplitAndCoalescedWritesArriveAsTheSameMessages) {
  join();
  auto start = Amf3Value::object({{"command", Amf3Value::of("startQuiz")},
                                  {"quizID", Amf3Value::of(12)},
                                  {"team", Amf3Value::of("Red")},
                                  {"datagridIndex", Amf3Value::of(3)}});
  auto bytes = rt::Amf3Encoder::encode(start);
  // Sends the message in pieces of 10 bytes, the last one shorter if need be; a message of 47
  // bytes would go as four tens and a seven. Waiting for a data event after each piece keeps the
  // pieces from arriving merged.
  for (std::size_t at = 0; at < bytes.size(); at += 10) {
    int events_before = student.data_events;
    station.send_raw(std::span(bytes).subspan(at, std::min<std::size_t>(10, bytes.size() - at)));
    ASSERT_TRUE(pump_until([&] { return student.data_events > events_before; }));
  }
  // The "accepted" of the join and one startQuiz: the pieces have to yield a single message, not
  // one per piece.
  ASSERT_EQ(student.messages.size(), 2u);
  station.send_together({start, Amf3Value::object({{"command", Amf3Value::of("stopQuiz")}})});
  ASSERT_TRUE(pump_until([&] { return student.messages.size() == 4; }));
  EXPECT_EQ(student.commands(), (std::vector<std::string>{"accepted", "startQuiz", "startQuiz", "stopQuiz"}));
  EXPECT_EQ(student.messages[1], start);
  EXPECT_EQ(student.messages[2], start);
}

TEST_F(TeacherStationTest, AnAbruptCloseIsTheClosedEvent) {
  join();
  station.close_abruptly();
  ASSERT_TRUE(pump_until([&] { return student.closed; }));
  EXPECT_TRUE(student.error.empty());
}

TEST_F(TeacherStationTest, UndecodableBytesFromAStudentEndItsConnection) {
  join();
  std::vector<std::uint8_t> garbage{0x0C, 0x03, 0x00};
  student.socket.write(garbage);
  student.socket.flush();
  ASSERT_TRUE(pump_until([&] { return student.closed; }));
  EXPECT_TRUE(station.saw_undecodable_bytes());
}

TEST_F(TeacherStationTest, AConnectThatCannotBeMadeIsAnErrorOnALaterTurn) {
  for (int port : {0, 70000}) {
    StudentSide refused(loop);
    refused.socket.connect("127.0.0.1", port);
    // connect() must return before the error listener runs, so the error is still empty here and
    // appears only when the loop is pumped.
    EXPECT_TRUE(refused.error.empty()) << "reported from inside connect()";
    ASSERT_TRUE(pump_until([&] { return !refused.error.empty(); })) << port;
  }
  StudentSide nobody(loop);
  // The port is read while the station still listens and used after it has stopped, which gives a
  // valid port number where nobody answers.
  int closed_port = station.port();
  station.stop();
  nobody.socket.connect("127.0.0.1", closed_port);
  ASSERT_TRUE(pump_until([&] { return !nobody.error.empty(); }));
  EXPECT_FALSE(nobody.connected);
}

// The data listener resets the pointer that owns the socket, so the socket is destroyed while its
// own event is being delivered. Nothing may touch the socket's members after the listener returns.
TEST_F(TeacherStationTest, AListenerMayDestroyTheSocketInItsEvent) {
  bool got_message = false;
  // Declared empty first because the listeners capture it by reference, before the socket exists.
  std::unique_ptr<rt::TcpClientSocket> socket;
  socket = std::make_unique<rt::TcpClientSocket>(
      loop, rt::TcpClientSocket::Listeners{.connected = [&] {
                                             socket->write(rt::Amf3Encoder::encode(Amf3Value::object(
                                                 {{"command", Amf3Value::of("myName")}})));
                                             socket->flush();
                                           },
                                           .data = [&](std::span<const std::uint8_t>) {
                                             got_message = true;
                                             socket.reset();
                                           },
                                           .closed = {},
                                           .error = {}});
  socket->connect("127.0.0.1", station.port());
  ASSERT_TRUE(pump_until([&] { return got_message; }));
  EXPECT_FALSE(socket);
  // One more turn after the socket is gone: work that the loop may still hold for it must not
  // reach the destroyed object.
  loop.advance(0.1);
}

// Port 0 is accepted here although a client cannot connect to it: for a listening socket it asks
// the system to pick a free port.
TEST(StationOptions, ReadsPortPictureAndBindAddress) {
  auto parsed = station::StationOptions::parse({"--port", "0", "--qr", "out/qr.png", "--bind", "192.168.1.5"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->port, 0);
  EXPECT_EQ(parsed.options->qr_path, "out/qr.png");
  EXPECT_EQ(parsed.options->bind_address, "192.168.1.5");
  // A port that is no number, a port above 65535, an option without its value and an unknown
  // option.
  for (auto bad : std::vector<std::vector<std::string>>{{"--port", "x"}, {"--port", "70000"}, {"--qr"}, {"-v"}}) {
    EXPECT_FALSE(station::StationOptions::parse(bad).options) << bad[0];
  }
}

}  // namespace
