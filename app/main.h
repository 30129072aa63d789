#pragma once
// The hub: one instance, reached by every screen through `main::instance`. It owns the account data (the two
// parsed account files and the records rebuilt from them), routes login replies, and carries the small
// shared functions, which are class-level.

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/misc_package/record.h"
#include "runtime/anim/tweenable.h"

namespace app {

class score_chart_interface;

class main {
 public:
  // A login reply as the web-server client hands it over, or as a screen has already parsed it.
  using login_reply = std::variant<std::string, xml_document_ptr>;
  // A value as loose comparison sees it: none, a text, a number or a truth value.
  using loose_value = std::optional<std::variant<std::string, double, bool>>;

  main();
  ~main();
  main(const main&) = delete;
  main& operator=(const main&) = delete;

  static inline main* instance = nullptr;

  // The account data.
  xml_document_ptr user_data_xml_var;
  xml_document_ptr user_borrowed_xml_var;
  account_record user_data_obj_var;
  record_list cat_data_array_var;
  menu_data_record menu_data_obj_var;
  int current_num_of_books_var = 0;

  // The reply to the automatic login, or "IOERROR" when its request failed.
  void pre_process_device_data_function(const std::string& reply);
  // Stores an accepted login reply in the account files and rebuilds the records; with `auto_proceed` it
  // then opens the screen container. False, with nothing written, for a reply that is no account document.
  bool post_process_device_data_function(const login_reply& reply, const std::optional<std::string>& user_id,
                                         bool auto_proceed);
  // Rebuilds the records from the stored documents (offline start, a book's state changed).
  void pack_data_function();
  // Deletes the folders of stored books for which the reply lists a newer version.
  void check_book_versions(const pugi::xml_document& reply);

  // The screen layers. Until the screens exist these only record that they were asked, in
  // `asked_layer_operations_var`.
  void init_container_function();
  void control_login_function(const std::string& word);
  void control_splash_screen_function(const std::string& word);
  std::vector<std::string> asked_layer_operations_var;

  // What the web-server client hands on. Until the error note, the progress overlays, the login screen, the
  // screen container and its scores side menu exist, these stand-ins record in `asked_layer_operations_var`
  // what they were asked, as "<operation> <argument>".
  void update_error_function(int error_type, const std::string& detail = "",
                             std::optional<int> error_code = std::nullopt);
  void show_progress_function(const std::string& type);
  void stop_progress_function();
  // The login screen's `get_login_status`, while there is a login screen (`login_screen_stand_in_var`);
  // false, handing nothing, without one.
  bool hand_to_login_screen_function(const std::string& reply);
  bool login_screen_stand_in_var = false;
  // The screen container's hand-over of a switch-user reply or failure word to the switch-user panel.
  void update_switch_user_function(const std::string& reply_var);
  // The chart that the bookshelf's scores side menu holds now (`score_info_stand_in_var`); none without a
  // screen container.
  std::shared_ptr<score_chart_interface> held_score_chart_function() const;
  std::shared_ptr<score_chart_interface> score_info_stand_in_var;

  // Jerks `item` `repeatCount` times by up to `strenght_` pixels in one random direction, then brings it
  // back to where it was.
  void shake_function(const std::shared_ptr<rt::Tweenable>& item, int repeatCount, double strenght_);

  // A whole number from `a` to `b`, both included, for whole `a` <= `b`.
  static int randomize(double a, double b);
  // A new list of the same elements in random order: each, first to last, drops into a random empty slot.
  template <class T>
  static std::vector<T> randomize_array(const std::vector<T>& array);
  // Removes, in place, every later element equal to an earlier one; first occurrences keep their order.
  template <class T>
  static void remove_duplicate_function(std::vector<T>& sourceArray);
  // Appends the full path of everything below `path`, a folder's contents before the folder itself.
  static void get_children_function(const std::string& path, std::vector<std::string>* array = nullptr);
  // Local date and time as YYYY-MM-DD HH:MM:SS.
  static std::string date_calculator_function(std::time_t when = std::time(nullptr));
  // "updateServerSide" when `date_1` sorts after `date_2`, else "updateLocalSide".
  static const std::string& compare_date_function(std::string_view date_1, std::string_view date_2);
  // True when the first element has children and each equals the second's child at the same position.
  static bool compare_xml_elements_function(const pugi::xml_node& reference_0_xml,
                                            const pugi::xml_node& reference_1_xml);
  // Whether "xml/" + name + ".xml" exists under the storage root.
  static bool check_xml_avaliability_function(const std::string& xml_name_var);
  static std::string trimWhitespace(std::optional<std::string_view> str);
  static int count_words_function(std::string_view input);
  // The colour number of a "#rrggbb" text.
  static unsigned unit_color_converter_function(std::string_view string_);
  // False for none, and for what loosely equals the empty text (the empty text, 0, false).
  static bool validate_function(const loose_value& item);
  // Moves the element at `fromIndex` to `toIndex` of the shortened list.
  template <class T>
  static void arraymove_function(std::vector<T>& arr, std::size_t fromIndex, std::size_t toIndex);
  // Asks whether the web server's root answers (a new reachability check each time), optionally behind the
  // loading overlay; calls `function_call` once with the answer, then stops the progress overlays.
  static void check_for_internet_function(std::function<void(bool)> function_call, bool show_loading);

 private:
  // Uniform in [0, 1).
  static double random_fraction();
  void rebuild_records(const std::string& userid, bool from_login);
  bool has_stored_account();
  std::string stored_userid() const;
  void show_invalid_user_message_function();
};

template <class T>
std::vector<T> main::randomize_array(const std::vector<T>& array) {
  std::vector<std::optional<T>> slots(array.size());
  for (const auto& element : array) {
    std::size_t slot;
    do {
      slot = std::min(static_cast<std::size_t>(random_fraction() * array.size()), array.size() - 1);
    } while (slots[slot]);
    slots[slot] = element;
  }
  std::vector<T> shuffled;
  shuffled.reserve(slots.size());
  for (auto& slot : slots) shuffled.push_back(std::move(*slot));
  return shuffled;
}

template <class T>
void main::remove_duplicate_function(std::vector<T>& sourceArray) {
  for (std::size_t i = 0; i < sourceArray.size(); ++i) {
    const T first = sourceArray[i];
    sourceArray.erase(std::remove(sourceArray.begin() + i + 1, sourceArray.end(), first), sourceArray.end());
  }
}

template <class T>
void main::arraymove_function(std::vector<T>& arr, std::size_t fromIndex, std::size_t toIndex) {
  if (fromIndex >= arr.size()) return;
  T element = std::move(arr[fromIndex]);
  arr.erase(arr.begin() + fromIndex);
  arr.insert(arr.begin() + std::min(toIndex, arr.size()), std::move(element));
}

}  // namespace app
