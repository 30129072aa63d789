/*
 * Wraps job reports in status events and dispatches them, telling the sender afterwards whether it
 * still exists. The specialised sends all pass through Send, which reads a shared flag that the
 * destructor turns false.
 */
#include "app/ManagerEventSource.h"

#include <charconv>
#include <string>

namespace app {
namespace {

// The shortest decimal text that reads back as the same number: "0.5", "1", "0.3333333333333333".
std::string fraction_text(double fraction) {
  char text[32];
  // The shortest form of a double fits well within 32 characters, so the error result is not
  // looked at.
  auto end = std::to_chars(text, text + sizeof text, fraction).ptr;
  return std::string(text, end);
}

}  // namespace

ManagerEventSource::ManagerEventSource() : alive_(std::make_shared<bool>(true)) {}

ManagerEventSource::~ManagerEventSource() {
  *alive_ = false;
}

ManagerEventSource::ListenerId ManagerEventSource::add_status_listener(StatusListener listener) {
  return add_listener(ManagerEvent::STATUS, [listener = std::move(listener)](rt::Event& event) {
    if (auto* status = event.as<ManagerEvent>()) listener(*status);
  });
}

bool ManagerEventSource::Send(ManagerEvent event) {
  // This copy keeps the flag readable after a listener destroyed the source; alive_ itself would
  // be gone then.
  auto alive = alive_;
  dispatch(event);
  return *alive;
}

bool ManagerEventSource::SendProgress(double fraction) {
  return Send(ManagerEvent(ManagerEvent::TYPE_ON_PROGRESS, ManagerEvent::CODE_NONE, fraction_text(fraction)));
}

bool ManagerEventSource::SendComplete(std::string_view data) {
  return Send(ManagerEvent(ManagerEvent::TYPE_COMPLETE, ManagerEvent::CODE_NONE, data));
}

bool ManagerEventSource::SendError(std::int32_t code, std::string_view data) {
  return Send(ManagerEvent(ManagerEvent::TYPE_ERROR, code, data));
}

}  // namespace app
