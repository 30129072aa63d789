#pragma once
// An app's handle on a native extension: made by extension id and context type, it forwards calls and
// delivers the extension's status reports to one listener on the loop's thread, in the order they were
// made. After dispose() calls answer nothing and no report is delivered.

#include <functional>
#include <memory>
#include <string_view>

#include "runtime/ext/extension.h"
#include "runtime/ext/status_event.h"
#include "runtime/loop/loop.h"

namespace rt {

class ExtensionContext : public std::enable_shared_from_this<ExtensionContext> {
 public:
  using StatusListener = std::function<void(const StatusEvent& event)>;

  // A context on the current loop; null when the extension or the context type is unknown, or no loop runs.
  static std::shared_ptr<ExtensionContext> create(std::string_view extension_id,
                                                  std::string_view context_type);

  explicit ExtensionContext(Loop& loop) : loop_(loop) {}
  ~ExtensionContext();
  ExtensionContext(const ExtensionContext&) = delete;
  ExtensionContext& operator=(const ExtensionContext&) = delete;

  ExtensionValue call(std::string_view name, const ExtensionArguments& arguments = {});
  void on_status(StatusListener listener) { listener_ = std::move(listener); }
  void dispose();
  bool is_disposed() const { return !extension_; }

 private:
  void deliver(const StatusEvent& event);

  Loop& loop_;
  std::shared_ptr<Extension> extension_;
  StatusListener listener_;
};

}  // namespace rt
