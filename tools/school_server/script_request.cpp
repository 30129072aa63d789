#include "tools/school_server/script_request.h"

#include <httplib.h>

#include <charconv>

#include "tools/school_server/bounded_json.h"

namespace school {
namespace {

constexpr std::string_view hidden = "<hidden>";

bool is_secret(std::string_view name) {
  return name == "password" || name == "newUserPassword";
}

// The switch-user document carries the new user's password: keep its shape, hide the secret.
std::string without_secrets(const std::string& data) {
  auto document = BoundedJson::parse(data);
  if (!document || !document->is_array()) return std::string(hidden);
  for (auto& entry : *document) {
    if (!entry.is_object()) continue;
    for (auto& [name, value] : entry.items()) {
      if (is_secret(name)) value = hidden;
    }
  }
  return document->dump();
}

std::string text_of(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

bool is_form_body(const httplib::Request& request) {
  return request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded");
}

}  // namespace

ScriptRequest ScriptRequest::read(std::string script, ScriptForm form, const httplib::Request& request) {
  ScriptRequest read;
  read.script_ = std::move(script);
  read.method_ = request.method;
  if (form == ScriptForm::json_post) {
    read.json_body_ = request.body;
    auto document = BoundedJson::parse(request.body);
    if (document && document->is_object()) {
      for (const auto& [name, value] : document->items()) read.fields_.emplace(name, text_of(value));
      read.json_ = std::move(document);
    }
  } else if (form == ScriptForm::form_post && request.method == "POST") {
    httplib::Params params;
    if (is_form_body(request)) httplib::detail::parse_query_text(request.body, params);
    read.fields_.insert(params.begin(), params.end());
  } else {
    read.fields_.insert(request.params.begin(), request.params.end());
  }
  return read;
}

std::optional<std::string> ScriptRequest::field(std::string_view name) const {
  auto found = fields_.find(name);
  return found == fields_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<long long> ScriptRequest::whole_number(std::string_view name) const {
  auto text = field(name);
  if (!text) return std::nullopt;
  std::string_view digits = *text;
  if (digits.starts_with('-')) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 18 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long long value = 0;
  std::from_chars(text->data(), text->data() + text->size(), value);
  return value;
}

RecordedRequest ScriptRequest::record() const {
  RecordedRequest record{script_, method_, {}, json_body_};
  for (const auto& [name, value] : fields_) {
    if (is_secret(name))
      record.fields.emplace(name, hidden);
    else if (name == "data" && script_ == "bookSwitchUserVer2.php")
      record.fields.emplace(name, without_secrets(value));
    else
      record.fields.emplace(name, value);
  }
  return record;
}

}  // namespace school
