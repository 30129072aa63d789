/*
 * Shows the board, sends what the user typed and turns the reply into either a message frame or a
 * new stored account. A tap that sends locks the board until update_shared_data_function gets the
 * reply. An account reply goes through store_new_account, which moves the old xml folder aside,
 * empties the hub's documents and records and lets the hub write new files; the outcome comes back
 * later through a callback that keeps or undoes the change. After success the board fades and the
 * hub builds a new container, which takes this panel away with the old one.
 */
#include "app/login_package/switch_user_hidden_class.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/network_main_class.h"
#include "app/sr_manager_package/SRFilesManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/fs/storage.h"
#include "runtime/fs/synced_writer.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

constexpr int first_score_level = 0;
constexpr int last_score_level = 6;
constexpr int application_kind = 1;

bool holds(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Text that is no whole number counts as 0, so an odd id or score does not stop the document from
// being sent.
long long whole_or_zero(const std::string& text) { return read_whole_number(text).value_or(0); }

// Local time, no part padded: "2027-1-5 9:03:07" is "2027-1-5 9:3:7".
std::string unpadded_local_time() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 become 2027-1.
  return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
         std::to_string(local.tm_mday) + " " + std::to_string(local.tm_hour) + ":" +
         std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec);
}

// An account, not an error page or a status word: it names its student.
bool is_account_reply(const xml_document_ptr& reply) {
  return reply && !main::trimWhitespace(reply->document_element().child("studentID").text().get()).empty();
}

// The hub's account data, kept aside while a new account is stored, to be put back if storing fails.
struct hub_account {
  xml_document_ptr user_data;
  xml_document_ptr user_borrowed;
  account_record account;
  record_list categories;
  menu_data_record menu;
  int held_books = 0;

  static hub_account of(const main& hub) {
    // The values are matched to the fields by position; the two documents have the same type, so
    // swapping them would still compile.
    return {hub.user_data_xml_var, hub.user_borrowed_xml_var, hub.user_data_obj_var,
            hub.cat_data_array_var, hub.menu_data_obj_var, hub.current_num_of_books_var};
  }

  void restore_into(main& hub) const {
    hub.user_data_xml_var = user_data;
    hub.user_borrowed_xml_var = user_borrowed;
    hub.user_data_obj_var = account;
    hub.cat_data_array_var = categories;
    hub.menu_data_obj_var = menu;
    hub.current_num_of_books_var = held_books;
  }
};

}  // namespace

