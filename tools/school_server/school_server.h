#pragma once
// The school's web server: every script of the folder "tablet/php/bookclub/" below its base path, the files
// below "files/", and the root "/" that the app's reachability check asks. Tests start it in-process on an
// ephemeral loopback port; the program starts it from the command line. It serves on its own threads.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tools/school_server/account_scripts.h"
#include "tools/school_server/data_files.h"
#include "tools/school_server/lyrics_scripts.h"
#include "tools/school_server/request_log.h"
#include "tools/school_server/school_addresses.h"
#include "tools/school_server/school_store.h"
#include "tools/school_server/score_scripts.h"
#include "tools/school_server/script_table.h"
#include "tools/school_server/server_switches.h"
#include "tools/school_server/speech_scripts.h"
#include "tools/school_server/speech_units.h"
#include "tools/school_server/worksheet_scripts.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace school {

class SchoolServer {
 public:
  struct Made {
    std::unique_ptr<SchoolServer> server;
    std::string error;
  };

  // `base_path` starts and ends with "/" and holds only letters, digits and "._~-" between its slashes.
  static Made from_folder(const std::filesystem::path& data_folder, const std::string& base_path = "/");
  static bool is_base_path(const std::string& base_path);

  SchoolServer(SchoolData data, const std::filesystem::path& data_folder, std::string base_path);
  ~SchoolServer();
  SchoolServer(const SchoolServer&) = delete;
  SchoolServer& operator=(const SchoolServer&) = delete;

  // Listens on `bind_address`, on `port` or, with 0, on a free one. Once only; false when it cannot bind.
  bool start(const std::string& bind_address = "127.0.0.1", int port = 0);
  // Releases stalled and silent requests, stops listening and waits for the workers.
  void stop();
  int port() const { return port_; }
  const SchoolAddresses& addresses() const { return addresses_; }

  ServerSwitches& switches() { return switches_; }
  RequestLog& requests() { return requests_; }
  SchoolStore& store() { return store_; }

 private:
  void answer(const httplib::Request& request, httplib::Response& response);
  void answer_root(const httplib::Request& request, httplib::Response& response);
  void answer_script(const std::string& name, const httplib::Request& request, httplib::Response& response);
  void answer_file(const std::string& relative, const httplib::Request& request, httplib::Response& response);
  // The script's reply, trickled when its switch says so.
  void send_reply(const std::string& name, const std::string& reply, httplib::Response& response);
  // True when a switch has decided the answer (or the server is stopping).
  bool switched(const std::string& name, httplib::Response& response);

  const std::string base_path_;
  SchoolStore store_;
  DataFiles files_;
  SchoolAddresses addresses_;
  ServerSwitches switches_;
  RequestLog requests_;
  // Read once from files/speech/units.json; the score and speech scripts share it.
  const SpeechUnits speech_units_;
  // Each group of scripts adds itself to the table.
  ScriptTable scripts_;
  AccountScripts account_scripts_;
  WorksheetScripts worksheet_scripts_;
  ScoreScripts score_scripts_;
  LyricsScripts lyrics_scripts_;
  SpeechScripts speech_scripts_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::atomic<bool> listening_ended_ = false;
  int port_ = 0;
};

}  // namespace school
