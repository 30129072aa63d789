#pragma once
// The fields of one script request, read the way its script is sent: a form POST, a GET with a query, or a
// POST whose body is one JSON object.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tools/school_server/recorded_request.h"

namespace httplib {
struct Request;
}

namespace school {

enum class ScriptForm { form_post, get, json_post };

class ScriptRequest {
 public:
  static ScriptRequest read(std::string script, ScriptForm form, const httplib::Request& request);

  const std::string& script() const { return script_; }
  const std::string& method() const { return method_; }
  // The first value of the field; JSON numbers and truth values as their JSON text.
  std::optional<std::string> field(std::string_view name) const;
  // A field holding an optional "-" and up to 18 decimal digits, nothing else.
  std::optional<long long> whole_number(std::string_view name) const;
  // The JSON body of a JSON POST when it is one well-formed object.
  const std::optional<nlohmann::json>& json() const { return json_; }

  RecordedRequest record() const;

 private:
  std::string script_;
  std::string method_;
  std::multimap<std::string, std::string, std::less<>> fields_;
  std::optional<nlohmann::json> json_;
  std::string json_body_;  // only for JSON POSTs
};

}  // namespace school