switch_user_hidden_class::switch_user_hidden_class() {
  set_name("switch_user_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

switch_user_hidden_class::~switch_user_hidden_class() = default;

void switch_user_hidden_class::build() {
  place_art();
  if (!board_) return;
  error_message_var = board_->get_child_as<rt::Clip>("error_message_var");
  current_user_field = board_->get_child_as<rt::TextField>("current_user_field");
  btn_comfirm = board_->get_child_by_name("btn_comfirm");
  loading_ui_var = board_->get_child_by_name("loading_ui_var");
  auto btn_cross = board_->get_child_by_name("btn_cross");
  // toggle_lock and the handlers below use these pieces without testing each again, so all must be
  // present first.
  if (!error_message_var || !current_user_field || !btn_comfirm || !loading_ui_var || !btn_cross) return;
  toggle_lock(false);
  if (parent()) parent()->bring_to_top(*this);
  hide_message();
  btn_comfirm->add_listener(rt::event_type::click, [this](rt::Event&) { confirm_tap(); });
  btn_cross->add_listener(rt::event_type::click, [this](rt::Event&) {
    if (auto* container = dynamic_cast<container_main_class*>(parent())) container->remove_switch_user_function();
  });
  if (main::instance) current_user_field->set_text(main::instance->user_data_obj_var.text(statics::LOCAL_USERID_STATIC));
  make_fields();
}

void switch_user_hidden_class::place_art() {
  const double width = main::stage_fullScreenWidth;
  const double height = main::stage_fullScreenHeight;
  auto& library = rt::AssetLibrary::current();
  cover_ = library.make_clip("black_screen_linkage").clip;
  board_ = library.make_clip("switch_user_board_linkage").clip;
  if (!cover_ || !board_) return;
  add_child(cover_);
  board_->set_name("switch_user_board_var");
  board_->set_scale(height / board_->height());
  // The board first fills the height; if that makes it too wide, its unscaled width decides. On a
  // 600 by 900 screen an 800 by 600 board gets 1.5 and is 1200 wide, so the scale becomes 500 /
  // 800 = 0.625.
  if (board_->width() > width) board_->set_scale(width * 5 / 6 / (board_->width() / board_->scale_x()));
  board_->set_position((width - board_->width()) / 2, (height - board_->height()) / 2);
  board_->go_to_and_stop(1);
  add_child(board_);
  lift_ = hub_view_slide::lift_keeping_top_of(*board_, height / 3.5);
  // Down to the bottom of the lifted screen too: nothing beneath the panel shows or takes a tap.
  cover_->set_scale_x(width / cover_->width());
  // With a height of 768 and a lift of 200 the cover is 968 high and still reaches the bottom edge
  // when the view has moved up by 200.
  cover_->set_scale_y((height + lift_) / cover_->height());
}

void switch_user_hidden_class::make_fields() {
  auto id_field = board_->get_child_as<rt::TextField>("username_field");
  auto secret_field = board_->get_child_as<rt::TextField>("password_field");
  if (!id_field || !secret_field) return;
  for (const auto& field : {id_field, secret_field}) {
    field->set_restrict(statics::app_login_input_restriction);
    listen_to_keyboard(field);
  }
  username_field = std::make_unique<placeholder_field>(id_field, DEFAULT_USERNAME, placeholder_field::kind::plain);
  password_field =
      std::make_unique<placeholder_field>(secret_field, DEFAULT_PASSWORD, placeholder_field::kind::password);
  for (auto* field : {username_field.get(), password_field.get()}) {
    field->on_focus_in = [this] { slide_.jump_to_after(-lift_, slide_seconds); };
    // The last argument keeps the gate open as for the keyboard below: the tap that takes the
    // focus away may be the one on confirm.
    field->on_focus_out = [this] { slide_.slide_to(0, slide_seconds, 0, false); };
  }
}

// On every system: the board sits in the middle of the screen, where the keyboard comes up.
void switch_user_hidden_class::listen_to_keyboard(const std::shared_ptr<rt::TextField>& field) {
  field->add_listener(rt::event_type::keyboard_shown,
                      [this](rt::Event&) { slide_.slide_to(-lift_, slide_seconds); });
  // The gate stays open: the tap that hides the keyboard (the confirm button's) must still land.
  field->add_listener(rt::event_type::keyboard_hidden,
                      [this](rt::Event&) { slide_.slide_to(0, slide_seconds, slide_seconds, false); });
}

void switch_user_hidden_class::confirm_tap() {
  if (!main::instance || !username_field || !password_field) return;
  const std::string new_id = username_field->text();
  // Tested before the placeholders, so typing the current id is answered here without a password
  // and without a request.
  if (main::instance->user_data_obj_var.text(statics::LOCAL_USERID_STATIC) == new_id) {
    update_shared_data_function("ALREADYIN");
    // shake_function takes the field's place at the call as its rest; starting again in mid-shake
    // would leave the field off its place.
    if (!rt::anim::is_tweening(*current_user_field)) main::instance->shake_function(current_user_field, 3, 10);
    return;
  }
  if (username_field->shows_placeholder() || password_field->shows_placeholder()) return;
  // Locked before sending, so a second tap cannot send the same switch twice; the reply unlocks
  // the board.
  toggle_lock(true);
  hide_message();
  // The user type comes from the server's account document: bytes that are no UTF-8 are replaced.
  if (!network_main_class::instance) return;
  network_main_class::instance->switch_user_function(
      switch_user_document().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

nlohmann::json switch_user_hidden_class::defineNewUser(const std::string& new_id, const std::string& password,
                                                       const std::string& account_kind,
                                                       const std::string& level) {
  return {{"newUserID", new_id},
          {"newUserPassword", password},
          {"talvOrIndv", account_kind},
          {"appLevel", level},
          {"primaryWithStarter", statics::app_withStarter},
          {"versionnumber", statics::app_internal_version},
          {"prefix", statics::app_bundle_prefix}};
}

// The array holds the new user, then the current one, then the scores if there are any; a user
// without scores sends two objects.
nlohmann::json switch_user_hidden_class::switch_user_document() const {
  const account_record& account = main::instance->user_data_obj_var;
  const long long student = whole_or_zero(account.text(statics::LOCAL_STUDID_STATIC));
  const std::string& user_type = account.text(statics::LOCAL_USERTYPE_STATIC);
  nlohmann::json document = nlohmann::json::array();
  document.push_back(defineNewUser(username_field->text(), password_field->text(), "talvor", statics::app_level));
  document.push_back({{"userIdx", student}, {"userType", user_type}});
  nlohmann::json scores = nlohmann::json::array();
  for (int level = first_score_level; level <= last_score_level; ++level) {
    for (const auto& item : SRFilesManager::GetAllScoresInALevel(level, student, user_type, application_kind,
                                                                 account.text(statics::LOCAL_STUDTEACH_STATIC))) {
      scores.push_back({{"id", whole_or_zero(item->text(SRGlobal::OBJ_ID_PROPERTY_NAME))},
                        {"score", whole_or_zero(item->text(SRGlobal::OBJ_SCORE_PROPERTY_NAME))},
                        {"datetime", unpadded_local_time()}});
    }
  }
  if (!scores.empty()) document.push_back({{"scores", scores}, {"about", "speechScores"}});
  return document;
}

void switch_user_hidden_class::update_shared_data_function(const std::string& reply_var) {
  shared_data_var = reply_var;
  // Any reply ends the wait, a failure word as much as an account, so the board unlocks before the
  // cases split.
  toggle_lock(false);
  // The words are looked for anywhere in the text and before it is parsed; the first match in this
  // order decides the frame.
  if (holds(reply_var, "INVALIDUSER") || holds(reply_var, "INVALIDDATA")) return show_message("frame_invalid");
  if (holds(reply_var, "IOERROR")) return show_message("frame_connection");
  if (holds(reply_var, "STREAMERROR")) {
    // For "STREAMERROR_404" the underscore is at 11 and the code shown is "404". Without one, npos
    // + 1 wraps to 0 and the whole reply is shown.
    auto underscore = reply_var.find('_');
    return show_message("frame_notfound", reply_var.substr(underscore + 1));
  }
  if (holds(reply_var, "ALREADYIN")) return show_message("frame_already");
  // The files are written later, and the user may have closed the panel by then; the weak pointer
  // neither keeps it alive nor touches a dead one.
  auto stored = [self = weak_from_this()](bool account_stored) {
    auto panel = std::dynamic_pointer_cast<switch_user_hidden_class>(self.lock());
    if (!panel) return;
    if (!account_stored) return panel->show_message("frame_notfound");
    panel->hide_message();
    panel->switch_user_ok_function();
  };
  // False means that no write was started, so `stored` will not run and the message is shown from
  // here.
  if (!store_new_account(xml_processing_class::parse_function(reply_var), stored)) show_message("frame_notfound");
}

bool switch_user_hidden_class::store_new_account(const xml_document_ptr& reply,
                                                 std::function<void(bool stored)> stored) {
  if (!main::instance || !username_field || !is_account_reply(reply)) return false;
  main& hub = *main::instance;
  // The last user's saves land in its own folder before the folder is set aside.
  rt::Loop::current().service<rt::fs::SyncedWriter>().flush();
  const auto root = rt::fs::storage_root();
  const auto folder = root / "xml";
  const auto set_aside = root / "xml_previous";
  std::error_code failed;
  // A folder left from an earlier switch would make the rename fail, since a directory cannot be
  // moved onto one that has files in it.
  rt::fs::remove_all(set_aside);
  if (rt::fs::exists(folder)) std::filesystem::rename(folder, set_aside, failed);
  // The stored folder and the hub's records are still as they were, so there is nothing to undo.
  if (failed) return false;
  // The hub's data is captured at this line, so it must stay above the resets below; later it
  // would save empty records.
  auto put_back = [folder, set_aside, previous = hub_account::of(hub)] {
    rt::fs::remove_all(folder);
    std::error_code ignored;
    if (rt::fs::exists(set_aside)) std::filesystem::rename(set_aside, folder, ignored);
    if (main::instance) previous.restore_into(*main::instance);
  };
  // The new account is stored as a first login on the device: new documents, no version purge.
  hub.user_data_xml_var = nullptr;
  hub.user_borrowed_xml_var = nullptr;
  hub.user_data_obj_var.clear();
  hub.menu_data_obj_var.clear();
  // The hub is told not to open the container itself: switch_user_ok_function does that after the
  // success view.
  const bool account = hub.post_process_device_data_function(
      reply, username_field->text(), false,
      [put_back, set_aside, stored = std::move(stored)](bool written) {
        if (written) {
          rt::fs::remove_all(set_aside);
        } else {
          // Files and records are back before the panel hears of the failure and shows its
          // message.
          put_back();
        }
        stored(written);
      });
  // The callback does not run in this case, so the undoing falls to this line.
  if (!account) put_back();
  return account;
}

void switch_user_hidden_class::switch_user_ok_function() {
  hide_message();
  const std::string new_id = username_field ? username_field->text() : "";
  if (password_field) password_field->show_placeholder();
  if (username_field) username_field->show_placeholder();
  board_->go_to_and_stop(2);
  if (auto user_field = board_->get_child_as<rt::TextField>("user_field")) user_field->set_text(new_id);
  // The board stays two seconds and fades for one; the rebuild then removes the old container with
  // this panel in it.
  rt::anim::to(board_, fade_seconds, {{"alpha", 0}}, {.delay = success_view_seconds, .on_complete = [] {
                 if (main::instance) main::instance->init_container_function();
               }});
}

void switch_user_hidden_class::toggle_lock(bool locked) {
  if (!board_ || !btn_comfirm) return;
  btn_comfirm->set_visible(!locked);
  loading_ui_var->set_visible(locked);
  board_->set_mouse_enabled(!locked);
  // The cross sits on the board, so the panel cannot be closed with it while a reply is awaited.
  board_->set_mouse_children(!locked);
}

void switch_user_hidden_class::show_message(const std::string& frame_label, const std::string& error_code) {
  error_message_frame_var = frame_label;
  if (!error_message_var) return;
  error_message_var->go_to_and_stop(frame_label);
  error_message_var->set_visible(true);
  // Set on each call, so the code of an earlier message does not stay under a new frame.
  if (auto code_field = error_message_var->get_child_as<rt::TextField>("error_id_var")) {
    code_field->set_text(error_code);
  }
}

void switch_user_hidden_class::hide_message() {
  if (error_message_var) error_message_var->set_visible(false);
}

void switch_user_hidden_class::tear_down() {
  // Cleared while the text fields still exist, before the children go; either wrapper is null when
  // make_fields stopped early.
  for (auto* field : {username_field.get(), password_field.get()}) {
    if (field) field->clear();
  }
  username_field.reset();
  password_field.reset();
  remove_children();
  cover_ = nullptr;
  board_ = nullptr;
  error_message_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

}  // namespace app
