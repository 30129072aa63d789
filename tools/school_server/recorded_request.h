#pragma once
// One request as a script received it, with every secret replaced by "<hidden>".

#include <map>
#include <string>

namespace school {

struct RecordedRequest {
  std::string script;  // "bookLogin.php", "/" for the root, "files/<path>" for a file
  std::string method;
  std::multimap<std::string, std::string> fields;  // form, query or top-level JSON members
  std::string body;                                // kept for JSON bodies only; form bodies carry passwords
};

}  // namespace school
