/*
 * Runs the sign-in screen from the moment it enters the stage until it leaves. Entering the stage
 * builds the art, the error clip and the two input fields. A login tap then reads the fields,
 * locks the panel and passes the credentials to the network client. The reply comes back through
 * get_login_status, which either shows a failure frame and unlocks the panel or hands the reply to
 * main. The editable_ flag ties the two halves together: while a login is under way it also stops
 * keyboard events from moving the view.
 */
#include "app/login_package/login_main_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/assets/asset_library.h"

namespace app {
namespace {

// Compared as a whole string in get_login_status, whereas the other failure words are searched for
// inside the reply.
const std::string refused_connection =
    "Could not connect: No connection could be made because the target machine actively refused it.";

bool holds(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

// The text after the first "_" of a stream-error word: "#" and the error number.
std::string error_code_of(const std::string& word) {
  // "STREAMERROR_#12" gives "#12"; a word without an underscore gives "", which blanks the code
  // field.
  auto underscore = word.find('_');
  return underscore == std::string::npos ? "" : word.substr(underscore + 1);
}

}  // namespace

login_main_class::login_main_class() {
  set_name("login_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

login_main_class::~login_main_class() = default;

std::shared_ptr<rt::Clip> login_main_class::add_art(const std::string& class_name) {
  // The clip may be null, so callers test the result before they size or place it.
  auto art = rt::AssetLibrary::current().make_clip(class_name).clip;
  if (art) add_child(art);
  return art;
}

void login_main_class::build() {
  // Must be set before make_fields, which reads it to decide whether the fields listen for the
  // keyboard.
  android_ = statics::CURRENT_OS_STATIC().find(statics::OS_ANDROID_STATIC) != std::string::npos;
  place_pictures();
  if (!panel_) return;
  error_message_var = panel_->get_child_as<rt::Clip>("error_message_var");
  btn_login_var = panel_->get_child_by_name("btn_login_var");
  loading_bar_var = panel_->get_child_by_name("loading_bar_var");
  // With a piece missing, the build stops before the fields exist; login_tap tests for them and
  // sends nothing.
  if (!error_message_var || !btn_login_var || !loading_bar_var) return;
  loading_bar_var->set_visible(false);
  error_message_var->set_visible(false);
  btn_login_var->set_button_mode(true);
  btn_login_var->add_listener(rt::event_type::click, [this](rt::Event&) { login_tap(); });
  make_fields();
  place_version_tag();
  // An error set before the screen was built could not be drawn, as show_message returns without
  // its clip. The frame label was kept, so the message appears now.
  if (!error_message_frame_var.empty()) show_message();
}

void login_main_class::place_pictures() {
  const double width = main::stage_fullScreenWidth;
  const double height = main::stage_fullScreenHeight;
  const double gap = statics::app_gap;
  if (auto background = add_art("login_bg_linkage")) {
    // The scale is the target size over the present size: a 1280-wide stage and 640-wide art give
    // 2. Width and height are fitted separately, so the picture fills the stage even if its
    // proportions change.
    background->set_scale_x(width / background->width());
    background->set_scale_y(height / background->height());
  }
  double left_factor = 1;
  if (auto left = add_art("login_kid_left_linkage")) {
    left_factor = height / left->height();
    left->set_scale(left_factor);
  }
  if (auto right = add_art("login_kid_right_linkage")) {
    right->set_scale_y(height / right->height());
    // Takes the left picture's factor so that both are stretched alike across; it stays 1 if the
    // left art is absent. The x position below needs the scaled width, so it is set last.
    right->set_scale_x(left_factor);
    right->set_x(width - right->width());
  }
  // Stands in for the logo's lower edge when there is no logo, so the panel can still be placed.
  double logo_bottom = gap;
  if (auto logo = add_art("login_primary_logo_linkage")) {
    logo->set_scale((height / 2 - 6 * gap) / logo->height());
    logo->set_position((width - logo->width()) / 2, gap);
    logo_bottom = gap + logo->height();
  }
  panel_ = add_art("login_panel_linkage");
  if (!panel_) return;
  panel_->set_name("login_panel_var");
  // The panel takes the height left under the logo. With height 720 and gap 10, the logo is 300
  // high and ends at 310; the panel is 370 high, starts at 338 and ends at 708.
  panel_->set_scale((height - 4 * gap - logo_bottom) / panel_->height());
  panel_->set_position((width - panel_->width()) / 2, logo_bottom + 2.8 * gap);
}

void login_main_class::place_version_tag() {
  auto tag = add_art("version_tag_short_linkage");
  if (!tag) return;
  const double gap = statics::app_gap;
  tag->set_scale((main::stage_fullScreenWidth / 10 - 4 * gap) / tag->width());
  tag->set_position(gap / 2, gap / 3);
  if (auto version = tag->get_child_as<rt::TextField>("version_var")) {
    version->set_text("v " + statics::get_version_function());
  }
}

void login_main_class::make_fields() {
  auto id_field = panel_->get_child_as<rt::TextField>("username_field_var");
  auto password_field = panel_->get_child_as<rt::TextField>("password_field_var");
  if (!id_field || !password_field) return;
  // Set on the raw text fields, before the wrappers below put their placeholders in.
  for (const auto& field : {id_field, password_field}) {
    field->set_restrict(statics::app_login_input_restriction);
    field->set_background(true);
    field->set_background_color(0xFFFFFF);
    if (android_) listen_to_keyboard(field);
  }
  username_field_var =
      std::make_unique<placeholder_field>(id_field, default_username_var, placeholder_field::kind::plain);
  password_field_var = std::make_unique<placeholder_field>(password_field, default_password_var,
                                                           placeholder_field::kind::password);
  for (auto* field : {username_field_var.get(), password_field_var.get()}) {
    field->on_focus_in = [this] { hide_error_function(); };
    field->on_focus_out = [this] { field_left(); };
  }
}

void login_main_class::listen_to_keyboard(const std::shared_ptr<rt::TextField>& field) {
  // The listener is stored in the field itself, so it holds a plain pointer; a captured shared_ptr
  // would make the field keep itself alive.
  rt::TextField* shown_by = field.get();
  field->add_listener(rt::event_type::keyboard_shown, [this, shown_by](rt::Event&) {
    if (editable_) keyboard_shown(*shown_by);
  });
  field->add_listener(rt::event_type::keyboard_hidden, [this](rt::Event&) {
    if (editable_) keyboard_hidden();
  });
}

void login_main_class::keyboard_shown(const rt::TextField& field) {
  // The result is a positive lift, negated below to move the view up. For a stage 1000 high and a
  // field at y 50, the second argument is 400 + 50 = 450.
  keyboard_height =
      hub_view_slide::lift_keeping_top_of(*panel_, main::stage_fullScreenHeight / 2.5 + field.y());
  slide_.slide_to(-keyboard_height, slide_seconds);
}

// The gate stays open: the tap that hides the keyboard (the login button's) must still land.
void login_main_class::keyboard_hidden() { slide_.slide_to(0, slide_seconds, 0, false); }

void login_main_class::field_left() {
  // Leaving a field while the view is at rest starts no slide.
  if (hub_view_slide::offset() != 0) slide_.slide_to(0, slide_seconds, slide_seconds, false);
}

void login_main_class::login_tap() {
  // The view returns to rest even if the tap then sends nothing.
  slide_.set_now(0);
  if (!username_field_var || !password_field_var) return;
  // Kept in a member because get_login_status needs the id again when the reply arrives.
  username_var = username_field_var->text();
  if (username_field_var->shows_placeholder() || password_field_var->shows_placeholder()) return;
  hide_error_function();
  // Locked before the request goes out, so that a reply handled during the call would unlock the
  // panel last, not be undone by this lock.
  toggle_edit_function(false);
  if (network_main_class::instance) {
    network_main_class::instance->login_function(username_var, password_field_var->text(),
                                                 statics::PROMPT_LOGIN);
  }
}

void login_main_class::toggle_edit_function(bool editable) {
  editable_ = editable;
  if (!panel_) return;
  btn_login_var->set_visible(editable);
  loading_bar_var->set_visible(!editable);
  panel_->set_mouse_enabled(editable);
  panel_->set_mouse_children(editable);
  for (auto* field : {username_field_var.get(), password_field_var.get()}) {
    // A detached field ignores focus changes, so losing focus through the lock neither restores a
    // placeholder nor hides a message.
    if (field) field->set_attached(editable);
  }
}

void login_main_class::get_login_status(const std::string& reply) {
  // Handing an account on removes this screen from the hub; it must outlive its own handling.
  auto keep_alive = shared_from_this();
  if (holds(reply, "INVALIDUSER") || holds(reply, "INVALIDDATA")) {
    edit_error_message_var("frame_invalid", "");
  } else if (holds(reply, network_main_class::IOERROR) || reply == refused_connection) {
    edit_error_message_var("frame_connection", "");
  } else if (holds(reply, "STREAMERROR")) {
    edit_error_message_var("frame_notfound", error_code_of(reply));
  } else if (main::instance && main::instance->post_process_device_data_function(
                                    reply, username_var, true, [self = weak_from_this()](bool stored) {
                                      auto screen = std::dynamic_pointer_cast<login_main_class>(self.lock());
                                      if (screen && !stored) screen->refuse_sign_in();
                                    })) {
    // The reply was taken on, so the panel stays locked. If the callback later reports that
    // nothing was stored, refuse_sign_in unlocks it; the weak pointer makes that a no-op once the
    // screen is gone.
    return;
  } else {
    // Neither a status word nor an account: nothing was written, and the user may try again.
    return refuse_sign_in();
  }
  toggle_edit_function(true);
}

void login_main_class::refuse_sign_in() {
  edit_error_message_var("frame_notfound", "");
  toggle_edit_function(true);
}

void login_main_class::edit_error_message_var(const std::string& frame_label, const std::string& error_code) {
  // Stored before drawing, so that build can show the message if the clip does not exist yet.
  error_message_frame_var = frame_label;
  error_code_var = error_code;
  show_message();
}

void login_main_class::show_message() {
  if (!error_message_var) return;
  error_message_var->go_to_and_stop(error_message_frame_var);
  error_message_var->set_visible(true);
  // A code left from an earlier failure is not this one's.
  if (auto code_field = error_message_var->get_child_as<rt::TextField>("error_id_var")) {
    code_field->set_text(error_code_var);
  }
}

void login_main_class::hide_error_function() {
  if (error_message_var) error_message_var->set_visible(false);
}

void login_main_class::tear_down() {
  // The text lives in the text field, not in the wrapper, so it must be emptied while the wrapper
  // is still there to reach it.
  for (auto* field : {username_field_var.get(), password_field_var.get()}) {
    if (field) field->clear();
  }
  username_field_var.reset();
  password_field_var.reset();
  remove_children();
  panel_ = nullptr;
  error_message_var = nullptr;
  btn_login_var = nullptr;
  loading_bar_var = nullptr;
}

}  // namespace app
