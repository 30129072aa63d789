/*
 * Runs one speech manager for an activity and steps a record clip through count-in, listening and
 * answer. open_function sets a frame listener that watches the clip and starts the listening and
 * its timers, while the manager's reports come in through on_status. A finished listening goes to
 * answer, which clears the window's state before it tells the owner. Leaving is a round trip:
 * try_to_leave asks the manager to shut down, and if it refuses, the end of its listening asks
 * again. Posted calls that use the object first check a weak copy of alive_var.
 */
#include "app/say_package/listening_window_class.h"

#include <charconv>

#include "app/main.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/say_package/say_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/anim/anim.h"

namespace app {
namespace {

constexpr int count_in_frame = 2;
const std::string green_label = "green";
const std::string recognising_label = "recognising";
constexpr int activity_id = 1;
constexpr int app_type = 1;

// Text that does not start with a number gives 0, because from_chars leaves its target untouched
// on failure.
double fraction_of(const std::string& text) {
  double fraction = 0;
  std::from_chars(text.data(), text.data() + text.size(), fraction);
  return fraction;
}

}  // namespace

listening_window_class::listening_window_class(rt::Container& owner, int mode, handlers_type handlers)
    : owner_var(owner), mode_var(mode), handlers_var(std::move(handlers)) {}

listening_window_class::~listening_window_class() {
  // The frame listener and the timers capture a bare this, so they have to be cancelled before the
  // members go.
  close_function();
  *alive_var = false;
}

void listening_window_class::start_manager_function() {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var || !main::instance) return;
  const record& book = *container->held_bk_var;
  const record& account = main::instance->user_data_obj_var;
  sr_manager_var = std::make_shared<SRManager>();
  // Listening comes before Init so that a report raised during Init is not lost. The counter,
  // unlike a flag, stays above 0 until the outermost of nested reports has returned; drop_manager
  // relies on that.
  status_listener_var = sr_manager_var->add_status_listener([this](const ManagerEvent& event) {
    ++handling_events_var;
    on_status(event);
    --handling_events_var;
  });
  sr_manager_var->Init(read_whole_number(book, statics::BOOKS_LEVEL_STATICS),
                       read_whole_number(book, statics::BOOKS_UNIT_STATICS), mode_var,
                       read_whole_number(account.text(statics::LOCAL_STUDID_STATIC)).value_or(0),
                       activity_id, account.text(statics::LOCAL_USERTYPE_STATIC),
                       read_whole_number(book, statics::BOOKS_VERSION_STATICS), statics::app_php(), app_type,
                       account.text(statics::LOCAL_USERID_STATIC),
                       read_whole_number(book.text(statics::BOOKS_ID_STATICS)).value_or(0),
                       account.text(statics::LOCAL_STUDTEACH_STATIC));
}

void listening_window_class::on_status(const ManagerEvent& event) {
  const auto& type = event.METype();
  if (type == ManagerEvent::TYPE_ON_PROGRESS) {
    if (handlers_var.on_download) handlers_var.on_download(fraction_of(event.MEData));
  } else if (type == ManagerEvent::TYPE_INITIALIZED) {
    // Set before the handler runs, so a failure raised from inside it already counts as one after
    // the start and does not leave the activity.
    initialized_var = true;
    if (handlers_var.on_initialized) handlers_var.on_initialized();
  } else if (type == ManagerEvent::TYPE_ERROR) {
    on_failure(event);
  } else if (type == ManagerEvent::TYPE_ON_DESTROY) {
    drop_manager();
  } else if (type == ManagerEvent::TYPE_ON_RESULT || type == ManagerEvent::TYPE_NOT_RECOGNIZED) {
    // A partial result or the recognizer's time-out comes while the child may still speak: no answer.
    on_end_of_listening(event);
  }
}

