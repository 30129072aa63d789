#pragma once
// What the two speaking activities share around their speech exercise manager: starting it on the held
// book's unit for the signed-in child, the record clip's count-in and listening window, turning whatever
// ends a listening into an answer, the failures, and the way out.
//
// The window: when the child has heard the model voice the record clip counts in from frame 2; the manager
// listens 0.1 s after frame 30 (word mode) or at the frame labelled "green" (sentence mode); the clip waits
// on "green" for 5 s, then shows "recognising" and listening stops. The recognized words are the answer;
// "NOT_RECOGNIZED" gives the answer "~", and so do 8 s after the stop with no word from the recognizer;
// "TIME_OUT" and partial results are no answer. A result before "green" is thrown away and the count-in goes
// on again from frame 30. The window's timers run on the loop's own timers, so sweeps that complete every
// pending tween and delayed call (a tap, the pop game's reset after a reward) never cut a window short.
//
// A failure before the unit is ready shows its note, if its code has one. The download note leaves the
// child in the activity (`on_start_failed`); any other shuts the manager down and leaves the activity, so
// the child is back on the Say menu. Taken off the display by any way, the owner closes the window: its
// timers end, the manager is shut down and dropped (the recognizer lets go of the microphone), and nothing
// the manager says afterwards reaches the owner.

#include <functional>
#include <memory>
#include <string>

#include "app/ManagerEvent.h"
#include "app/sr_manager_package/SRManager.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/loop/loop.h"

namespace app {

class listening_window_class {
 public:
  static inline const std::string NOT_HEARD_ANSWER = "~";
  static constexpr int LISTEN_FRAME = 30;
  static constexpr double LISTEN_DELAY_SECONDS = 0.1;
  static constexpr double WINDOW_SECONDS = 5;
  static constexpr double RESULT_WAIT_SECONDS = 8;

  struct handlers_type {
    // The manager's download: its fraction of the whole job, 0 to 1.
    std::function<void(double fraction)> on_download;
    std::function<void()> on_initialized;
    // What the child said, or "~".
    std::function<void(const std::string& answer)> on_answer;
    // The window has closed; the recognizer is finishing.
    std::function<void()> on_recognising;
    // The unit could not be downloaded; the child stays and may leave by Home.
    std::function<void()> on_start_failed;
  };

  // `mode` is the manager's: 1 words, 0 sentences. `owner` is the activity, a child of the Say host.
  listening_window_class(rt::Container& owner, int mode, handlers_type handlers);
  ~listening_window_class();
  listening_window_class(const listening_window_class&) = delete;
  listening_window_class& operator=(const listening_window_class&) = delete;

  // Creates the manager and starts it on the held book's unit.
  void start_manager_function();
  // None before the start and once dropped.
  SRManager* manager() const { return sr_manager_var.get(); }

  // The record clip counts in from frame 2 and the window follows.
  void open_function(const std::shared_ptr<rt::Clip>& record);
  // Ends the count-in and the window where they are: no listening starts, no answer comes.
  void cancel_function();
  // Home: the loading overlay; the manager shuts down (once its listening has ended, when it listens) and
  // the Say host removes the owner.
  void leave_function();
  // The owner's teardown: the window ends, the manager is shut down and dropped.
  void close_function();

 private:
  void on_status(const ManagerEvent& event);
  void on_failure(const ManagerEvent& event);
  void on_end_of_listening(const ManagerEvent& event);
  void watch_record();
  void listen();
  void end_recording_function();
  void answer(const std::string& text);
  bool at_window() const;
  void cancel_timer(rt::Loop::Id& timer);
  void try_to_leave();
  void leave_now();
  void drop_manager();

  rt::Container& owner_var;
  int mode_var;
  handlers_type handlers_var;
  std::shared_ptr<SRManager> sr_manager_var;
  rt::EventDispatcher::ListenerId status_listener_var = 0;
  bool initialized_var = false;
  bool shut_down_var = false;
  bool leaving_var = false;
  // A listening was asked for and has not ended yet.
  bool awaiting_answer_var = false;
  int handling_events_var = 0;
  std::weak_ptr<rt::Clip> record_var;
  rt::Loop::Id watch_var = 0;
  bool listen_asked_var = false;
  rt::Loop::Id listen_timer_var = 0;
  rt::Loop::Id window_timer_var = 0;
  rt::Loop::Id result_timer_var = 0;
  std::shared_ptr<bool> alive_var = std::make_shared<bool>(true);
};

}  // namespace app
