#pragma once
// The hub: one instance, reached by every screen through `main::instance` and by the services through the
// `hub_services` it implements. It owns the account data (the two parsed account files and the records
// rebuilt from them), routes login replies, and carries the small shared functions, which are class-level.

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/misc_package/hub_services.h"
#include "app/misc_package/record.h"
#include "app/misc_package/statics.h"
#include "runtime/anim/delayed_call.h"
#include "runtime/anim/tweenable.h"
#include "runtime/display/container.h"
#include "runtime/media/channel.h"
#include "runtime/media/sound.h"

namespace app {

class container_main_class;
class error_container_class;
class login_main_class;
class network_main_class;
class permission_check_function;
class progress_overlay;
class sign_up_main_class;
class splash_screen_main_class;

class main : public rt::Container, public hub_services {
 public:
  // A login reply as the web-server client hands it over, or as a screen has already parsed it.
  using login_reply = std::variant<std::string, xml_document_ptr>;
  // A value as loose comparison sees it: none, a text, a number or a truth value.
  using loose_value = std::optional<std::variant<std::string, double, bool>>;

  // Made as the app starts; first removes the storage temporaries that a kill or a power loss left behind.
  main();
  ~main() override;
  main(const main&) = delete;
  main& operator=(const main&) = delete;

  static inline main* instance = nullptr;

  // The account data beyond what the services share.
  menu_data_record menu_data_obj_var;
  int current_num_of_books_var = 0;

  // The reply to the automatic login, or "IOERROR" when its request failed.
  void pre_process_device_data_function(const std::string& reply);
  // Stores an accepted login reply in the account files and, once they are on disk, rebuilds the records;
  // with `auto_proceed` it then opens the screen container. False, with nothing written, for a reply that is
  // no account document. `stored` then runs on the loop: false, with the storage note shown and the account
  // files and records as they were, when the files cannot be written, except for the automatic sign-in (no
  // `user_id`) of the stored account, which goes on with the reply's records over the stored files as they
  // were.
  bool post_process_device_data_function(const login_reply& reply, const std::optional<std::string>& user_id,
                                         bool auto_proceed, std::function<void(bool stored)> stored = {});
  void pack_data_function() override;
  // Deletes the folders of stored books for which the reply lists a newer version.
  void check_book_versions(const pugi::xml_document& reply);

  // Layers, each child on top of those added before it: the error note, the splash, the login screen (no
  // stored account), the loading and saving overlays, later the screen container.
  void control_login_function(const std::string& word) override;
  // "itemcreate" (into an empty slot), "itemlayer" or "itemremove"; other words do nothing.
  void control_sign_up_function(const std::string& word);
  // "itemcreate", "itemlayer", "itemfade" or "itemremove"; other words do nothing. A removed splash is
  // never made again.
  void control_splash_screen_function(const std::string& word);
  // The rest of start-up, once the runtime permissions are granted.
  void permissions_granted_function();
  // A fresh screen container: the open screens are torn down and the child is back on the bookshelf.
  void init_container_function();
  void rebuild_book_hub_function() override;
  void rebuild_container_function() override;
  void update_error_function(int error_type, const std::string& detail = "",
                             std::optional<int> error_code = std::nullopt) override;
  void logout_user_function(bool clear) override;
  container_main_class* screen_container_function() const override;

  void show_progress_function(const std::string& type) override;
  void animate_progress_function(double progress, const std::string& type) override;
  void stop_progress_function() override;
  // Counts down to 0; nothing else.
  static void fake_progress_function(int fake_pause);

  // Feedback voice-overs on the shared channel. A sound that is missing plays nothing and completes at
  // once, so every timeline goes on.
  void wrong_final_function();
  void answer_is_function();
  // The try-again voice; `function_` runs when it has played; the input gate opens.
  void try_again_function(std::function<void()> function_ = nullptr);
  void question_vo_function(double delay_var, int index_var);
  // After the wrong sound: with tries left, try again and `function_call` 0.3 s later; without, and
  // `show_answer`, the answer-is voice, `function_call` at +1.5 s and the pling at +1.6 s; else
  // `function_call` at once.
  void wrong_vo_function(int tries_var, std::function<void()> function_call, bool show_answer);
  // A reward voice; `word_var` at +1.5 s; on the container of this moment at +2 s the pop game
  // (`allow_pop`) or the pop-counter reset; `function_call` at +3 s (bind its arguments into it).
  void correct_vo_primary_function(std::function<void()> function_call, bool with_bar, bool allow_pop,
                                   std::shared_ptr<rt::Sound> word_var = nullptr);
  // Stops the shared channel, plays `sound` and keeps its channel as the shared one.
  void play_on_shared_channel_function(const std::shared_ptr<rt::Sound>& sound);
  // Plays `sound` over what the shared channel plays and keeps its channel as the shared one; stopping it
  // stops both.
  void play_over_shared_channel_function(const std::shared_ptr<rt::Sound>& sound);
  // A built-in sound by class name; a missing one is a sound that fails, silently.
  static std::shared_ptr<rt::Sound> built_in_sound_function(const std::string& name);
  // Decodes the voices a judgement may play (reward, try-again, wrong) now, so that none waits for its
  // decoder when the judgement comes. Voice-overs are decoded once and kept.
  void decode_feedback_voices_function();

  network_main_class* network_var = nullptr;
  std::shared_ptr<login_main_class> login_var;
  std::shared_ptr<sign_up_main_class> sign_up_var;
  std::shared_ptr<splash_screen_main_class> splash_screen_var;
  std::shared_ptr<error_container_class> error_var;
  std::shared_ptr<container_main_class> container_var;
  std::shared_ptr<rt::Channel> sound_channel_var;
  // Read by the preview box; nothing sets it.
  bool cannot_borrow_because_of_interval = false;

  // What the web-server client hands on to the login screen while `login_var` holds one; false when there
  // is none.
  bool hand_to_login_screen_function(const std::string& reply);
  // The screen container's hand-over of a switch-user reply or failure word to the switch-user panel.
  void update_switch_user_function(const std::string& reply_var);

  // Jerks `item` `repeatCount` times by up to `strenght_` pixels in one random direction, then brings it
  // back to where it was.
  void shake_function(const std::shared_ptr<rt::Tweenable>& item, int repeatCount, double strenght_);

  // From now on the random choices follow from `seed`, the same each time.
  static void seed_random_function(std::uint64_t seed);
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

 protected:
  void set_input_gate_function(bool open) override;

 private:
  // Uniform in [0, 1).
  static double random_fraction();
  static std::mt19937_64& random_engine();
  void rebuild_records(const std::string& userid, bool from_login);
  bool has_stored_account();
  std::string stored_userid() const;
  void show_invalid_user_message_function();
  void stage_status_function();
  void make_network_client();
  void check_device_data_existance_function();
  void init_loading_function();
  void init_error_note_function();
  void remove_container_function();
  std::shared_ptr<progress_overlay> overlay_of(const std::string& type) const;
  void pick_and_play(std::vector<std::string>& list);
  std::shared_ptr<rt::Sound> voice_over(const std::string& name);
  // The group of the question voices still due, which a feedback voice cancels.
  rt::CallKey question_vo_key() const;
  bool splash_on_hub() const;

  std::unique_ptr<permission_check_function> permission_check_var;
  std::shared_ptr<progress_overlay> loading_var;
  std::shared_ptr<progress_overlay> saving_var;
  // Set once the start-up splash is gone, so that it is never made again.
  bool splash_removed_ = false;
  std::map<std::string, std::shared_ptr<rt::Sound>> voice_overs_;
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
