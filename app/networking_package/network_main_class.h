#pragma once
// The app's one client of the web server's scripts (all but the speech requests). Each operation builds its
// request from its arguments, the settings of `statics` and the signed-in user's fields of the hub's
// `account_record`, sends it with the idle time-out `app_idle_delay` and returns at once. The reply or
// failure arrives later on the loop's thread and reaches only that request's own routing or handler, so
// requests may overlap. Nothing of a request, its fields or its reply is logged.
//
// Routing, through the callbacks that the hub sets where it makes the client: the logins go to the login
// screen while there is one, else to the hub; the switch user to the screen container; a failed login or
// switch user becomes "STREAMERROR_#" and the error number while the server's root answers, else "IOERROR"
// (always "IOERROR" without a login screen). The pop score, charts, school code and lyrics store raise notes
// on their status words; the other operations hand their outcome to the caller's handler untested.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/misc_package/record.h"
#include "runtime/net/web_outcome.h"
#include "runtime/net/web_request.h"

namespace app {

class score_chart_interface;

class network_main_class {
 public:
  // Called once per request: with the reply text, or with the failure, whose text carries the error number
  // between its first "#" and the ":" after it.
  using reply_handler = std::function<void(const rt::WebOutcome& outcome)>;
  // The school-code reply: "INVALIDDATA" or "SCHOOL_HAS_NO_CLASS" as text, else the parsed class list.
  using class_list = std::variant<std::string, xml_document_ptr>;
  using class_list_handler = std::function<void(const class_list& class_list)>;
  using application_handler = std::function<void(const std::string& result_var)>;

  static inline const std::string IOERROR = "IOERROR";
  static inline const std::string STREAMERROR = "STREAMERROR_#";

  // The one client, made on the first call; also kept in `instance`.
  static network_main_class* init_instance();
  static inline network_main_class* instance = nullptr;

  // A login reply or failure word for the login screen: false when there is none, and the hub takes it.
  std::function<bool(const std::string& reply)> login_screen_reply_function;
  // A login reply for the hub ("IOERROR" for any failure).
  std::function<void(const std::string& reply)> hub_login_reply_function;
  // A switch-user reply or failure word, for the screen container's switch-user panel.
  std::function<void(const std::string& reply)> switch_user_reply_function;
  // The chart that the scores side menu holds now, registered by the side menu; none without one.
  std::function<std::shared_ptr<score_chart_interface>()> held_score_chart_function;

  // `mode` is `statics::PROMPT_LOGIN` (with the password) or `statics::AUTO_LOGIN`.
  void login_function(const std::string& user_id, const std::optional<std::string>& password,
                      const std::string& mode);
  // `data`: the switch-user document as JSON text; it holds a password.
  void switch_user_function(const std::string& data);
  void submit_school_code_function(const std::string& school_code,
                                   class_list_handler process_class_list_function);
  void sign_up_book_cluber_function(const std::string& school_code, const std::string& school_id,
                                    const std::string& class_id, const std::string& name,
                                    const std::string& email,
                                    application_handler process_application_function);
  void savePopScore();
  void get_primary_playlist_function(int level, int unit, reply_handler handler);
  void get_primary_xml_function(int quiz_id, reply_handler handler);
  // Sends the `score_string` ("right/items") with its whole percent.
  void save_quiz_score_function(int assessment_id, const std::string& score_string, reply_handler handler);
  // `level`: "lower" or "upper"; `chart_mode`: "scorelist", "scorecategory" or "scorebook". The parsed reply
  // goes to `chart` only while it is still the chart that the scores side menu holds.
  void get_score_for_quiz_score_function(const std::string& level, const std::string& chart_mode,
                                         int category_id, std::weak_ptr<score_chart_interface> chart);
  void set_lyrics_function(const std::string& lyrics_xml, int activity_id);
  void get_lyrics_function(reply_handler handler, int activity_id);

  // The error number of a failure: the whole number between the first "#" of its text and the first ":"
  // after it; 0 when there is none.
  static int error_number_function(const std::string& failure_text);

 private:
  network_main_class() = default;
};

}  // namespace app
