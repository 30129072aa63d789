#pragma once
// What the services ask of the hub: the usable screen size, the input gate, dates, the reachability check,
// the account data, and the hub's progress overlays, error note, login screen, records, book hub and logout.
// `main` is its one implementation; a service reaches it through `hub_services::instance` and so includes no
// header of the hub or of a screen.

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/misc_package/record.h"
#include "app/misc_package/statics.h"

namespace app {

class container_main_class;

class hub_services {
 public:
  hub_services() = default;
  virtual ~hub_services() = default;
  hub_services(const hub_services&) = delete;
  hub_services& operator=(const hub_services&) = delete;

  static inline hub_services* instance = nullptr;

  // The usable screen: the full screen, or the main screen's visible bounds where they are smaller.
  static inline double stage_fullScreenWidth = 0;
  static inline double stage_fullScreenHeight = 0;

  // The account data.
  xml_document_ptr user_data_xml_var;
  xml_document_ptr user_borrowed_xml_var;
  account_record user_data_obj_var;
  record_list cat_data_array_var;

  // The input gate: whether any layer of the app takes pointer input. The caller has no effect.
  static void allow_click_function(bool allow_var, const void* parent_ = nullptr);
  // Local date and time as YYYY-MM-DD HH:MM:SS.
  static std::string date_calculator_function(std::time_t when = std::time(nullptr));
  // "updateServerSide" when `date_1` sorts after `date_2`, else "updateLocalSide".
  static const std::string& compare_date_function(std::string_view date_1, std::string_view date_2) {
    return date_1 > date_2 ? statics::UPDATE_SIDE_SERVER : statics::UPDATE_SIDE_LOCAL;
  }
  // Asks whether the web server's root answers (a new reachability check each time), optionally behind the
  // loading overlay; calls `function_call` once with the answer, then stops the progress overlays.
  static void check_for_internet_function(std::function<void(bool)> function_call, bool show_loading);
  // The same check for a screen that goes on taking taps meanwhile: the overlays, which another screen may
  // have raised by the time the answer comes, are left alone.
  static void check_reachability_function(std::function<void(bool)> function_call);

  // Progress overlays, of type "loading" or "save"; any other type only closes the input gate. Show and
  // animate close the gate and bring the overlay to the top; stop opens the gate at once and fades both.
  virtual void show_progress_function(const std::string& type) = 0;
  virtual void animate_progress_function(double progress, const std::string& type) = 0;
  virtual void stop_progress_function() = 0;
  // Shows the note of that type (a code of none shows an empty code field) above every layer.
  virtual void update_error_function(int error_type, const std::string& detail = "",
                                     std::optional<int> error_code = std::nullopt) = 0;
  // "itemcreate" or "itemremove"; other words do nothing.
  virtual void control_login_function(const std::string& word) = 0;
  // Rebuilds the records from the stored documents (offline start, a book's state changed).
  virtual void pack_data_function() = 0;
  // The book hub made again over the bookshelf; nothing without a screen container or under the classroom
  // screen.
  virtual void rebuild_book_hub_function() = 0;
  // The error notes' way back to the bookshelf: a fresh screen container while an account is loaded; with
  // none (a note raised before any sign-in) the note's OK only hides it.
  virtual void rebuild_container_function() = 0;
  // Back to the login screen; `clear` deletes the stored account files first.
  virtual void logout_user_function(bool clear) = 0;
  // The screen container of this moment; none while no account is signed in.
  virtual container_main_class* screen_container_function() const = 0;

 protected:
  // Opens or closes the input gate of every layer.
  virtual void set_input_gate_function(bool open) = 0;
};

}  // namespace app
