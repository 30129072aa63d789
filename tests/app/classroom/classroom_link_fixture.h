#pragma once
// The classroom link against the real teacher station and school server over loopback: the app at its
// login screen with a signed-in pupil's account document, a stand-in for the classroom screen that records
// what the link asks of it, and the join prompt on that stand-in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/networking_package/classroom_screen_interface.h"
#include "app/networking_package/iplay_socket_main_class.h"
#include "app/networking_package/teacher_code_qr_mode_class.h"
#include "runtime/ext/qr/qr_scanner.h"
#include "runtime/socket/amf3_value.h"
#include "tests/app/client/client_fixture.h"
#include "tools/teacher_station/teacher_station.h"

namespace app_test {

// Records every call of the link as a line: "message:TEXT" (or "message hidden"), "prompt:false",
// "resume:TEXT", "quiz:ID:TEAM:REPLY", "remove:STATUS", "win:ACTION"; joins as the classroom screen does.
class classroom_holder : public rt::Container, public app::classroom_screen_interface {
 public:
  void message_this_function(bool shown, const std::string& text) override {
    calls.push_back(shown ? "message:" + text : "message hidden");
  }
  void code_prompt_toggle_function(bool prompt_shown) override {
    calls.push_back(std::string("prompt:") + (prompt_shown ? "true" : "false"));
  }
  void resume_code_prompt_function(const std::string& text) override {
    calls.push_back("resume:" + text);
    app::main::instance->stop_progress_function();
  }
  void start_quiz_function(const rt::WebOutcome& reply, int quiz_id, const std::string& team) override {
    calls.push_back("quiz:" + std::to_string(quiz_id) + ":" + team + ":" + (reply.failed() ? std::string("failed") : reply.reply));
  }
  void remove_playlist_function(const std::string& status) override { calls.push_back("remove:" + status); }
  void control_win_tag_function(const std::string& action) override { calls.push_back("win:" + action); }
  void connect_qr_function(const std::string& ip, int port) override {
    calls.push_back("connect:" + ip + ":" + std::to_string(port));
    if (!link) link = app::iplay_socket_main_class::init_instance(std::static_pointer_cast<classroom_holder>(shared_from_this()));
    link->qr_connectTeacherSocket(ip, port);
  }

  bool called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
  bool called_starting(const std::string& start) const {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; });
  }

  std::vector<std::string> calls;
  std::shared_ptr<app::iplay_socket_main_class> link;
};

class classroom_link_fixture : public client_fixture {
 protected:
  void SetUp() override {
    client_fixture::SetUp();
    ASSERT_TRUE(station.start());
    auto account = std::make_shared<pugi::xml_document>();
    account->load_string(
        "<bookClub><userData name=\"Ann%20Lee%20%u00c9%C3%A9\" userid=\"31\" studentid=\"1001\" schoolidx=\"2\"/>"
        "</bookClub>");
    hub->user_data_xml_var = account;
    holder = std::make_shared<classroom_holder>();
    stage->add_child(holder);
  }
  void TearDown() override {
    holder->link.reset();
    holder->remove_from_parent();
    rt::QrScanner::set_camera_picture("");
    station.stop();
    client_fixture::TearDown();
  }

  bool pump_until(const std::function<bool()>& done) { return loop->pump_until(done, 10); }

  // Connects the link straight to the station and waits for its join answer.
  void join() {
    holder->connect_qr_function("127.0.0.1", station.port());
    ASSERT_TRUE(pump_until([&] { return holder->called("prompt:false") || holder->called_starting("resume:"); }));
  }
  // Sends from the station and waits until the holder has seen `count` more calls.
  void wait_for_calls(std::size_t count) {
    ASSERT_TRUE(pump_until([&] { return holder->calls.size() >= count; })) << holder->calls.size();
  }
  // The last message of that command the station received.
  rt::Amf3Value station_message(const std::string& command) const {
    rt::Amf3Value found;
    for (const auto& message : station.received()) {
      if (auto* name = message.message.member("command"); name && name->text == command) found = message.message;
    }
    return found;
  }

  station::TeacherStation station;
  std::shared_ptr<classroom_holder> holder;
};

}  // namespace app_test
