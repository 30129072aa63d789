/*
 * Keeps listeners in the order they were added and calls those of the event's type in that order.
 * Each dispatch runs over its own list of shared entries, so listeners can add or remove others,
 * or themselves, while it runs.
 */
#include "runtime/display/event_dispatcher.h"

#include <algorithm>

namespace rt {

EventDispatcher::ListenerId EventDispatcher::add_listener(std::string_view type, Listener listener) {
  ListenerId id = next_id_++;
  entries_.push_back(std::make_shared<Entry>(Entry{id, std::string(type), std::move(listener)}));
  return id;
}

void EventDispatcher::remove_listener(ListenerId id) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [id](const auto& entry) { return entry->id == id; });
  if (found == entries_.end()) return;
  // A dispatch under way holds the entry and skips it from now on.
  (*found)->removed = true;
  entries_.erase(found);
}

void EventDispatcher::remove_all_listeners() {
  for (auto& entry : entries_) entry->removed = true;
  entries_.clear();
}

bool EventDispatcher::has_listener(std::string_view type) const {
  return std::any_of(entries_.begin(), entries_.end(), [type](const auto& entry) { return entry->type == type; });
}

void EventDispatcher::dispatch(Event& event) {
  event.target_ = this;
  notify_listeners(event);
}

void EventDispatcher::notify_listeners(Event& event) {
  // Sharing the entries also keeps a listener's function alive while it runs, even if it removes
  // itself.
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (const auto& entry : entries_) {
    if (entry->type == event.type()) snapshot.push_back(entry);
  }
  event.current_target_ = this;
  for (const auto& entry : snapshot) {
    // Checked before each call, so an event that arrives already stopped this way reaches nobody
    // here.
    if (event.immediate_propagation_stopped()) break;
    if (!entry->removed) entry->listener(event);
  }
}

}  // namespace rt
