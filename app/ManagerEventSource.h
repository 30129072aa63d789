#pragma once
// What every background manager is: a source of `ManagerEvent`s under the event name "status". Events go
// out synchronously: every listener has run when a send returns. A listener may drop the manager that sent
// the event (its job is over for it), so a send tells whether the sender still exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app/ManagerEvent.h"
#include "runtime/display/event_dispatcher.h"

namespace app {

class ManagerEventSource : public rt::EventDispatcher {
 public:
  using StatusListener = std::function<void(const ManagerEvent& event)>;

  ManagerEventSource();
  ~ManagerEventSource() override;

  // The same as add_listener(ManagerEvent::STATUS, ...), with the event as a `ManagerEvent`.
  ListenerId add_status_listener(StatusListener listener);

 protected:
  // Each is false when a listener destroyed this source meanwhile: the caller must not touch itself then.
  bool Send(ManagerEvent event);
  bool SendProgress(double fraction);
  bool SendComplete(std::string_view data = "");
  bool SendError(std::int32_t code, std::string_view data = "");
  // Expires with this source: work that reports later (a save, a worker's answer) checks it first.
  std::weak_ptr<bool> Living() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace app
