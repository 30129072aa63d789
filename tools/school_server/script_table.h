#pragma once
// The scripts of the web server's folder by name, each with the form it is sent in and its answer.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "tools/school_server/script_request.h"

namespace school {

class ScriptTable {
 public:
  using Answer = std::function<std::string(const ScriptRequest&)>;
  struct Script {
    ScriptForm form;
    Answer answer;
  };

  void add(std::string name, ScriptForm form, Answer answer);
  const Script* find(std::string_view name) const;
  static const char* method_of(ScriptForm form) { return form == ScriptForm::get ? "GET" : "POST"; }

 private:
  std::map<std::string, Script, std::less<>> scripts_;
};

}  // namespace school
