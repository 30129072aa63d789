#include "runtime/ext/extension_context.h"

#include "runtime/ext/extension_catalog.h"

namespace rt {

std::shared_ptr<ExtensionContext> ExtensionContext::create(std::string_view extension_id,
                                                           std::string_view context_type) {
  auto factory = ExtensionCatalog::find(extension_id, context_type);
  Loop* running = Loop::current_or_null();
  if (!factory || !running) return nullptr;
  auto& loop = *running;
  auto context = std::make_shared<ExtensionContext>(loop);
  std::weak_ptr<ExtensionContext> weak = context;
  // Reports may come from a worker: each one reaches the listener through the loop.
  auto report = [&loop, weak](std::string code, std::string level) {
    loop.post([weak, event = StatusEvent{std::move(code), std::move(level)}] {
      if (auto self = weak.lock()) self->deliver(event);
    });
  };
  context->extension_ = factory(loop, std::move(report));
  if (!context->extension_) return nullptr;
  return context;
}

ExtensionContext::~ExtensionContext() {
  dispose();
}

ExtensionValue ExtensionContext::call(std::string_view name, const ExtensionArguments& arguments) {
  if (!extension_) return {};
  // Held for the call: a listener may dispose of the context meanwhile.
  auto extension = extension_;
  return extension->call(name, arguments);
}

void ExtensionContext::dispose() {
  auto extension = std::move(extension_);
  listener_ = nullptr;
  if (extension) extension->dispose();
}

void ExtensionContext::deliver(const StatusEvent& event) {
  if (!extension_ || !listener_) return;
  // A copy: the listener may replace itself or dispose of the context.
  auto listener = listener_;
  listener(event);
}

}  // namespace rt
