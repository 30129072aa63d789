#pragma once
// Listeners by event type. A listener removed while an event is being dispatched is only marked and skipped;
// one added during a dispatch hears the next event, not this one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/event.h"

namespace rt {

class EventDispatcher {
 public:
  using ListenerId = std::uint64_t;  // 0 is never handed out
  using Listener = std::function<void(Event&)>;

  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerId add_listener(std::string_view type, Listener listener);
  void remove_listener(ListenerId id);
  void remove_all_listeners();
  bool has_listener(std::string_view type) const;

  // Sends the event to this dispatcher's listeners (display objects also bubble it up their ancestors).
  virtual void dispatch(Event& event);
  void dispatch(std::string_view type) {
    Event event(type);
    dispatch(event);
  }

 protected:
  // Runs this dispatcher's listeners for the event with this dispatcher as current target.
  void notify_listeners(Event& event);
  static void set_target(Event& event, EventDispatcher* target) { event.target_ = target; }

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId next_id_ = 1;
};

}  // namespace rt
