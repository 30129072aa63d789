/*
 * Answers HTTP requests for one school, turning a URL path into a script's reply, a data file or a
 * short root text. from_folder checks the base path and loads the records, the constructor wires
 * up the script groups and routes, and start binds a port and listens on a thread of its own. Each
 * request then passes through answer to one of three branches, which log it first, let the
 * switches hold or override it, and only then do the real work. Handlers run at the same time on
 * pool threads, so the script table and the addresses are filled in before listening begins.
 */
#include "tools/school_server/school_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "tools/school_server/contained_path.h"
#include "tools/school_server/school_data_loader.h"

namespace school {
namespace {

// A request that is stalled, silenced or trickled keeps its worker until it ends, so this bounds
// how many can be held while others are still answered.
constexpr std::size_t worker_threads = 64;
constexpr std::size_t largest_request_body = 1024 * 1024;
constexpr std::string_view scripts_folder = "tablet/php/bookclub/";

bool is_path_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("._~-/").find(c) != std::string_view::npos;
}

std::string content_type_of(const std::string& reply) {
  return reply.starts_with('<') ? "text/xml; charset=utf-8" : "text/plain; charset=utf-8";
}

}  // namespace

bool SchoolServer::is_base_path(const std::string& base_path) {
  if (base_path.empty() || base_path.front() != '/' || base_path.back() != '/') return false;
  if (!std::all_of(base_path.begin(), base_path.end(), is_path_character)) return false;
  // "/" has no name between its slashes, so it is accepted before the substring is taken. For
  // "/club/", 6 characters long, the 4 characters "club" are checked.
  return base_path == "/" || ContainedPath::is_plain_relative(base_path.substr(1, base_path.size() - 2));
}

// On success nothing is bound yet: the caller still has to call start. On failure the server is
// null and the error says why.
SchoolServer::Made SchoolServer::from_folder(const std::filesystem::path& data_folder,
                                             const std::string& base_path) {
  if (!is_base_path(base_path)) return {nullptr, "the base path " + base_path + " is not of the form /name/"};
  auto loaded = SchoolDataLoader::load(data_folder);
  if (!loaded.data) return {nullptr, loaded.error};
  return {std::make_unique<SchoolServer>(std::move(*loaded.data), data_folder, base_path), {}};
}

SchoolServer::SchoolServer(SchoolData data, const std::filesystem::path& data_folder, std::string base_path)
    : base_path_(std::move(base_path)),
      store_(std::move(data)),
      files_(data_folder / "files"),
      speech_units_(SpeechUnits::load(data_folder / "files/speech/units.json")),
      account_scripts_(store_, addresses_),
      worksheet_scripts_(store_),
      score_scripts_(store_, speech_units_),
      lyrics_scripts_(store_),
      speech_scripts_(store_, addresses_, speech_units_),
      http_(std::make_unique<httplib::Server>()) {
  // The table is filled only here, before any worker exists; afterwards requests just look scripts
  // up in it.
  account_scripts_.add_to(scripts_);
  worksheet_scripts_.add_to(scripts_);
  score_scripts_.add_to(scripts_);
  lyrics_scripts_.add_to(scripts_);
  speech_scripts_.add_to(scripts_);
  // The library takes ownership of the pool and deletes it when listening ends.
  http_->new_task_queue = [] { return new httplib::ThreadPool(worker_threads); };
  // One request per connection, so stopping never waits for an idle keep-alive connection.
  http_->set_keep_alive_max_count(1);
  http_->set_keep_alive_timeout(2);
  http_->set_write_timeout(60);
  http_->set_payload_max_length(largest_request_body);
  // The handler keeps `this`, which stays valid because the class cannot be copied and the
  // destructor joins the listening thread before the members go.
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    answer(request, response);
  };
  // Both patterns match every path, so the routing is done in answer. A PUT, for example, has no
  // handler and never gets there.
  http_->Get(".*", handler);
  http_->Post(".*", handler);
}

SchoolServer::~SchoolServer() {
  // Destroying a std::thread that is still joinable would terminate the program.
  stop();
}

