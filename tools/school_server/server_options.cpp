#include "tools/school_server/server_options.h"

#include <charconv>

namespace school {
namespace {

std::optional<long long> whole_number(const std::string& text, long long low, long long high) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// "SCRIPT=VALUE" with both sides non-empty.
std::optional<std::pair<std::string, std::string>> script_and_value(const std::string& text) {
  auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) return std::nullopt;
  return std::make_pair(text.substr(0, equals), text.substr(equals + 1));
}

class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  ServerOptions::Parsed read() {
    ServerOptions options;
    while (error_.empty() && next_ < arguments_.size()) take(arguments_[next_++], options);
    if (error_.empty() && options.data_folder.empty()) error_ = "--data DIR is required";
    if (!error_.empty()) return {std::nullopt, error_};
    return {std::move(options), {}};
  }

 private:
  std::string value_of(const std::string& flag) {
    if (next_ < arguments_.size()) return arguments_[next_++];
    error_ = flag + " needs a value";
    return {};
  }

  std::optional<std::pair<std::string, std::string>> pair_of(const std::string& flag) {
    auto pair = script_and_value(value_of(flag));
    if (!pair && error_.empty()) error_ = flag + " takes SCRIPT=VALUE";
    return pair;
  }

  void take(const std::string& flag, ServerOptions& options) {
    if (flag == "--data")
      options.data_folder = value_of(flag);
    else if (flag == "--bind")
      options.bind_address = value_of(flag);
    else if (flag == "--base")
      options.base_path = value_of(flag);
    else if (flag == "--port")
      take_port(options);
    else if (flag == "--silent-root")
      options.root_mode = ServerSwitches::RootMode::silent;
    else if (flag == "--empty-root")
      options.root_mode = ServerSwitches::RootMode::empty;
    else if (flag == "--stall")
      take_stall(options);
    else if (flag == "--answer")
      take_status_word(options);
    else if (flag == "--http-status")
      take_http_status(options);
    else
      error_ = "unknown option " + flag;
  }

  void take_port(ServerOptions& options) {
    auto port = whole_number(value_of("--port"), 0, 65535);
    if (!port && error_.empty()) error_ = "--port takes a number from 0 to 65535";
    options.port = static_cast<int>(port.value_or(0));
  }

  void take_stall(ServerOptions& options) {
    auto pair = pair_of("--stall");
    if (!pair) return;
    auto seconds = whole_number(pair->second, 0, 365LL * 24 * 3600);
    if (!seconds) return void(error_ = "--stall takes SCRIPT=SECONDS");
    options.stalls.emplace_back(pair->first, std::chrono::seconds(*seconds));
  }

  void take_status_word(ServerOptions& options) {
    if (auto pair = pair_of("--answer")) options.status_words.push_back(*pair);
  }

  void take_http_status(ServerOptions& options) {
    auto pair = pair_of("--http-status");
    if (!pair) return;
    auto status = whole_number(pair->second, 100, 599);
    if (!status) return void(error_ = "--http-status takes SCRIPT=CODE with a code from 100 to 599");
    options.http_statuses.emplace_back(pair->first, static_cast<int>(*status));
  }

  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace

ServerOptions::Parsed ServerOptions::parse(const std::vector<std::string>& arguments) {
  return ArgumentReader(arguments).read();
}

const char* ServerOptions::usage() {
  return "usage: school_server --data DIR [--bind ADDRESS] [--port N] [--base /PATH/]\n"
         "       [--silent-root | --empty-root] [--stall SCRIPT=SECONDS] [--answer SCRIPT=WORD]\n"
         "       [--http-status SCRIPT=CODE]\n"
         "With --port 0 (the default) a free port is chosen; the first line printed is the port.\n";
}

void ServerOptions::apply_to(ServerSwitches& switches) const {
  switches.set_root_mode(root_mode);
  for (const auto& [script, how_long] : stalls) switches.stall(script, how_long);
  for (const auto& [script, word] : status_words) switches.answer_with(script, word);
  for (const auto& [script, status] : http_statuses) switches.answer_http_status(script, status);
}

}  // namespace school
