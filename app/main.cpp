/*
 * Starts the program and holds the screens, records, sounds and overlays that the rest reach
 * through `instance`. Once on the stage it asks for permissions, then either opens the login
 * screen or signs the stored account in again. A reply becomes two documents that are written to
 * disk; the records are rebuilt from them, and then the container is built over those records. The
 * control functions take a word that creates, raises, fades or removes a screen. Voices share one
 * channel, and several timed calls look the hub up again when they fall due, since it may be gone.
 */
#include "app/main.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <random>
#include <system_error>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/login_package/sign_up_main_class.h"
#include "app/login_package/splash_screen_main_class.h"
#include "app/misc_package/account_record_builder.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/saving.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "app/networking_package/network_main_class.h"
#include "app/permission_check_function.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/fs/synced_writer.h"
#include "runtime/loop/loop.h"
#include "runtime/media/mixer.h"
#include "runtime/anim/anim.h"
#include "runtime/fs/storage.h"

namespace app {
namespace {

std::string user_data_file() {
  return xml_processing_class::account_file_path(statics::USER_DATA_XML_PREFIX_STATIC);
}

std::string user_borrowed_file() {
  return xml_processing_class::account_file_path(statics::USER_BORROWED_XML_PREFIX_STATIC);
}

// A reply that names no student is an error page or a status word, never an account to store.
bool is_account_document(const xml_document_ptr& document) {
  return document && document->document_element().child("studentID");
}

bool is_blank(char c) {
  // std::isspace is undefined for negative values, which the bytes of non-ASCII text have where
  // char is signed.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

main::main() {
  // What a kill or a power loss left half written, before anything reads the storage.
  rt::fs::remove_leftover_temporaries(rt::fs::storage_root());
  instance = this;
  hub_services::instance = this;
  set_name("main");
  // An idle channel instead of null lets the first sound stop the channel like the later ones.
  sound_channel_var = rt::Channel::idle();
  listen_once(*this, rt::event_type::added_to_stage, [this] { stage_status_function(); });
}

main::~main() {
  // Another hub may have taken over since; it must not lose its entry when this one goes.
  if (instance == this) instance = nullptr;
  if (hub_services::instance == this) hub_services::instance = nullptr;
}

void main::stage_status_function() {
  rt::Stage& shown_on = *stage();
  const rt::Rect& visible = shown_on.visible_bounds();
  statics::app_gap = shown_on.stage_width() / 102.4;
  // Layout keeps to the part that is both stage and visible: a stage 1024 high with 768 visible
  // gives 768. The background below still covers the full stage.
  stage_fullScreenHeight = std::min<double>(shown_on.stage_height(), visible.height);
  stage_fullScreenWidth = std::min<double>(shown_on.stage_width(), visible.width);
  auto background = std::make_shared<rt::Shape>();
  background->begin_fill(0xCCFFFF);
  background->draw_rect(0, 0, shown_on.stage_width(), shown_on.stage_height());
  background->end_fill();
  add_child(background);
  // Needed before the permission answer: update_error_function does nothing while there is no note
  // to write in.
  init_error_note_function();
  control_splash_screen_function(statics::CREATE_STATIC);
  permission_check_var = std::make_unique<permission_check_function>([this](bool granted) {
    if (granted) {
      permissions_granted_function();
    } else {
      update_error_function(statics::ERROR_TYPE_PERMISSIONS);
    }
  });
  permission_check_var->requesting_function();
}

void main::permissions_granted_function() {
  if (!network_var) make_network_client();
  if (auto bar = rt::AssetLibrary::current().make_clip("bar_home_only_linkage").clip) {
    bar->set_scale(stage_fullScreenWidth / bar->width());
    statics::bar_height = bar->height();
  }
  check_device_data_existance_function();
  init_loading_function();
}

// The client is one for the program; its replies go to the hub of this moment.
void main::make_network_client() {
  network_var = network_main_class::init_instance();
  network_var->login_screen_reply_function = [](const std::string& reply) {
    return instance && instance->hand_to_login_screen_function(reply);
  };
  network_var->hub_login_reply_function = [](const std::string& reply) {
    if (instance) instance->pre_process_device_data_function(reply);
  };
  network_var->switch_user_reply_function = [](const std::string& reply) {
    if (instance) instance->update_switch_user_function(reply);
  };
}

// A stored account that cannot be read counts as none; the borrowed books may be missing (an empty shelf).
void main::check_device_data_existance_function() {
  if (!has_stored_account()) {
    control_login_function(statics::CREATE_STATIC);
    // The login screen was added last and lies above the splash, so the splash is raised before it
    // fades.
    control_splash_screen_function(statics::LAYER_STATIC);
    control_splash_screen_function(statics::FADE_STATIC);
    return;
  }
  // Loaded before the reply can arrive, because check_book_versions compares the reply with these
  // older books.
  user_borrowed_xml_var = xml_processing_class::load_into_project_function(user_borrowed_file());
  network_var->login_function(stored_userid(), std::nullopt, statics::AUTO_LOGIN);
}

void main::init_loading_function() {
  if (!loading_var) {
    loading_var = add_child(std::make_shared<loading>());
    loading_var->set_name("loading_var");
  }
  if (!saving_var) {
    saving_var = add_child(std::make_shared<saving>());
    saving_var->set_name("saving_var");
  }
}

void main::pre_process_device_data_function(const std::string& reply) {
  if (reply == "INVALIDUSER" || reply == "INVALIDDATA") {
    // The screen must exist first: the message call does nothing without one.
    control_login_function(statics::CREATE_STATIC);
    show_invalid_user_message_function();
    return;
  }
  // "IOERROR", and any reply that is no account document, leaves the stored account as it is: the app goes
  // on with it, as when the server cannot be reached.
  auto account = xml_processing_class::parse_function(reply);
  // The splash stays above the container, which an account opens once its files are on disk.
  auto splash_on_top = [this](bool) {
    if (instance == this) control_splash_screen_function(statics::LAYER_STATIC);
  };
  if (!is_account_document(account)) {
    // Fills the records from the stored files before the container is built on them.
    pack_data_function();
    init_container_function();
    splash_on_top(true);
  } else {
    // No id is passed, so the stored one is kept. The callback runs after the container has been
    // added, which puts the splash back above it.
    post_process_device_data_function(account, std::nullopt, true, splash_on_top);
  }
}

// The return value says whether the reply was an account; whether it could be kept comes later
// through `stored`, which does not run after a false return.
bool main::post_process_device_data_function(const login_reply& reply,
                                             const std::optional<std::string>& user_id, bool auto_proceed,
                                             std::function<void(bool stored)> stored) {
  auto document = std::holds_alternative<std::string>(reply)
                      ? xml_processing_class::parse_function(std::get<std::string>(reply))
                      : std::get<xml_document_ptr>(reply);
  if (!is_account_document(document)) return false;
  // This call also loads the stored document, which stored_userid on the next line reads.
  const bool stored_before = has_stored_account();
  const std::string userid = user_id ? *user_id : stored_before ? stored_userid() : "";
  // Runs while the hub still holds the earlier borrowed books; the callback below replaces them.
  if (stored_before) check_book_versions(*document);
  // Each file is made whole in memory, user id included, and written once: a stop at any moment leaves it
  // as it was or as it is now.
  auto account = xml_processing_class::craft_main_xml_function(*document);
  account->document_element().child("userData").attribute("userid").set_value(userid.c_str());
  auto books = xml_processing_class::craft_books_xml_function(*document);
  // A failed write leaves the stored files whole, so the automatic sign-in of the stored account goes on:
  // the next start signs in from them again. Any other sign-in that the next start could not repeat stops.
  const bool automatic = !user_id && stored_before;
  // The start of the app passes no id and has a stored account, so it goes on after a failed
  // write. A switch passes an id, so a failed write ends in the error note and stored(false), and
  // the records are not rebuilt.
  xml_processing_class::write_account_files_function(
      *account, *books,
      [this, account, books, userid, automatic, auto_proceed, stored = std::move(stored)](bool written) {
        if (instance != this) return;
        if (!written && !automatic) {
          update_error_function(statics::ERROR_TYPE_FULL);
          if (stored) stored(false);
          return;
        }
        // The documents come first, since the records are read from them, and the container is
        // opened once the records are there.
        user_data_xml_var = account;
        user_borrowed_xml_var = books;
        rebuild_records(userid, true);
        if (auto_proceed) init_container_function();
        // In the automatic case this is true even after a failed write: it says that the session
        // goes on with the new account.
        if (stored) stored(true);
      });
  return true;
}

void main::pack_data_function() {
  if (!user_data_xml_var) {
    user_data_xml_var = xml_processing_class::load_into_project_function(user_data_file());
  }
  if (!user_borrowed_xml_var) {
    user_borrowed_xml_var = xml_processing_class::load_into_project_function(user_borrowed_file());
  }
  rebuild_records(stored_userid(), false);
}

void main::check_book_versions(const pugi::xml_document& reply) {
  // Without the earlier borrowed-books document there is no stored version to compare.
  if (!user_borrowed_xml_var) return;
  // All categories are searched, and one newer copy of the book is enough. Stored version 3
  // against 3 in the reply keeps the folder; 4 deletes it. Versions that are not whole numbers are
  // skipped, on either side.
  auto reply_has_newer = [&](std::string_view id, long long stored_version) {
    for (const auto& category : reply.document_element().child("books").children("bookCatTab")) {
      for (const auto& book : category.child("subBooks").children("book")) {
        if (id != book.attribute("id").value()) continue;
        auto version = read_whole_number(book.attribute("version").value());
        if (version && *version > stored_version) return true;
      }
    }
    return false;
  };
  for (const auto& tab : user_borrowed_xml_var->document_element().children("tab")) {
    for (const auto& book : tab.children("book")) {
      auto stored_version = read_whole_number(book.attribute("version").value());
      if (stored_version && reply_has_newer(book.attribute("id").value(), *stored_version)) {
        zip_processing_v2_class::delete_book_folder_function(book.attribute("filename_var").value());
      }
    }
  }
}

void main::rebuild_records(const std::string& userid, bool from_login) {
  pugi::xml_node account_root = user_data_xml_var ? user_data_xml_var->document_element() : pugi::xml_node();
  pugi::xml_node borrowed_root =
      user_borrowed_xml_var ? user_borrowed_xml_var->document_element() : pugi::xml_node();
  // Comes before account(), which is given the book count as it stands after this call.
  cat_data_array_var = account_record_builder::categories(borrowed_root, current_num_of_books_var);
  // Between logins the pop-score game is what changes the pop score; the stored one is older.
  std::optional<std::string> current_popscore;
  // Read before the assignment below overwrites it. With 40 in the file and 55 in the record, a
  // rebuild between logins keeps 55 and one after a login takes the account's own.
  if (!from_login && user_data_obj_var.has(statics::LOCAL_POPSCORE_STATIC)) {
    current_popscore = user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC);
  }
  user_data_obj_var = account_record_builder::account(account_root, userid, current_num_of_books_var);
  if (current_popscore) user_data_obj_var.set(statics::LOCAL_POPSCORE_STATIC, *current_popscore);
  menu_data_obj_var = account_record_builder::menu(account_root);
}

// A stored account file that cannot be read or parsed counts as missing.
bool main::has_stored_account() {
  // The file is asked for first, so an account deleted at logout counts as gone even while its
  // document is still in memory.
  if (!check_xml_avaliability_function(statics::USER_DATA_XML_PREFIX_STATIC)) return false;
  if (!user_data_xml_var) {
    user_data_xml_var = xml_processing_class::load_into_project_function(user_data_file());
  }
  return user_data_xml_var != nullptr;
}

std::string main::stored_userid() const {
  if (!user_data_xml_var) return "";
  return user_data_xml_var->document_element().child("userData").attribute("userid").value();
}

void main::init_container_function() {
  if (container_var && container_var->parent() == this) remove_container_function();
  if (!container_var) container_var = add_child(std::make_shared<container_main_class>());
  init_error_note_function();
}

// Beneath the classroom screen the note comes from a live quiz, which stays where it is: no book hub opens
// over the classroom.
void main::rebuild_book_hub_function() {
  if (!container_var || container_var->iplay_var) return;
  container_var->remove_menu_1_function();
  container_var->init_menu_1_function();
}

container_main_class* main::screen_container_function() const {
  return container_var.get();
}

void main::rebuild_container_function() {
  if (user_data_xml_var || !user_data_obj_var.empty()) init_container_function();
}

void main::remove_container_function() {
  if (!container_var) return;
  // The member is emptied before the removal, because leaving the stage can run handlers that call
  // the hub; they then find no container. The local pointer keeps the object alive until the
  // removal is done. Login, sign-up and splash are removed in the same way.
  auto container = std::move(container_var);
  container_var = nullptr;
  remove_child(*container);
}

void main::control_login_function(const std::string& word) {
  // A second create is ignored, as is a word that fits no branch, so callers need not ask what is
  // shown.
  if (word == statics::CREATE_STATIC && !login_var) {
    login_var = add_child(std::make_shared<login_main_class>());
  } else if (word == statics::REMOVE_STATIC && login_var) {
    auto login = std::move(login_var);
    login_var = nullptr;
    if (login->parent() == this) remove_child(*login);
  }
}

void main::control_sign_up_function(const std::string& word) {
  if (word == statics::CREATE_STATIC && !sign_up_var) {
    // The button's place is given as the top right corner of the screen and its size as a sixth of
    // the width: about 171 on a screen 1024 wide.
    sign_up_var = add_child(std::make_shared<sign_up_main_class>(stage_fullScreenWidth, 0,
                                                                 stage_fullScreenWidth / 6, nullptr));
  } else if (word == statics::LAYER_STATIC && sign_up_var) {
    bring_to_top(*sign_up_var);
  } else if (word == statics::REMOVE_STATIC && sign_up_var) {
    auto sign_up = std::move(sign_up_var);
    sign_up_var = nullptr;
    if (sign_up->parent() == this) remove_child(*sign_up);
  }
}

bool main::splash_on_hub() const {
  return splash_screen_var && splash_screen_var->parent() == this;
}

void main::control_splash_screen_function(const std::string& word) {
  // The splash is shown once in the life of a hub: after its removal a create is ignored, and the
  // raise and fade find nothing to act on.
  if (word == statics::CREATE_STATIC && !splash_screen_var && !splash_removed_) {
    splash_screen_var = add_child(std::make_shared<splash_screen_main_class>());
  } else if (word == statics::LAYER_STATIC && splash_on_hub()) {
    bring_to_top(*splash_screen_var);
  } else if (word == statics::FADE_STATIC && splash_on_hub()) {
    splash_screen_var->fade_this_function();
  } else if (word == statics::REMOVE_STATIC && splash_screen_var) {
    auto splash = std::move(splash_screen_var);
    splash_screen_var = nullptr;
    splash_removed_ = true;
    if (splash->parent() == this) remove_child(*splash);
  }
}

void main::show_invalid_user_message_function() {
  if (login_var) login_var->edit_error_message_var("frame_invalid", "");
}

void main::init_error_note_function() {
  if (!error_var) error_var = add_child(std::make_shared<error_container_class>());
}

void main::update_error_function(int error_type, const std::string& detail, std::optional<int> error_code) {
  if (!error_var) return;
  error_var->update_error_message_function(
      error_type, detail, error_code ? std::optional<std::string>(std::to_string(*error_code)) : std::nullopt);
  // Raised each time, as screens added since would cover it.
  if (error_var->parent() == this) bring_to_top(*error_var);
}

void main::logout_user_function(bool clear) {
  // What the last user's screens saved lands before the login screen, and before the files are deleted.
  rt::Loop::current().service<rt::fs::SyncedWriter>().flush();
  if (clear) xml_processing_class::delete_xml_function();
  control_login_function(statics::CREATE_STATIC);
  control_splash_screen_function(statics::LAYER_STATIC);
  control_splash_screen_function(statics::FADE_STATIC);
  remove_container_function();
  // A logout in the middle of a load or save would otherwise leave clicks blocked and the overlay
  // up.
  stop_progress_function();
}

void main::set_input_gate_function(bool open) {
  if (stage()) stage()->set_input_enabled(open);
}

std::shared_ptr<progress_overlay> main::overlay_of(const std::string& type) const {
  if (type == statics::PROGRESS_TYPE_LOAD) return loading_var;
  if (type == statics::PROGRESS_TYPE_SAVE) return saving_var;
  return nullptr;
}

void main::show_progress_function(const std::string& type) {
  // Clicks are blocked even for a type without an overlay, so each start needs a later
  // stop_progress_function.
  allow_click_function(false);
  if (auto overlay = overlay_of(type)) {
    overlay->show_fill_function();
    bring_to_top(*overlay);
  }
}

void main::animate_progress_function(double progress, const std::string& type) {
  allow_click_function(false);
  if (auto overlay = overlay_of(type)) {
    overlay->animate_fill_function(progress);
    bring_to_top(*overlay);
  }
}

void main::stop_progress_function() {
  allow_click_function(true);
  for (const auto& overlay : {loading_var, saving_var}) {
    if (overlay) overlay->stop_fill_function();
  }
}

void main::fake_progress_function(int fake_pause) {
  while (fake_pause > 0) --fake_pause;
}

std::shared_ptr<rt::Sound> main::built_in_sound_function(const std::string& name) {
  auto& loop = rt::Loop::current();
  auto file = rt::AssetLibrary::current().sound_file(name);
  return rt::Sound::from_mp3_file(loop, file.value_or(std::filesystem::path()));
}

void main::play_on_shared_channel_function(const std::shared_ptr<rt::Sound>& sound) {
  // A stopped channel does not complete, so whatever was to follow the old sound is dropped with
  // it.
  sound_channel_var->stop();
  sound_channel_var = rt::Loop::current().service<rt::Mixer>().play(sound);
}

void main::play_over_shared_channel_function(const std::shared_ptr<rt::Sound>& sound) {
  auto over = rt::Loop::current().service<rt::Mixer>().play(sound);
  // Linked before the member is overwritten, which still holds the older channel here; that sound
  // is not stopped.
  over->link_under(sound_channel_var);
  sound_channel_var = std::move(over);
}

std::shared_ptr<rt::Sound> main::voice_over(const std::string& name) {
  auto& voice = voice_overs_[name];
  if (!voice) voice = built_in_sound_function(name);
  return voice;
}

void main::decode_feedback_voices_function() {
  for (const auto* list :
       {&statics::rewards_vo_array, &statics::misc_try_again_sound_var, &statics::misc_wrong_sound_var}) {
    for (const auto& name : *list) voice_over(name);
  }
}

void main::pick_and_play(std::vector<std::string>& list) {
  // The shuffled order is written back to the shared list. The list must not be empty, since
  // front() needs an element.
  list = randomize_array(list);
  play_on_shared_channel_function(voice_over(list.front()));
}

void main::wrong_final_function() { pick_and_play(statics::misc_wrong_sound_var); }

void main::answer_is_function() { pick_and_play(statics::misc_the_ans_is_sound_var); }

void main::try_again_function(std::function<void()> function_) {
  pick_and_play(statics::misc_try_again_sound_var);
  // Goes on the channel that pick_and_play has just started, so it runs at the end of this voice;
  // clicks are allowed at once.
  if (function_) sound_channel_var->on_complete(std::move(function_));
  allow_click_function(true);
}

void main::question_vo_function(double delay_var, int index_var) {
  rt::anim::delayed_call(
      delay_var,
      [index_var] {
        // Checked when the delay is over, not when the call is made; with five voices, 0 to 4 are
        // played and other numbers pass in silence.
        if (!instance || index_var < 0 || index_var >= int(statics::question_vo_array_var.size())) return;
        instance->play_on_shared_channel_function(
            instance->voice_over(statics::question_vo_array_var[index_var]));
      },
      {.key = question_vo_key()});
}

// One key for the hub's pending question voices, so a single stop call removes them together.
rt::CallKey main::question_vo_key() const { return {this, "question_vo_function"}; }

void main::wrong_vo_function(int tries_var, std::function<void()> function_call, bool show_answer) {
  // A question voice still due would stop the wrong sound, and with it everything that follows its end.
  rt::anim::stop_delayed_calls_to(question_vo_key());
  wrong_final_function();
  // The channel completes once and never after a stop; the listener goes with it.
  sound_channel_var->on_complete([this, tries_var, show_answer, function_call = std::move(function_call)] {
    if (tries_var > 0) {
      try_again_function();
      if (function_call) rt::anim::delayed_call(0.3, function_call);
    } else if (show_answer) {
      answer_is_function();
      if (function_call) rt::anim::delayed_call(1.5, function_call);
      rt::anim::delayed_call(1.6, [] {
        if (instance) {
          instance->play_over_shared_channel_function(instance->voice_over(statics::misc_correct_sound_var));
        }
      });
    } else if (function_call) {
      function_call();
    }
  });
}

// Counted from the start of the reward voice: the word at 1.5 s, the pop step at 2 s, the function
// at 3 s. A question voice still waiting is dropped first, as it would stop the reward.
void main::correct_vo_primary_function(std::function<void()> function_call, bool with_bar, bool allow_pop,
                                       std::shared_ptr<rt::Sound> word_var) {
  rt::anim::stop_delayed_calls_to(question_vo_key());
  pick_and_play(statics::rewards_vo_array);
  if (word_var) {
    rt::anim::delayed_call(1.5, [word_var] {
      if (instance) instance->play_over_shared_channel_function(word_var);
    });
  }
  if (function_call) rt::anim::delayed_call(3, std::move(function_call));
  std::weak_ptr<container_main_class> container = container_var;
  rt::anim::delayed_call(2, [container, with_bar, allow_pop] {
    auto held = container.lock();
    // Only the hub's current container: a rebuild since the voice began leaves nothing to start or reset.
    if (!held || !instance || instance->container_var != held) return;
    if (allow_pop) {
      held->init_pop_item_function(with_bar);
    } else {
      held->reset_current_num_of_pop_times_function();
    }
  });
}

bool main::hand_to_login_screen_function(const std::string& reply) {
  if (!login_var) return false;
  login_var->get_login_status(reply);
  return true;
}

void main::update_switch_user_function(const std::string& reply_var) {
  if (container_var) container_var->update_switch_user_function(reply_var);
}

void main::shake_function(const std::shared_ptr<rt::Tweenable>& item, int repeatCount, double strenght_) {
  struct direction {
    int x;
    int y;
  };
  // Down-right, up-right, down-left, up-left, up only, left only (y grows downwards).
  static constexpr direction directions[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, -1}, {-1, 0}};
  // Both ends can come up, so 5 is the last of the six directions; a longer table needs a higher
  // bound here.
  const auto [x_sign, y_sign] = directions[randomize(0, 5)];
  // The rest place is read before the first tween starts; the last tween goes back to it.
  const double x = item->tween_get("x").value_or(0);
  const double y = item->tween_get("y").value_or(0);
  rt::TweenProperties jerk;
  // A strength of 10 moves the item between 1 and 11 units; an axis with sign 0 is left out of the
  // jerk.
  if (x_sign) jerk.emplace_back("x", x + x_sign * (1 + random_fraction() * strenght_));
  if (y_sign) jerk.emplace_back("y", y + y_sign * (1 + random_fraction() * strenght_));
  const int jerks = std::max(1, repeatCount);
  rt::anim::to(item, 0.1, jerk, {.delay = 0.1, .ease = rt::Ease::expo_in_out, .repeat = jerks - 1});
  // Three jerks start at 0.1 s and last 0.1 s each, so the way back starts at (3 + 1) * 0.1 = 0.4
  // s, as they end.
  rt::anim::to(item, 0.1, {{"x", x}, {"y", y}}, {.delay = (jerks + 1) * 0.1, .ease = rt::Ease::expo_in_out});
}

std::mt19937_64& main::random_engine() {
  // One engine for the program, made at first use; a fixed seed through seed_random_function makes
  // the draws after it repeatable.
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

void main::seed_random_function(std::uint64_t seed) { random_engine().seed(seed); }

double main::random_fraction() { return std::uniform_real_distribution<double>(0, 1)(random_engine()); }

int main::randomize(double a, double b) {
  // Whole numbers from a to b, both included: for 0 and 5 a fraction of 0.5 gives 3, and one just
  // under 1 gives 5.
  return static_cast<int>(std::floor(random_fraction() * (b - a + 1)) + a);
}

void main::get_children_function(const std::string& path, std::vector<std::string>* array) {
  if (!array || !rt::fs::is_directory(path)) return;
  for (const auto& entry : rt::fs::list(path)) {
    // A link is listed, never walked: a link to a parent folder would never end.
    std::error_code unknown;
    if (rt::fs::is_directory(entry) && !std::filesystem::is_symlink(entry, unknown)) {
      // What a folder holds is listed before the folder itself, so the list can be deleted from
      // front to back.
      get_children_function(entry.string(), array);
    }
    array->push_back(entry.string());
  }
}

bool main::compare_xml_elements_function(const pugi::xml_node& reference_0_xml,
                                         const pugi::xml_node& reference_1_xml) {
  auto first = reference_0_xml.first_child();
  if (!first) return false;
  auto second = reference_1_xml.first_child();
  for (; first; first = first.next_sibling(), second = second.next_sibling()) {
    if (!second || !xml_processing_class::equal_trees_function(first, second)) return false;
  }
  return true;
}

bool main::check_xml_avaliability_function(const std::string& xml_name_var) {
  return rt::fs::exists(rt::fs::storage_root() / xml_processing_class::account_file_path(xml_name_var));
}

std::string main::trimWhitespace(std::optional<std::string_view> str) {
  if (!str) return "";
  auto begin = std::find_if_not(str->begin(), str->end(), is_blank);
  auto end = std::find_if_not(str->rbegin(), str->rend(), is_blank).base();
  // For text of blanks alone the first search stops at the end and the second at the start, so
  // begin lies after end.
  return begin < end ? std::string(begin, end) : "";
}

int main::count_words_function(std::string_view input) {
  int words = 0;
  bool in_word = false;
  for (char c : input) {
    // A word is counted at its first character, so " two  words " gives 2.
    if (!is_blank(c) && !in_word) ++words;
    in_word = !is_blank(c);
  }
  return words;
}

unsigned main::unit_color_converter_function(std::string_view string_) {
  unsigned colour = 0;
  // The first character is skipped whatever it is: "#FF8000" gives 0xFF8000. Reading stops at the
  // first character that is no hex digit, and with no digits the colour stays 0.
  if (!string_.empty()) std::from_chars(string_.data() + 1, string_.data() + string_.size(), colour, 16);
  return colour;
}

bool main::validate_function(const loose_value& item) {
  if (!item) return false;
  return std::visit(
      [](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // Text counts by being non-empty, so "0" is valid while the number 0 is not.
        if constexpr (std::is_same_v<T, std::string>) {
          return !value.empty();
        } else {
          return value != 0;
        }
      },
      *item);
}

}  // namespace app