// A failed upload during the start leaves the score stored and the manager going, so it is no reason to
// leave. The download note's OK leaves the child in the exercise, with Home as the way out; any other
// failure of the start (with a note of its own, or silent) leaves for the Say menu.
void listening_window_class::on_failure(const ManagerEvent& event) {
  say_class::error_type_function(event);
  if (initialized_var || event.MECode() == ManagerEvent::CODE_DISCONNECTED_FOR_UPLOAD) return;
  if (event.MECode() == ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD) {
    if (handlers_var.on_start_failed) handlers_var.on_start_failed();
    return;
  }
  // Out of the manager's own call chain, which must not lose its parts under it.
  std::weak_ptr<bool> alive = alive_var;
  rt::Loop::current().post([this, alive] {
    // Home may have been tapped between the post and this turn; leaving_var then shows that the
    // way out is already under way.
    if (alive.expired() || leaving_var) return;
    leaving_var = true;
    cancel_function();
    try_to_leave();
  });
}

void listening_window_class::on_end_of_listening(const ManagerEvent& event) {
  // While leaving, the end of a listening is no answer but the moment to ask for the shutdown
  // again, posted so that the manager can finish its report first.
  if (leaving_var) {
    std::weak_ptr<bool> alive = alive_var;
    rt::Loop::current().post([this, alive] {
      if (!alive.expired()) try_to_leave();
    });
    return;
  }
  // Drops late reports, such as a result that comes after the 8 s wait has already given "~".
  if (!awaiting_answer_var) return;
  const bool heard = event.METype() == ManagerEvent::TYPE_ON_RESULT;
  if (heard && !at_window()) {
    // Too early to be the child's answer: count in from frame 30 again and listen anew.
    awaiting_answer_var = false;
    cancel_timer(window_timer_var);
    if (auto record = record_var.lock()) record->go_to_and_play(LISTEN_FRAME);
    // Lets the watcher ask for a listening again; left true, word mode would count in without one.
    listen_asked_var = false;
    watch_record();
    return;
  }
  answer(heard ? event.MEData : NOT_HEARD_ANSWER);
}

void listening_window_class::open_function(const std::shared_ptr<rt::Clip>& record) {
  cancel_function();
  record_var = record;
  if (!record) return;
  record->go_to_and_play(count_in_frame);
  watch_record();
}

void listening_window_class::watch_record() {
  auto& loop = rt::Loop::current();
  if (watch_var != 0) loop.remove_frame_listener(watch_var);
  // Polls the clip on each frame until "green" is reached, then removes itself. A clip that has
  // gone ends the window without an answer.
  watch_var = loop.on_frame([this] {
    auto record = record_var.lock();
    if (!record) return cancel_function();
    const bool words = mode_var == SRGlobal::MODE_WORD;
    // The flag keeps later frames from starting further timers, and >= still catches the moment if
    // frame 30 itself is skipped.
    if (words && !listen_asked_var && record->current_frame() >= LISTEN_FRAME) {
      listen_asked_var = true;
      listen_timer_var = rt::Loop::current().call_after(LISTEN_DELAY_SECONDS, [this] {
        listen_timer_var = 0;
        listen();
      });
    }
    if (!at_window()) return;
    record->go_to_and_stop(green_label);
    rt::Loop::current().remove_frame_listener(watch_var);
    watch_var = 0;
    if (!words) listen();
    if (sr_manager_var) {
      window_timer_var = rt::Loop::current().call_after(WINDOW_SECONDS, [this] {
        window_timer_var = 0;
        end_recording_function();
      });
    }
  });
}

// False also when the clip is gone or has no "green" label. With "green" on frame 60, say, frame
// 59 is too early and 60 or later is in the window.
bool listening_window_class::at_window() const {
  auto record = record_var.lock();
  if (!record) return false;
  const auto green = record->frame_of(green_label);
  return green && record->current_frame() >= *green;
}

void listening_window_class::listen() {
  if (!sr_manager_var) return;
  // Set before Listen, so that a report raised within that call is not taken for a stale one.
  awaiting_answer_var = true;
  sr_manager_var->Listen();
}

