/*
 * Builds the join prompt when it comes onto the display and takes it down when it leaves, with the
 * button, the scanner context and two delayed calls living only in between. A tap leads to the
 * scanner, whose answer comes back later through the status listener. A result is parsed and
 * handed to the nearest ancestor that is a classroom screen; this code then leaves the loading
 * overlay up, while a cancel lowers it.
 */
#include "app/networking_package/teacher_code_qr_mode_class.h"

#include "app/misc_package/hub_services.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/networking_package/classroom_address.h"
#include "app/networking_package/classroom_screen_interface.h"
#include "runtime/anim/anim.h"
#include "runtime/ext/qr/qr_scanner.h"

namespace app {
namespace {

constexpr double overlay_stop_again_seconds = 0.25;
constexpr double warm_up_seconds = 0.24;

void stop_overlay() {
  if (hub_services::instance) hub_services::instance->stop_progress_function();
}

}  // namespace

teacher_code_qr_mode_class::teacher_code_qr_mode_class() {
  set_name("teacher_code_qr_mode_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { teardown(); });
}

void teacher_code_qr_mode_class::build() {
  join_button_var = still_art_function("btn_join_group_linkage");
  if (join_button_var) {
    join_button_var->set_name("join_button_var");
    // Brings the button to a fifth of the screen's width: art 400 wide on a screen of 1000 gets
    // the scale 0.5 and shows 200 wide.
    join_button_var->set_scale(hub_services::stage_fullScreenWidth / 5 / join_button_var->width());
    add_child(join_button_var);
    join_listener_ = join_button_var->add_listener(rt::event_type::click, [this](rt::Event&) { join_click_function(); });
  }
  scanner_var = rt::ExtensionContext::create(rt::QrScanner::extension_id, rt::QrScanner::context_type);
  // The listener is attached before the first call to the scanner, so no status can come unheard.
  if (scanner_var) scanner_var->on_status([this](const rt::StatusEvent& event) { scanner_status_function(event); });
  stop_overlay();
  // Stops the overlay a second time a moment later, in case it was raised again after the direct
  // stop above.
  overlay_stop_ = rt::anim::delayed_call(overlay_stop_again_seconds, [] { stop_overlay(); });
  warm_up_ = rt::anim::delayed_call(warm_up_seconds, [this] {
    if (scanner_var) scanner_var->call("warmUp");
  });
}

// The warm-up call and the click listener hold a bare `this`, so both are ended here, before the
// prompt can be destroyed.
void teacher_code_qr_mode_class::teardown() {
  rt::anim::stop(overlay_stop_);
  rt::anim::stop(warm_up_);
  if (join_button_var) {
    join_button_var->remove_listener(join_listener_);
    remove_child(*join_button_var);
    join_button_var.reset();
  }
  if (scanner_var) scanner_var->dispose();
  scanner_var.reset();
}

void teacher_code_qr_mode_class::join_click_function() {
  if (hub_services::instance) hub_services::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  if (scanner_var) scanner_var->call("open", {CANCEL_CAPTION});
}

void teacher_code_qr_mode_class::scanner_status_function(const rt::StatusEvent& event) {
  if (event.code == rt::QrScanner::result_code) {
    scan_result_function(event.level);
  } else if (event.code == rt::QrScanner::cancelled_code) {
    stop_overlay();
  }
}

// The link checks the address and the port before it connects.
void teacher_code_qr_mode_class::scan_result_function(const std::string& text) {
  const auto address = read_scanned_address(text);
  if (auto* screen = holder()) screen->connect_qr_function(address.ip, address.port);
}

// Starts at the direct parent, so the innermost classroom screen wins; null outside of one, and
// the scan result is then dropped.
classroom_screen_interface* teacher_code_qr_mode_class::holder() const {
  for (auto* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
    if (auto* screen = dynamic_cast<classroom_screen_interface*>(ancestor)) return screen;
  }
  return nullptr;
}

}  // namespace app
