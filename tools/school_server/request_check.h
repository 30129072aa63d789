#pragma once
// The checks every script makes before it acts: its fields are there and well-formed, and the user fields
// name one account.

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "tools/school_server/school_records.h"
#include "tools/school_server/school_store.h"
#include "tools/school_server/script_request.h"

namespace school {

class RequestCheck {
 public:
  static bool has_fields(const ScriptRequest& request, std::initializer_list<std::string_view> names);
  // `tt` is a whole number and, when asked for, `versionnumber` is there.
  static bool is_stamped(const ScriptRequest& request, bool with_version = true);
  // The account of `userID`, `uid`, `userType` and `teacherOrStudent`; otherwise the status word to answer:
  // "INVALIDDATA" when one is missing, "INVALIDUSER" when they do not all fit one account.
  static std::variant<Account, std::string> signed_in(const ScriptRequest& request, const SchoolStore& store);
};

}  // namespace school
