/*
 * Sends the app's requests to its server scripts and sorts the replies. Each request method builds
 * form fields or a JSON body, often with the user's identity and a time stamp, and passes it to
 * send, which sets the time limit and keeps the request alive. An outcome then goes to the
 * caller's handler untouched, or is first checked so that failures become notes. Logins and user
 * switches instead answer through functions stored on the shared client, so init_instance has to
 * run before them.
 */
#include "app/networking_package/network_main_class.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/misc_package/hub_services.h"
#include "app/misc_package/score_string.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/score_chart_interface.h"
#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"

namespace app {
namespace {

// These words come as the reply of a transfer that succeeded, so handlers test for them apart from
// outcome.failed().
const std::string invalid_user = "INVALIDUSER";
const std::string invalid_data = "INVALIDDATA";
const std::string school_has_no_class = "SCHOOL_HAS_NO_CLASS";

long long current_time_in_ms() {
  using namespace std::chrono;
  // This is the wall clock, so the stamps can step backwards when the device's time is changed.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string script_address(std::string_view script) {
  return statics::app_php() + std::string(script);
}

const account_record& account() {
  // Static because a reference is returned: a local record would be gone by the time the caller
  // reads it. It serves requests made while there is no hub.
  static const account_record none;
  return hub_services::instance ? hub_services::instance->user_data_obj_var : none;
}

rt::FormFields user_fields() {
  // Read anew for each request, so the fields belong to the account held at the moment the request
  // is built.
  return {{"userID", account().text(statics::LOCAL_USERID_STATIC)},
          {"uid", account().text(statics::LOCAL_STUDID_STATIC)},
          {"userType", account().text(statics::LOCAL_USERTYPE_STATIC)},
          {"teacherOrStudent", account().text(statics::LOCAL_STUDTEACH_STATIC)}};
}

rt::FormFields with_user_fields(rt::FormFields own_fields) {
  auto fields = user_fields();
  // The lists are joined, not merged: a name found in both would be sent twice, the user's value
  // first.
  fields.insert(fields.end(), own_fields.begin(), own_fields.end());
  return fields;
}

rt::FormFields stamped(rt::FormFields fields) {
  fields.emplace_back("tt", std::to_string(current_time_in_ms()));
  return fields;
}

nlohmann::json stamped_json_with_user_fields(nlohmann::json object) {
  // Unlike in the form version, a user field replaces a member of the same name here.
  for (const auto& [name, value] : user_fields()) object[name] = value;
  // The stamp is a number in the JSON body, while the form version sends it as text.
  object["tt"] = current_time_in_ms();
  return object;
}

// Texts from the server's documents or a book pack may hold bytes that are no UTF-8: they are replaced, never
// thrown out of the loop.
std::string json_text(const nlohmann::json& body) {
  // The first three arguments are the library's defaults, written out only to reach the fourth,
  // the error handler.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Each request's handler holds the request's own loader, so the request lives until it has been handled.
void send(rt::WebRequest request, network_main_class::reply_handler on_outcome) {
  // The delay is kept in milliseconds and the request wants seconds; dividing by 1000.0 keeps the
  // fraction, so 1500 would give 1.5.
  request.idle_timeout_seconds = statics::app_idle_delay / 1000.0;
  // The loader is created empty so that the handler can capture it, and is filled with what the
  // send returns.
  auto loader = std::make_shared<rt::PendingRequest>();
  *loader = rt::Loop::current().service<rt::WebClient>().send(
      std::move(request),
      [loader, on_outcome = std::move(on_outcome)](const rt::WebOutcome& outcome) { on_outcome(outcome); });
}

void raise_note(int error_type) {
  if (hub_services::instance) hub_services::instance->update_error_function(error_type);
}

std::string stream_error_word(const rt::NetFailure& failure) {
  // The word ends in the failure's number, or in "0" when the failure text holds none.
  return network_main_class::STREAMERROR +
         std::to_string(network_main_class::error_number_function(failure.text));
}

// Runs the reachability check and hands on the failure word: the stream error while the root answers.
void hand_on_failure_word(const rt::NetFailure& failure,
                          std::function<void(const std::string& word)> hand_on) {
  // The word is made now, not inside the callback, because `failure` is a reference that may no
  // longer be valid when the check answers.
  hub_services::check_for_internet_function(
      [stream_word = stream_error_word(failure), hand_on = std::move(hand_on)](bool root_answers) {
        hand_on(root_answers ? stream_word : network_main_class::IOERROR);
      },
      false);
}

network_main_class& client() {
  // `instance` is dereferenced as it is, so init_instance must have run first.
  return *network_main_class::instance;
}

// The login screen takes the reply (or, with `hub_reply`, the failure word) while there is one; else the hub
// takes `hub_reply`.
void hand_on_login_reply(const std::string& reply, const std::string& hub_reply) {
  // The screen's function returns true when it has taken the reply; false, or no function at all,
  // leaves it to the hub.
  if (client().login_screen_reply_function && client().login_screen_reply_function(reply)) return;
  if (client().hub_login_reply_function) client().hub_login_reply_function(hub_reply);
}

void hand_on_switch_user_reply(const std::string& reply) {
  if (client().switch_user_reply_function) client().switch_user_reply_function(reply);
}

bool is_held_chart(const std::shared_ptr<score_chart_interface>& chart) {
  // Compared by identity, so a chart opened since the request was sent is not mistaken for the one
  // that asked.
  return chart && client().held_score_chart_function && client().held_score_chart_function() == chart;
}

}  // namespace

network_main_class* network_main_class::init_instance() {
  // Built on the first call and shared by later ones, so the reply functions set on it stay in
  // place however often this is called.
  static network_main_class the_client;
  instance = &the_client;
  return instance;
}

int network_main_class::error_number_function(const std::string& failure_text) {
  return rt::NetFailure::number_in(failure_text).value_or(0);
}

void network_main_class::login_function(const std::string& user_id,
                                        const std::optional<std::string>& password, const std::string& mode) {
  // The mode decides both script and fields: a prompted login goes to bookLogin.php with the
  // password, and any other mode goes to bookPlayAgain.php, where a password passed in is not
  // sent.
  const bool prompt = mode == statics::PROMPT_LOGIN;
  rt::FormFields fields = {{"login", user_id},
                           {"talvOrIndv", "talvor"},
                           {"appLevel", statics::app_level},
                           {"prefix", statics::app_bundle_prefix},
                           {"primaryWithStarter", statics::app_withStarter ? "true" : "false"},
                           {"versionnumber", statics::app_internal_version}};
  // A missing password is sent as an empty field, not left out.
  if (prompt) fields.emplace_back("password", password.value_or(""));
  auto request = rt::WebRequest::form_post(script_address(prompt ? "bookLogin.php" : "bookPlayAgain.php"),
                                           stamped(fields));
  request.carries_secret = prompt;
  send(std::move(request), [](const rt::WebOutcome& outcome) {
    // The reply is not examined here, so a refusal by the server reaches the receiver just as a
    // successful login does.
    if (!outcome.failed()) return hand_on_login_reply(outcome.reply, outcome.reply);
    // Only the login screen shows the stream error; the hub goes offline on any failure.
    hand_on_failure_word(*outcome.failure,
                         [](const std::string& word) { hand_on_login_reply(word, IOERROR); });
  });
}

void network_main_class::switch_user_function(const std::string& data) {
  auto request =
      rt::WebRequest::form_post(script_address("bookSwitchUserVer2.php"), stamped({{"data", data}}));
  request.carries_secret = true;
  send(std::move(request), [](const rt::WebOutcome& outcome) {
    // A failure word goes to the same function as a reply, so the receiver has to tell the two
    // apart by their text.
    if (!outcome.failed()) return hand_on_switch_user_reply(outcome.reply);
    hand_on_failure_word(*outcome.failure, hand_on_switch_user_reply);
  });
}

void network_main_class::submit_school_code_function(const std::string& school_code,
                                                     class_list_handler process_class_list_function) {
  auto fields = stamped({{"schoolcode", school_code},
                         {"appLevel", statics::app_level},
                         {"versionnumber", statics::app_internal_version}});
  send(rt::WebRequest::form_post(script_address("bookSubmitSchoolCodeVer2.php"), fields),
       [hand_on = std::move(process_class_list_function)](const rt::WebOutcome& outcome) {
         // After a note the handler is not called, so a caller must not count on it to end a
         // waiting state.
         if (outcome.failed()) return raise_note(statics::ERROR_TYPE_CONNECTION);
         // The handler gets either a refusal as text or a parsed document. The refusals are picked
         // out first because they are not XML.
         if (outcome.reply == invalid_data || outcome.reply == school_has_no_class)
           return hand_on(outcome.reply);
         auto document = xml_processing_class::parse_function(outcome.reply);
         if (!document) return raise_note(statics::ERROR_TYPE_CONNECTION);
         hand_on(document);
       });
}

void network_main_class::sign_up_book_cluber_function(const std::string& school_code,
                                                      const std::string& school_id,
                                                      const std::string& class_id, const std::string& name,
                                                      const std::string& email,
                                                      application_handler process_application_function) {
  auto fields = stamped({{"schoolcode", school_code},
                         {"schoolID", school_id},
                         {"classID", class_id},
                         {"name", name},
                         {"email", email},
                         {"appLevel", statics::app_level},
                         {"versionnumber", statics::app_internal_version}});
  send(rt::WebRequest::form_post(script_address("bookSignUpAsTalvorVer2.php"), fields),
       [hand_on = std::move(process_application_function)](const rt::WebOutcome& outcome) {
         if (outcome.failed()) return raise_note(statics::ERROR_TYPE_CONNECTION);
         // A refusal word is handed on like any other reply; only a failed transfer is turned into
         // a note here.
         hand_on(outcome.reply);
       });
}

void network_main_class::savePopScore() {
  auto fields = stamped(with_user_fields({{"popScore", account().text(statics::LOCAL_POPSCORE_STATIC)},
                                          {"versionnumber", statics::app_internal_version}}));
  send(rt::WebRequest::get(script_address("savePopScore.php"), fields), [](const rt::WebOutcome& outcome) {
    // Only the server's refusals are looked for: this handler raises no connection note when the
    // transfer fails.
    if (outcome.reply == invalid_user) raise_note(statics::ERROR_TYPE_INVALID_USER);
    if (outcome.reply == invalid_data) raise_note(statics::ERROR_TYPE_INVALID_ITEM);
  });
}

void network_main_class::get_primary_playlist_function(int level, int unit, reply_handler handler) {
  auto fields = stamped(with_user_fields({{"studentLevel", std::to_string(level)},
                                          {"unitID", std::to_string(unit)},
                                          {"versionnumber", statics::app_internal_version}}));
  // The outcome goes to the handler untouched, so the handler itself has to deal with failures and
  // refusal words.
  send(rt::WebRequest::get(script_address("primary_getAssessments.php"), fields), std::move(handler));
}

void network_main_class::get_primary_xml_function(int quiz_id, reply_handler handler) {
  auto fields = stamped(with_user_fields(
      {{"exid", std::to_string(quiz_id)}, {"versionnumber", statics::app_internal_version}}));
  // As with the playlist, nothing is checked here; the classroom link passes this outcome on to
  // its screen.
  send(rt::WebRequest::get(script_address("primary_getQXML.php"), fields), std::move(handler));
}

void network_main_class::save_quiz_score_function(int assessment_id, const std::string& score_string,
                                                  reply_handler handler) {
  // Worked out from the very score string that is sent, so both fields of the request describe the
  // same result.
  const auto percent = app::score_string::percent_function(score_string);
  auto fields = stamped(with_user_fields({{"assessmentID", std::to_string(assessment_id)},
                                          {"score", score_string},
                                          {"percent", std::to_string(percent)},
                                          {"versionnumber", statics::app_internal_version}}));
  send(rt::WebRequest::get(script_address("primary_saveScore.php"), fields), std::move(handler));
}

void network_main_class::get_score_for_quiz_score_function(const std::string& level,
                                                           const std::string& chart_mode, int category_id,
                                                           std::weak_ptr<score_chart_interface> chart) {
  auto fields = with_user_fields({{"studentLevel", level},
                                  {"primaryWithStarter", statics::app_withStarter ? "true" : "false"},
                                  {"versionnumber", statics::app_internal_version}});
  // The category is sent for the book chart alone; in the other modes `category_id` is ignored.
  if (chart_mode == statics::SCORE_BOOK_STATIC)
    fields.emplace_back("categoryid", std::to_string(category_id));
  // Only the list mode has a script of its own; every other mode, the book chart included, asks
  // for the units and categories.
  auto script = chart_mode == statics::SCORE_LIST_STATIC ? "primary_getAllScoresVer2.php"
                                                         : "primary_getAllUnitsCategories.php";
  send(rt::WebRequest::get(script_address(script), stamped(fields)),
       [chart = std::move(chart)](const rt::WebOutcome& outcome) {
         if (outcome.failed()) return raise_note(statics::ERROR_TYPE_CONNECTION);
         // The refusal words are tested before the parse, so that each gets its own note and not
         // the connection note of a reply that cannot be read.
         if (outcome.reply == invalid_user) return raise_note(statics::ERROR_TYPE_INVALID_USER);
         if (outcome.reply == invalid_data) return raise_note(statics::ERROR_TYPE_INVALID_ITEM);
         auto document = xml_processing_class::parse_function(outcome.reply);
         if (!document) return raise_note(statics::ERROR_TYPE_CONNECTION);
         // A chart that is no longer shown, or gone with its container, gets nothing.
         if (auto asker = chart.lock(); is_held_chart(asker)) asker->process_recieved_data_function(document);
       });
}

void network_main_class::set_lyrics_function(const std::string& lyrics_xml, int activity_id) {
  // The JSON library reads this list of name and value pairs as an object, to which the user's
  // fields and the stamp are then added.
  auto body = stamped_json_with_user_fields({{"activity_id", activity_id},
                                             {"activity_data", lyrics_xml},
                                             {"datetime", hub_services::date_calculator_function()}});
  send(rt::WebRequest::json_post(script_address("primary_setLyrics.php"), json_text(body)),
       [](const rt::WebOutcome& outcome) {
         // The lyrics are stored locally before they are sent, so only a refusal is worth a note.
         const auto& reply = outcome.reply;
         // The words are searched for anywhere in the reply, not compared with the whole of it,
         // and both raise the same note.
         if (reply.find(invalid_user) != std::string::npos || reply.find(invalid_data) != std::string::npos) {
           raise_note(statics::ERROR_TYPE_INVALID_ITEM);
         }
       });
}

void network_main_class::get_lyrics_function(reply_handler handler, int activity_id) {
  auto body = stamped_json_with_user_fields({{"activity_id", activity_id}});
  // Unlike the saving of lyrics, this raises no note: a failure or a refusal reaches the handler
  // as it came.
  send(rt::WebRequest::json_post(script_address("primary_getLyrics.php"), json_text(body)), std::move(handler));
}

}  // namespace app