bool SchoolServer::start(const std::string& bind_address, int port) {
  // stop leaves port_ set, so a stopped server cannot be started again. A failed bind leaves it 0,
  // and start may be tried once more.
  if (port_ != 0) return false;
  // One call returns the port it chose, the other only success or failure; both are brought to one
  // form, a port above 0 or a value that is not.
  int bound = port == 0 ? http_->bind_to_any_port(bind_address)
                        : (http_->bind_to_port(bind_address, port) ? port : -1);
  if (bound <= 0) return false;
  port_ = bound;
  // Must come before the thread starts, so that no request is handled while the addresses are
  // still the default ones.
  addresses_ = SchoolAddresses(bind_address, bound, base_path_);
  // The flag ends the wait below if listening finishes before is_running was seen to be true;
  // without it the loop could spin for ever.
  thread_ = std::thread([this] {
    http_->listen_after_bind();
    listening_ended_ = true;
  });
  // stop() only takes effect once the server runs, so wait for that here.
  while (!http_->is_running() && !listening_ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void SchoolServer::stop() {
  // Comes before the join, which waits for the workers: a request still held by a switch would
  // keep it waiting.
  switches_.release_all();
  // True when start never succeeded or stop has already run, so a second call, as from the
  // destructor, does no harm.
  if (!thread_.joinable()) return;
  http_->stop();
  thread_.join();
}

void SchoolServer::answer(const httplib::Request& request, httplib::Response& response) {
  const std::string& path = request.path;
  // The root is answered whatever the base path is, so it is tested before the prefixes.
  if (path == "/") return answer_root(request, response);
  auto scripts_prefix = base_path_ + std::string(scripts_folder);
  auto files_prefix = base_path_ + "files/";
  // With base path "/club/", "/club/tablet/php/bookclub/a" gives the script name "a", while
  // ".../bookclub/a/b" has a further slash and is no script.
  if (path.starts_with(scripts_prefix) && path.find('/', scripts_prefix.size()) == std::string::npos) {
    return answer_script(path.substr(scripts_prefix.size()), request, response);
  }
  if (path.starts_with(files_prefix)) return answer_file(path.substr(files_prefix.size()), request, response);
  response.status = 404;
}

bool SchoolServer::switched(const std::string& name, httplib::Response& response) {
  // The stall comes first, so a request can be held and then still get a switched status or word.
  // Of those two, the status wins.
  if (!switches_.wait_out_stall(name)) {
    response.status = 503;
    return true;
  }
  if (auto status = switches_.http_status_for(name)) {
    response.status = *status;
    return true;
  }
  if (auto word = switches_.status_word_for(name)) {
    response.set_content(*word, content_type_of(*word));
    return true;
  }
  return false;
}

void SchoolServer::answer_root(const httplib::Request& request, httplib::Response& response) {
  // Logged before any wait, so a request that is being held already shows in the log.
  requests_.add(ScriptRequest::read("/", ScriptForm::get, request).record());
  if (switches_.root_mode() == ServerSwitches::RootMode::silent && !switches_.wait_while_root_silent()) {
    response.status = 503;
    return;
  }
  if (switched("/", response)) return;
  // The mode is read again here because it may have changed while the request was silent.
  bool empty = switches_.root_mode() == ServerSwitches::RootMode::empty;
  response.set_content(empty ? "" : "Book Club school server\n", "text/plain; charset=utf-8");
}

void SchoolServer::answer_script(const std::string& name, const httplib::Request& request,
                                 httplib::Response& response) {
  const ScriptTable::Script* script = scripts_.find(name);
  // An unknown script has no declared form, so the method decides how its request is read for the
  // log.
  auto form = script ? script->form : request.method == "GET" ? ScriptForm::get : ScriptForm::form_post;
  auto read = ScriptRequest::read(name, form, request);
  requests_.add(read.record());
  // Runs before the 404 and 405 checks, so a switch can also answer for a name that is not in the
  // table.
  if (switched(name, response)) return;
  if (!script) {
    response.status = 404;
    return;
  }
  if (request.method != ScriptTable::method_of(script->form)) {
    response.status = 405;
    return;
  }
  send_reply(name, script->answer(read), response);
}

void SchoolServer::send_reply(const std::string& name, const std::string& reply,
                              httplib::Response& response) {
  auto pace = switches_.pace_for(name);
  if (!pace) return response.set_content(reply, content_type_of(reply));
  // The provider runs after this method has returned, so it shares ownership of a copy of the
  // body.
  auto body = std::make_shared<const std::string>(reply);
  response.set_content_provider(
      body->size(), content_type_of(reply),
      [body, pace](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        // Sends at most what the pace allows at this offset. With 100 bytes left and a pace of 10,
        // it writes 10 and is called again 10 bytes further on. A pace of 0 returns false, which
        // breaks off the reply.
        const std::size_t room = std::min(length, pace(offset));
        return room > 0 && sink.write(body->data() + offset, room);
      });
}

void SchoolServer::answer_file(const std::string& relative, const httplib::Request& request,
                               httplib::Response& response) {
  // Switches and log know a file by this prefixed name, while files_ gets the path without it.
  auto name = "files/" + relative;
  requests_.add(ScriptRequest::read(name, ScriptForm::get, request).record());
  if (switched(name, response)) return;
  files_.serve(relative, response, switches_.cut_for(name), switches_.pace_for(name));
}

}  // namespace school
