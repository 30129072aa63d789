/*
 * Answers the account scripts: login, play again, switching user, the school code and sign-up.
 * Each handler first checks the form's fields and stamp, then asks the store, and returns either
 * an XML document or one of the status words. The field check has to come first, since later lines
 * dereference fields without testing them again. Login and switching user end in the same account
 * document.
 */
#include "tools/school_server/account_scripts.h"

#include <algorithm>
#include <pugixml.hpp>

#include "tools/school_server/account_document.h"
#include "tools/school_server/request_check.h"
#include "tools/school_server/status_words.h"
#include "tools/school_server/switch_user_document.h"
#include "tools/school_server/xml_text.h"

namespace school {
namespace {

constexpr std::size_t longest_name = 100;
constexpr std::size_t longest_email = 254;

// A missing field compares unequal, so it is refused like a wrong one.
bool is_for_this_app(const ScriptRequest& request) {
  return request.field("appLevel") == "primary";
}

bool is_login_request(const ScriptRequest& request) {
  return RequestCheck::has_fields(request,
                                  {"login", "talvOrIndv", "appLevel", "prefix", "primaryWithStarter"}) &&
         RequestCheck::is_stamped(request) && request.field("talvOrIndv") == "talvor" &&
         is_for_this_app(request);
}

// Empty text counts as blank too, since nothing is found in it.
bool is_blank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

bool is_email(const std::string& text) {
  auto at = text.find('@');
  if (text.size() > longest_email || at == std::string::npos || at == 0 ||
      text.find('@', at + 1) != std::string::npos) {
    return false;
  }
  auto domain = text.substr(at + 1);
  auto dot = domain.find('.');
  // Taken as unsigned char so that bytes from 0x80 up compare as large numbers and are refused,
  // along with spaces and control characters.
  bool printable = std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
  // The order matters: "a@" has an empty domain, and the test for a dot stops it before back() is
  // called on an empty string.
  return printable && dot != std::string::npos && dot > 0 && domain.back() != '.';
}

// The pointer leads into school.classes and holds only while that list is unchanged; null means no
// class has the id.
const SchoolClass* class_of(const School& school, const std::string& id) {
  auto found = std::find_if(school.classes.begin(), school.classes.end(),
                            [&](const SchoolClass& c) { return c.id == id; });
  return found == school.classes.end() ? nullptr : &*found;
}

std::string class_list_document(const School& school) {
  pugi::xml_document document;
  auto root = document.append_child("school");
  root.append_child("schoolID").text().set(school.id.c_str());
  auto classes = root.append_child("classes");
  for (const auto& school_class : school.classes) {
    auto entry = classes.append_child("classInfo");
    entry.append_attribute("id").set_value(school_class.id.c_str());
    entry.text().set(school_class.name.c_str());
  }
  return XmlText::of(document);
}

}  // namespace

// The handlers capture `this`, so this object must outlive the table they are added to.
void AccountScripts::add_to(ScriptTable& table) {
  table.add("bookLogin.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return login(r, true); });
  table.add("bookPlayAgain.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return login(r, false); });
  table.add("bookSwitchUserVer2.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return switch_user(r); });
  table.add("bookSubmitSchoolCodeVer2.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return submit_school_code(r); });
  table.add("bookSignUpAsTalvorVer2.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return sign_up(r); });
}

std::string AccountScripts::account_document(const Account& account) const {
  return AccountDocument::make(account, store_.catalog(), addresses_);
}

// Serves both bookLogin.php and bookPlayAgain.php, which differ in `with_password`. With it set, a
// request without a password field is invalid data, while a wrong password is an invalid user.
std::string AccountScripts::login(const ScriptRequest& request, bool with_password) const {
  if (!is_login_request(request) || (with_password && !request.field("password")))
    return status_words::invalid_data;
  auto user_id = *request.field("login");
  if (with_password && !store_.password_matches(user_id, *request.field("password")))
    return status_words::invalid_user;
  auto account = store_.account(user_id);
  // The account is looked up separately, so a missing one is also answered as an invalid user.
  return account ? account_document(*account) : status_words::invalid_user;
}

// Moves from the previous user, named by student id, to a new one who must give a password. The
// steps run from the form to the previous user, then the new one, and nothing is stored until all
// of them have passed.
std::string AccountScripts::switch_user(const ScriptRequest& request) const {
  if (!RequestCheck::has_fields(request, {"data"}) || !RequestCheck::is_stamped(request, false)) {
    return status_words::invalid_data;
  }
  auto document = SwitchUserDocument::read(*request.field("data"));
  if (!document) return status_words::invalid_data;
  auto previous = store_.account_by_student_id(document->previous_student_id);
  // The student id and the user type must both fit the stored account.
  if (!previous || previous->user_type != document->previous_user_type) return status_words::invalid_user;
  // Tested before the password, so switching to the same user answers already_in whatever password
  // came with it.
  if (previous->user_id == document->new_user_id) return status_words::already_in;
  if (!store_.password_matches(document->new_user_id, document->new_password))
    return status_words::invalid_user;
  auto account = store_.account(document->new_user_id);
  if (!account) return status_words::invalid_user;
  // The scores belong to the user who is leaving, though the reply describes the new one. Kept
  // this late, they are not stored when the switch is refused.
  store_.keep_speech_scores(previous->user_id, document->scores);
  return account_document(*account);
}

std::string AccountScripts::submit_school_code(const ScriptRequest& request) const {
  if (!RequestCheck::has_fields(request, {"schoolcode", "appLevel"}) || !RequestCheck::is_stamped(request) ||
      !is_for_this_app(request)) {
    return status_words::invalid_data;
  }
  const School& school = store_.catalog().school;
  // A wrong code gets the same answer as a malformed request.
  if (request.field("schoolcode") != school.code) return status_words::invalid_data;
  // A school without classes has its own status word instead of an empty list.
  if (school.classes.empty()) return status_words::school_has_no_class;
  return class_list_document(school);
}

std::string AccountScripts::sign_up(const ScriptRequest& request) const {
  if (!RequestCheck::has_fields(request,
                                {"schoolcode", "schoolID", "classID", "name", "email", "appLevel"}) ||
      !RequestCheck::is_stamped(request) || !is_for_this_app(request)) {
    return status_words::invalid_data;
  }
  const School& school = store_.catalog().school;
  auto name = *request.field("name");
  auto email = *request.field("email");
  // The code, school and class must all match the catalogue. The name's length is counted in
  // bytes, so letters that take several bytes reach the limit of 100 sooner, and the exact text
  // "Enter Your Name" is refused as if no name had been given.
  if (request.field("schoolcode") != school.code || request.field("schoolID") != school.id ||
      !class_of(school, *request.field("classID")) || is_blank(name) || name.size() > longest_name ||
      name == "Enter Your Name") {
    return status_words::invalid_data;
  }
  // Checked after the other fields, so email_error means that the rest of the form was accepted.
  if (!is_email(email)) return status_words::email_error;
  // A false result from the store is reported as an email already in use.
  if (!store_.sign_up({school.id, *request.field("classID"), name, email})) return status_words::email_exists;
  return status_words::ok;
}

}  // namespace school
