/*
 * Shared checks on a script's fields: plain yes-or-no tests, and a sign-in that yields either the
 * account or the status word to send back.
 */
#include "tools/school_server/request_check.h"

#include "tools/school_server/status_words.h"

namespace school {

bool RequestCheck::has_fields(const ScriptRequest& request, std::initializer_list<std::string_view> names) {
  for (auto name : names) {
    if (!request.field(name)) return false;
  }
  return true;
}

bool RequestCheck::is_stamped(const ScriptRequest& request, bool with_version) {
  return request.whole_number("tt") && (!with_version || request.field("versionnumber"));
}

std::variant<Account, std::string> RequestCheck::signed_in(const ScriptRequest& request,
                                                           const SchoolStore& store) {
  // Must come first: the lines below dereference these fields untested.
  if (!has_fields(request, {"userID", "uid", "userType", "teacherOrStudent"}))
    return status_words::invalid_data;
  auto account = store.account(*request.field("userID"));
  // userID finds the account and the other three must equal its values; a mismatch gets the same
  // word as an unknown user.
  if (!account || account->student_id != *request.field("uid") ||
      account->user_type != *request.field("userType") ||
      account->student_teacher != *request.field("teacherOrStudent")) {
    return status_words::invalid_user;
  }
  return *account;
}

}  // namespace school