void listening_window_class::end_recording_function() {
  // "recognising" must not lie before "green" in the clip: a result that arrives now is still
  // checked by at_window, and would otherwise restart the count-in.
  if (auto record = record_var.lock()) record->go_to_and_stop(recognising_label);
  if (sr_manager_var) sr_manager_var->StopListen();
  if (handlers_var.on_recognising) handlers_var.on_recognising();
  // A recognizer that never answers still gets the child an answer.
  result_timer_var = rt::Loop::current().call_after(RESULT_WAIT_SECONDS, [this] {
    result_timer_var = 0;
    answer(NOT_HEARD_ANSWER);
  });
}

void listening_window_class::answer(const std::string& text) {
  auto record = record_var.lock();
  // Cancelled before the handler is called, since the handler may open the next window, which a
  // later cancel would end.
  cancel_function();
  if (record) record->go_to_and_stop(1);
  if (handlers_var.on_answer) handlers_var.on_answer(text);
}

// Takes the id by reference and zeroes it, 0 meaning no timer; the timer callbacks zero their own
// id for the same reason.
void listening_window_class::cancel_timer(rt::Loop::Id& timer) {
  if (timer != 0) rt::Loop::current().cancel(timer);
  timer = 0;
}

// Can be called repeatedly. It does not stop the manager's listening, but with awaiting_answer_var
// cleared the report of it is ignored. record_var is kept, as leave_function still resets that
// clip.
void listening_window_class::cancel_function() {
  if (watch_var != 0) rt::Loop::current().remove_frame_listener(watch_var);
  watch_var = 0;
  cancel_timer(listen_timer_var);
  cancel_timer(window_timer_var);
  cancel_timer(result_timer_var);
  listen_asked_var = false;
  awaiting_answer_var = false;
}

void listening_window_class::leave_function() {
  if (leaving_var) return;
  leaving_var = true;
  cancel_function();
  if (auto record = record_var.lock()) record->go_to_and_stop(1);
  rt::anim::complete_all();
  // The gate stays closed during the wait for the manager; the Say host opens it again when it
  // removes the exercise.
  main::allow_click_function(false);
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  try_to_leave();
}

// A manager that is listening refuses: its listening is stopped, and the end of it asks again.
void listening_window_class::try_to_leave() {
  // shut_down_var remembers an accepted shutdown, so ShutDown is not asked for again here or in
  // close_function.
  if (!sr_manager_var || shut_down_var) return leave_now();
  if (sr_manager_var->ShutDown()) {
    shut_down_var = true;
    return leave_now();
  }
  sr_manager_var->StopListen();
}

void listening_window_class::leave_now() {
  owner_var.set_mouse_enabled(false);
  owner_var.set_mouse_children(false);
  if (auto* container = current_container_function()) container->reset_current_num_of_pop_times_function();
  // Kept last: the host removes the owner and lets go of it, which may destroy this object too.
  if (auto* host = as_opener(owner_var.parent())) host->clear_intereactivity_function();
}

void listening_window_class::close_function() {
  cancel_function();
  if (!sr_manager_var) return;
  // The manager is dropped next even if it refuses here, as the owner is going and cannot wait for
  // another try.
  if (!shut_down_var) shut_down_var = sr_manager_var->ShutDown();
  drop_manager();
}

// Dropping the manager lets the recognizer go of its decoder and the microphone. Inside the manager's own
// report it waits for the loop's next turn.
void listening_window_class::drop_manager() {
  if (!sr_manager_var) return;
  sr_manager_var->remove_listener(status_listener_var);
  // The move empties sr_manager_var at once, so manager() gives null while the posted copy may
  // still keep the object alive.
  auto dropped = std::move(sr_manager_var);
  if (handling_events_var > 0) rt::Loop::current().post([dropped] {});
}

}  // namespace app
