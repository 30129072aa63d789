#pragma once
// The modal panel on which a signed-in user switches the app to another account. It sends the new id and
// password with the previous user's stored word scores in one JSON document, shows a message frame for
// each failure word, and on an account reply replaces the stored account and has the hub rebuild the
// screen container. The old account, its files and its records are replaced only once the reply is an
// account and the new files are written; a password never outlives the panel.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/login_package/hub_view_slide.h"
#include "app/login_package/placeholder_field.h"
#include "app/misc_package/record.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace app {

class switch_user_hidden_class : public rt::Container {
 public:
  static inline const std::string DEFAULT_USERNAME = "Enter new User ID";
  static inline const std::string DEFAULT_PASSWORD = "Enter Password";
  static constexpr double slide_seconds = 0.24;
  static constexpr double success_view_seconds = 2;
  static constexpr double fade_seconds = 1;

  switch_user_hidden_class();
  ~switch_user_hidden_class() override;

  // The reply to the switch user, or the client's failure word.
  void update_shared_data_function(const std::string& reply_var);
  // The success view, then the rebuild of the screen container.
  void switch_user_ok_function();
  // The first object of the document.
  static nlohmann::json defineNewUser(const std::string& new_id, const std::string& password,
                                      const std::string& account_kind, const std::string& level);

  // The last text handed over and the message frame shown last.
  std::string shared_data_var;
  std::string error_message_frame_var;

 private:
  void build();
  void place_art();
  void make_fields();
  void listen_to_keyboard(const std::shared_ptr<rt::TextField>& field);
  void confirm_tap();
  void toggle_lock(bool locked);
  void show_message(const std::string& frame_label, const std::string& error_code = "");
  void hide_message();
  // Replaces the stored account by the reply's; false for a reply that is no account. `stored` then runs on
  // the loop once the files are on disk: false, with everything as it was, when they cannot be written.
  bool store_new_account(const xml_document_ptr& reply, std::function<void(bool stored)> stored);
  nlohmann::json switch_user_document() const;
  void tear_down();

  std::shared_ptr<rt::Clip> cover_;
  std::shared_ptr<rt::Clip> board_;
  std::shared_ptr<rt::Clip> error_message_var;
  std::shared_ptr<rt::TextField> current_user_field;
  std::shared_ptr<rt::DisplayObject> btn_comfirm;
  std::shared_ptr<rt::DisplayObject> loading_ui_var;
  std::unique_ptr<placeholder_field> username_field;
  std::unique_ptr<placeholder_field> password_field;
  int lift_ = 0;
  hub_view_slide slide_;
};

}  // namespace app
