/*
 * Lays out a message clip over a veil, fills it for the error at hand and acts on its OK. The clip
 * is built hidden when the container reaches the stage; `update_error_message_function` then shows
 * it. `error_type_var` carries the type from there to the OK handler, and the connection re-test
 * may change it in between. `note_number_` rises on each new note and each OK, which makes an
 * older re-test answer stale.
 */
#include "app/error_package/error_container_class.h"

#include "app/misc_package/hub_services.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/display/text_field.h"
#include "runtime/ext/extension_context.h"
#include "runtime/ext/permissions/runtime_permissions.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

void open_settings_and_quit() {
  auto permissions = rt::ExtensionContext::create(rt::RuntimePermissions::extension_id,
                                                  rt::RuntimePermissions::context_type);
  // Without the permissions extension the settings stay closed, but the app still quits.
  if (permissions) permissions->call("openSettings");
  rt::Loop::current().service<rt::Device>().quit();
}

}  // namespace

error_container_class::error_container_class() {
  set_name("error_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void error_container_class::build() {
  error_messages_var = rt::AssetLibrary::current().make_clip("error_messages_linkage").clip;
  if (!error_messages_var) return;
  error_messages_var->set_name("error_messages_var");
  const double width = hub_services::stage_fullScreenWidth;
  const double height = hub_services::stage_fullScreenHeight;
  // Measured before the veil grows: the art's veil lies within the message.
  const rt::Rect note = error_messages_var->local_bounds();
  // The message takes two thirds of the screen's width. On a screen 1200 wide, a note 400 wide
  // with its left edge at -200 gets scale 2 and `left` = 200 + 400 = 600, so its edge lands at 600
  // - 400 = 200 and leaves 200 free on both sides.
  const double scale = width / 1.5 / note.width;
  error_messages_var->set_scale(scale);
  const double left = (width - note.width * scale) / 2 - note.x * scale;
  const double top = (height - note.height * scale) / 2 - note.y * scale;
  error_messages_var->set_position(left, top);
  if (auto veil = error_messages_var->get_child_by_name("black_screen_var")) {
    // The veil is a child of the scaled message, so screen sizes are divided by the scale: 1.5 *
    // 1200 / 2 = 900 units cover 1800 on the screen. The size is set first because the centring
    // reads it back.
    veil->set_width(1.5 * width / scale);
    veil->set_height(1.5 * height / scale);
    veil->set_position((width / 2 - left) / scale - veil->width() / 2, (height / 2 - top) / scale - veil->height() / 2);
  }
  message_text_var = error_messages_var->get_child_as<rt::Clip>("message_text_var");
  btn_ok = error_messages_var->get_child_by_name("btn_ok");
  show_frame(error_type_var, "");
  set_ok_shown(true);
  error_messages_var->set_visible(false);
  add_child(error_messages_var);
}

bool error_container_class::shown() const {
  return error_messages_var && error_messages_var->visible();
}

void error_container_class::update_error_message_function(int type_var, const std::string&,
                                                           std::optional<std::string> error_id) {
  // Raised before the re-test starts, so that the re-test takes this note's number.
  ++note_number_;
  error_type_var = type_var;
  const std::string code = error_id.value_or("");
  if (error_messages_var) {
    error_messages_var->set_visible(true);
    if (type_var == statics::ERROR_TYPE_CONNECTION) retest_connection(code);
    show_frame(type_var, code);
    // Storage that is full stays so until someone frees it: its note is no place to keep the child.
    set_ok_shown(type_var != statics::ERROR_TYPE_UPDATE);
  }
  // Progress stops even when the note has no clip to show.
  if (hub_services::instance) hub_services::instance->stop_progress_function();
}

void error_container_class::retest_connection(const std::string& error_id) {
  // `shared_from_this` needs the container to be held by a shared pointer already. The weak copy
  // lets the container go while the answer is still out.
  std::weak_ptr<rt::DisplayObject> weak = shared_from_this();
  const unsigned asked_by = note_number_;
  hub_services::check_for_internet_function(
      [this, weak, asked_by, error_id](bool reachable) {
        // `weak.expired()` must stand before the members, which are gone with the container. If
        // note 5 asked and its OK raised the number to 6, the late answer is dropped.
        if (!reachable || weak.expired() || asked_by != note_number_ || !shown()) return;
        // The type changes along with the frame, so the OK then acts for the stream note.
        error_type_var = statics::ERROR_TYPE_STREAM;
        show_frame(error_type_var, error_id);
      },
      false);
}

void error_container_class::show_frame(int type_var, const std::string& error_id) {
  if (!message_text_var) return;
  message_text_var->go_to_and_stop("frame_error_" + std::to_string(type_var));
  if (auto code = message_text_var->get_child_as<rt::TextField>("error_id_var")) code->set_text(error_id);
}

void error_container_class::set_ok_shown(bool shown) {
  if (!btn_ok) return;
  btn_ok->set_visible(shown);
  // An id of 0 means no listener. Without this check, showing the OK twice would add a second
  // listener and one click would run the handler twice.
  if (shown && ok_listener_ == 0) {
    ok_listener_ = btn_ok->add_listener(rt::event_type::click, [this](rt::Event&) { error_message_click_ok_function(); });
  } else if (!shown && ok_listener_ != 0) {
    btn_ok->remove_listener(ok_listener_);
    ok_listener_ = 0;
  }
}

void error_container_class::error_message_click_ok_function() {
  // Closing the note also outdates a re-test it may have started.
  ++note_number_;
  if (error_messages_var) error_messages_var->set_visible(false);
  switch (error_type_var) {
    case statics::ERROR_TYPE_CONNECTION:
    case statics::ERROR_TYPE_MISSING:
    case statics::ERROR_TYPE_MICROPHONE:
    case statics::ERROR_TYPE_INVALID_ITEM:
    case statics::ERROR_TYPE_STREAM:
      if (hub_services::instance) hub_services::instance->rebuild_container_function();
      break;
    case statics::ERROR_TYPE_BORROW_INTERVAL:
      if (hub_services::instance) hub_services::instance->stop_progress_function();
      break;
    case statics::ERROR_TYPE_QUIZ_DOWNLOAD:
    case statics::ERROR_TYPE_QUIZ_UPLOAD:
      if (hub_services::instance) hub_services::instance->rebuild_book_hub_function();
      break;
    case statics::ERROR_TYPE_PERMISSIONS:
      open_settings_and_quit();
      break;
    case statics::ERROR_TYPE_INVALID_USER:
      if (hub_services::instance) hub_services::instance->logout_user_function(false);
      break;
    // A type without a case has no action beyond hiding the note.
    default:
      break;
  }
}

}  // namespace app
