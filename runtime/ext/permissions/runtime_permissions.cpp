#include "runtime/ext/permissions/runtime_permissions.h"

#include <mutex>

namespace rt {
namespace {

struct Settings {
  std::mutex mutex;
  std::map<std::string, int> answers;
  int settings_opened = 0;
};

Settings& settings() {
  static Settings shared;
  return shared;
}

}  // namespace

std::shared_ptr<Extension> RuntimePermissions::make(Loop&, Reporter report) {
  return std::make_shared<RuntimePermissions>(std::move(report));
}

void RuntimePermissions::set_answer(const std::string& identifier, int state) {
  std::lock_guard lock(settings().mutex);
  settings().answers[identifier] = state;
}

void RuntimePermissions::clear_answers() {
  std::lock_guard lock(settings().mutex);
  settings().answers.clear();
  settings().settings_opened = 0;
}

int RuntimePermissions::settings_opened_count() {
  std::lock_guard lock(settings().mutex);
  return settings().settings_opened;
}

ExtensionValue RuntimePermissions::call(std::string_view name, const ExtensionArguments& arguments) {
  if (!report_) return {};
  if (name == "requestPermissions" && arguments.size() == 1) {
    if (const auto* identifiers = std::get_if<std::string>(&arguments[0])) request(*identifiers);
  } else if (name == "openSettings" && arguments.empty()) {
    open_settings();
  }
  return {};
}

void RuntimePermissions::request(const std::string& identifiers) {
  std::string results;
  {
    std::lock_guard lock(settings().mutex);
    std::size_t start = 0;
    while (start < identifiers.size()) {
      auto end = identifiers.find('&', start);
      if (end == std::string::npos) end = identifiers.size();
      auto identifier = identifiers.substr(start, end - start);
      if (!identifier.empty()) {
        auto answer = settings().answers.find(identifier);
        int state = answer == settings().answers.end() ? state_granted : answer->second;
        if (!results.empty()) results += '&';
        results += identifier + "=" + std::to_string(state);
      }
      start = end + 1;
    }
  }
  report_(results_code, results);
}

void RuntimePermissions::open_settings() {
  {
    std::lock_guard lock(settings().mutex);
    ++settings().settings_opened;
  }
  report_(settings_opened_code, "");
}

}  // namespace rt
